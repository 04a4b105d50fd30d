#pragma once

#include "FileRevealer.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QObject>

#include <functional>

namespace zelvix::platform {

/// Reveals over the freedesktop file-manager interface: `org.freedesktop.FileManager1`
/// `ShowItems([uri], "")`; when that fails (no file manager on the bus, or it refused), the
/// folder holding the item is opened with the default handler. Previews with the desktop's
/// previewer, `org.gnome.NautilusPreviewer` `ShowFile(uri, 0, false)` (GNOME Sushi), when its
/// name is on the bus or can be started there; otherwise nothing happens. Calls are
/// asynchronous: the pending answers are this object's children.
class DBusFileRevealer final : public QObject, public FileRevealer
{
    Q_OBJECT

public:
    /// Opens a folder, given as its file URI, with the desktop's default handler.
    using FolderOpener = std::function<void(const QByteArray& folderUri)>;

    explicit DBusFileRevealer(QDBusConnection connection = QDBusConnection::sessionBus(),
                              FolderOpener openFolder = openWithDefaultHandler, QObject* parent = nullptr);

    void reveal(const QString& path) override;
    void preview(const QString& path) override;
    void revealNative(const NativePath& path) override;
    void previewNative(const NativePath& path) override;

    /// The file URI of `path` made absolute, every byte of its native name outside the
    /// unreserved set and "/" percent-encoded ("file:///tmp/a%20b.txt").
    static QByteArray fileUri(const QString& path);
    static QByteArray fileUri(const NativePath& path);
    /// "/usr/bin/xdg-open" with the URI, else "/usr/bin/gio" "open" with it, started detached.
    static void openWithDefaultHandler(const QByteArray& folderUri);

private:
    QDBusConnection m_connection;
    FolderOpener m_openFolder;
};

} // namespace zelvix::platform
