// The startup items screen's services on this host.

#include "shared/BackgroundWork.h"
#include "FileRevealer.h"
#include "HostPaths.h"
#include "IconDataUrl.h"
#include "apps/LoginItemsManager.h"
#include "StartupItemsScreenModel.h"
#include "linux/AutostartFolders.h"
#include "linux/DBusFileRevealer.h"
#include "linux/DesktopEntryIndex.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QStandardPaths>

#include <memory>
#include <optional>

namespace zelvix {

namespace {

/// The application entry of a login item's ".desktop" file; absent for anything else.
std::optional<platform::DesktopEntry> readEntry(const QString& path)
{
    QFile file(path);
    // The suffix is tested first, so other files are never opened. A file of exactly 1048576 bytes
    // is still read; a larger one counts as having no entry, which bounds what readAll() takes
    // into memory.
    if (!path.endsWith(QStringLiteral(".desktop")) || !file.open(QIODevice::ReadOnly) || file.size() > 1024 * 1024)
        return std::nullopt;
    return platform::DesktopEntryIndex::parseAnyApplication(file.readAll(), QFileInfo(path).fileName(), path,
                                                            QString());
}

/// The desktop entry's own icon, drawn at twice the 26-point square; "" without one.
QString desktopEntryIcon(const QString& path)
{
    const auto entry = readEntry(path);
    if (!entry || entry->icon.isEmpty())
        return {};
    // An absolute path is loaded as an image file; any other value is looked up by name in the
    // current icon theme.
    const QIcon icon = QFileInfo(entry->icon).isAbsolute() ? QIcon(entry->icon) : QIcon::fromTheme(entry->icon);
    return iconDataUrl(icon, 52);
}

/// The program file the desktop entry runs: its program word as written when that is a path,
/// else the program found on PATH; "" for a launcher ("flatpak run …") or a missing program.
QString desktopEntryProgram(const QString& path)
{
    const auto entry = readEntry(path);
    if (!entry)
        return {};
    const QString word = platform::DesktopEntryIndex::programWord(*entry);
    // An absolute word is returned only if it names an existing file, so "/usr/bin/tool" comes
    // back unchanged or as "".
    if (word.startsWith(QLatin1Char('/')))
        return QFileInfo(word).isFile() ? word : QString();
    // A relative word with a slash, such as "bin/tool", gives "" because there is no folder to
    // resolve it against. A bare "tool" is searched on PATH, and findExecutable() itself gives ""
    // when nothing is found.
    return word.contains(QLatin1Char('/')) || word.isEmpty() ? QString() : QStandardPaths::findExecutable(word);
}

/// `org.freedesktop.FileManager1.ShowFolders`; the default handler when no file manager answers.
void showFolderInFileManager(const QString& folder)
{
    // The folder may not exist yet, so it is created first to give the file manager something to
    // open.
    QDir().mkpath(folder);
    const QByteArray uri = platform::DBusFileRevealer::fileUri(folder);
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a session bus no call can be sent, so the default handler is used straight away.
    if (!bus.isConnected()) {
        platform::DBusFileRevealer::openWithDefaultHandler(uri);
        return;
    }
    const QString service = QStringLiteral("org.freedesktop.FileManager1");
    QDBusMessage call = QDBusMessage::createMethodCall(service, QStringLiteral("/org/freedesktop/FileManager1"),
                                                       service, QStringLiteral("ShowFolders"));
    // ShowFolders takes an array of URIs and a startup id, which is why the single folder is
    // wrapped in a list.
    call << QStringList{QString::fromLatin1(uri)} << QString();
    // The call is asynchronous, so a slow file manager does not hold up the screen. The watcher
    // has no parent and deletes itself once the answer or the error has arrived.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [uri](QDBusPendingCallWatcher* answer) {
        if (answer->isError())
            platform::DBusFileRevealer::openWithDefaultHandler(uri);
        answer->deleteLater();
    });
}

} // namespace

StartupItemsScreenModel::Services StartupItemsScreenModel::Services::host()
{
    // The agent jobs share this one manager. Each job captures the pointer too, so the manager
    // lives until the last job is done, even if the Services object has gone by then.
    auto manager = std::make_shared<const LaunchAgentManager>(LaunchAgentManager::host());
    const platform::HostPaths paths = platform::HostPaths::real();
    Services services;
    services.listLoginItems = [] { return BackgroundWork::run([] { return LoginItemsManager::list(); }); };
    services.addLoginItem = [](const QString& path) {
        // The path is captured by value because the job can still run after the caller's string is
        // gone; the name and the agents below are copied for the same reason.
        return BackgroundWork::run([path] { LoginItemsManager::add(path, false); });
    };
    services.deleteLoginItem = [](const QString& name) {
        return BackgroundWork::run([name] { LoginItemsManager::remove(name); });
    };
    services.listAgents = [manager] { return BackgroundWork::run([manager] { return manager->listAll(); }); };
    services.stopAgent = [manager](const LaunchAgentItem& item) {
        return BackgroundWork::run([manager, item] { manager->stop(item); });
    };
    services.removeAgent = [manager](const LaunchAgentItem& item) {
        return BackgroundWork::run([manager, item] { return manager->remove(item); });
    };
    services.deleteAgentPermanently = [](const LaunchAgentItem& item) {
        return BackgroundWork::run([item] { LaunchAgentManager::deletePermanently(item); });
    };
    // This and the three functions below answer directly instead of through a future, so they run
    // on the thread that calls them.
    services.scopeFolder = [manager](LaunchScope scope) { return manager->directoryPath(scope); };
    services.iconFor = desktopEntryIcon;
    services.programFor = desktopEntryProgram;
    services.showFolder = showFolderInFileManager;
    // The services hold only a pointer and do not own the revealer, so nothing here may delete it.
    services.revealer = &platform::FileRevealer::system();
    services.autostartFolder = platform::AutostartFolders::standard().user;
    const QString applications = paths.map(QStringLiteral("/Applications"));
    // The chooser opens in the home folder when the mapped applications folder is not there.
    services.chooserFolder = QFileInfo(applications).isDir() ? applications : paths.homeDirectory();
    return services;
}

} // namespace zelvix
