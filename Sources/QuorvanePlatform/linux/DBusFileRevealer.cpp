#include "DBusFileRevealer.h"

#include "DetachedProcess.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace zelvix::platform {
namespace {

const QString kFileManagerService = QStringLiteral("org.freedesktop.FileManager1");
const QString kFileManagerPath = QStringLiteral("/org/freedesktop/FileManager1");
const QString kPreviewerService = QStringLiteral("org.gnome.NautilusPreviewer");
const QString kPreviewerPath = QStringLiteral("/org/gnome/NautilusPreviewer");

} // namespace

DBusFileRevealer::DBusFileRevealer(QDBusConnection connection, FolderOpener openFolder, QObject* parent)
    : QObject(parent), m_connection(std::move(connection)), m_openFolder(std::move(openFolder))
{
}

FileRevealer& FileRevealer::system()
{
    // Never destroyed: answers may still arrive while the application shuts down.
    static auto* revealer = new DBusFileRevealer();
    return *revealer;
}

QByteArray DBusFileRevealer::fileUri(const QString& path)
{
    return fileUri(NativePath::fromText(QFileInfo(path).absoluteFilePath()));
}

QByteArray DBusFileRevealer::fileUri(const NativePath& path)
{
    return QByteArrayLiteral("file://") + path.bytes().toPercentEncoding("/");
}

void DBusFileRevealer::openWithDefaultHandler(const QByteArray& folderUri)
{
    const QString uri = QString::fromLatin1(folderUri);
    if (::access("/usr/bin/xdg-open", X_OK) == 0)
        startDetached(QStringLiteral("/usr/bin/xdg-open"), {uri});
    else
        startDetached(QStringLiteral("/usr/bin/gio"), {QStringLiteral("open"), uri});
}

void DBusFileRevealer::reveal(const QString& path)
{
    revealNative(NativePath::fromText(QFileInfo(path).absoluteFilePath()));
}

void DBusFileRevealer::revealNative(const NativePath& path)
{
    const QByteArray folderUri = fileUri(path.parentPath());
    if (!m_connection.isConnected()) {
        m_openFolder(folderUri);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kFileManagerService, kFileManagerPath,
                                                       kFileManagerService, QStringLiteral("ShowItems"));
    call << QStringList{QString::fromLatin1(fileUri(path))} << QString();
    auto* watcher = new QDBusPendingCallWatcher(m_connection.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, folderUri](QDBusPendingCallWatcher* answer) {
                if (answer->isError())
                    m_openFolder(folderUri);
                answer->deleteLater();
            });
}

void DBusFileRevealer::preview(const QString& path)
{
    previewNative(NativePath::fromText(QFileInfo(path).absoluteFilePath()));
}

void DBusFileRevealer::previewNative(const NativePath& path)
{
    if (!m_connection.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(kPreviewerService, kPreviewerPath, kPreviewerService,
                                                       QStringLiteral("ShowFile"));
    call << QString::fromLatin1(fileUri(path)) << 0 << false;
    auto* watcher = new QDBusPendingCallWatcher(m_connection.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, watcher, &QObject::deleteLater);
}

} // namespace zelvix::platform
