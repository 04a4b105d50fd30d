#pragma once

#include "AppUninstallerRecords.h"
#include "HostPaths.h"
#include "ProcessTable.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

namespace zelvix {

namespace platform {
class ProcessSignaller;
class TrashService;
} // namespace platform

/// What the uninstaller reads and changes; tests point it at a fixture tree.
struct AppUninstallerEnvironment
{
    /// The system root of "/Applications" and the user's home folder.
    platform::HostPaths paths;
    /// Asked on every listing of the Library folders: without it "Library/Containers" is left out.
    std::function<bool()> hasFullDiskAccess;
    platform::TrashService* trash = nullptr;
    /// The running instances of the bundle with an identifier.
    std::function<std::vector<platform::ProcessStatRecord>(const QString& identifier)> runningInstances;
    platform::ProcessSignaller* signaller = nullptr;
    /// How long a quit request is given before the remaining instances are forced to end.
    std::chrono::milliseconds quitGrace{5000};

    /// This user's applications, Library, Trash and processes.
    static AppUninstallerEnvironment host();
};

/// The installed applications, the data each keeps in the user's Library, the data whose
/// application is gone (grouped by a readable name), and their removal. Nothing is ever
/// deleted: every removal is a move to the Trash, and an item that cannot be moved stays and
/// counts nothing. No link is followed: a link is measured and moved as the link. Keeps no
/// state between calls; every call blocks on the file system, so callers use the thread pool.
class AppUninstaller
{
public:
    explicit AppUninstaller(AppUninstallerEnvironment env = AppUninstallerEnvironment::host());

    /// The Library folders searched, relative to the home folder, in search order.
    static const QStringList& allSearchFolders();
    /// Lower-cased name beginnings that are never orphaned data (the system's and our own).
    static const QStringList& ignoredSystemPrefixes();

    /// The searched folders now: all of them with Full Disk Access, else without "Library/Containers".
    QStringList searchFolders() const;
    /// The four application folders, in listing order.
    QStringList applicationRoots() const;

    /// The bundles ("*.app", exactly) of the application folders, each path once, by name
    /// (case-insensitive, in the current locale; equal names keep discovery order).
    std::vector<InstalledApp> installedApps() const;
    /// The direct entries of the searched folders that belong to `app`, largest first.
    std::vector<AppLeftover> leftovers(const InstalledApp& app) const;
    /// The data of the searched folders whose application is not installed, largest group first.
    std::vector<OrphanedAppGroup> scanOrphanedLeftovers() const;

    /// A display name for an entry's base name: the junk scan's readable name when it knows
    /// better, else the capitalised last dot-separated part, else the name itself.
    static QString readableAppName(const QString& baseName);
    /// An entry's name without its last extension.
    static QString baseName(const QString& entryName);

    /// True while an instance of the bundle runs; never for an application without an identifier.
    bool isRunning(const InstalledApp& app) const;
    /// Asks every running instance of `app` to quit, waits up to the grace for all of them to
    /// end, then forces the rest. Nothing for an application without an identifier.
    void terminateIfRunning(const InstalledApp& app) const;
    /// Quits the application, moves the given leftovers and then the bundle to the Trash.
    UninstallResult uninstall(const InstalledApp& app, const std::vector<AppLeftover>& leftovers) const;
    /// Quits the application and moves the given leftovers; the bundle stays.
    std::int64_t reset(const InstalledApp& app, const std::vector<AppLeftover>& leftovers) const;
    /// Moves the items to the Trash without quitting anything.
    std::int64_t trashOrphanedItems(const std::vector<AppLeftover>& items) const;

private:
    std::int64_t trashItems(const std::vector<AppLeftover>& items) const;

    AppUninstallerEnvironment m_env;
};

} // namespace zelvix
