#pragma once

#include "apps/AppUninstallerRecords.h"
#include "HostPaths.h"
#include "ProcessTable.h"
#include "RemovalResult.h"
#include "XdgBaseFolders.h"
#include "linux/LinuxApplication.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

namespace zelvix {

namespace platform {
class ProcessSignaller;
class ToolRunner;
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
    /// The running processes whose program is one of the places or lies inside one (a Linux
    /// application's own program and folder).
    std::function<std::vector<platform::ProcessStatRecord>(const QStringList& places)> runningFrom;
    platform::ProcessSignaller* signaller = nullptr;
    /// How long a quit request is given before the remaining instances are forced to end.
    std::chrono::milliseconds quitGrace{5000};
    /// The applications of this Linux system (desktop entries, AppImages, Flatpaks), those
    /// left out of launchers included; none when unset.
    std::function<std::vector<platform::LinuxApplication>()> linuxApplications;
    /// Runs the Flatpak tool for a user's Flatpak; without it such an uninstall removes nothing.
    platform::ToolRunner* runner = nullptr;
    QString flatpakTool = QStringLiteral("/usr/bin/flatpak");
    /// The user's environment, which may move the base folders an application's data is
    /// looked for in (`XdgBaseFolders`); unset, they are the home's defaults.
    platform::XdgBaseFolders::Environment environment;

    /// This user's applications, Library, Trash and processes.
    static AppUninstallerEnvironment host();
};

/// The installed applications, the data each keeps in the user's Library, the data whose
/// application is gone (grouped by a readable name), and their removal. Nothing is ever
/// deleted: every removal is a move to the Trash, and an item that cannot be moved stays and
/// counts nothing. No link is followed: a link is measured and moved as the link. Keeps no
/// state between calls; every call blocks on the file system, so callers use the thread pool.
/// Each item is listed by its bytes with its state at the listing, and a removal moves it only
/// while it is still that item in that state; the figures are the bytes that left.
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

    /// The bundles ("*.app", exactly) of the application folders, each path once, and this
    /// Linux system's applications shown in launchers, by name (case-insensitive, in the
    /// current locale; equal names keep discovery order).
    std::vector<InstalledApp> installedApps() const;
    /// The direct entries of the searched folders that belong to `app`, largest first: the
    /// Library folders for a bundle, the home's data folders (`LinuxLeftoverRules`) otherwise.
    std::vector<AppLeftover> leftovers(const InstalledApp& app) const;
    /// The data of the searched folders whose application is not installed, largest group
    /// first: the Library folders' by the names the bundles leave, and the home's data
    /// folders' that say whose they are.
    std::vector<OrphanedAppGroup> scanOrphanedLeftovers() const;

    /// A display name for an entry's base name: the junk scan's readable name when it knows
    /// better, else the capitalised last dot-separated part, else the name itself.
    static QString readableAppName(const QString& baseName);
    /// An entry's name without its last extension.
    static QString baseName(const QString& entryName);

    /// The running instances of `app`: a bundle's by its identifier, a user's Linux
    /// application's (desktop entry or AppImage) by its program lying among its own items.
    /// None for any other application.
    std::vector<platform::ProcessStatRecord> runningInstances(const InstalledApp& app) const;
    /// True while an instance of the application runs (`runningInstances`).
    bool isRunning(const InstalledApp& app) const;
    /// Asks every running instance of `app` to quit, waits up to the grace for all of them to
    /// end, then forces the rest.
    void terminateIfRunning(const InstalledApp& app) const;
    /// Quits the application, moves the given leftovers and then the bundle to the Trash. A
    /// user's desktop entry goes with what it is in the home (`InstalledApp::ownItems`), a
    /// user's Flatpak is removed by the flatpak tool; an application installed for every
    /// user is never removed (only its given leftovers move).
    UninstallResult uninstall(const InstalledApp& app, const std::vector<AppLeftover>& leftovers) const;
    /// Quits the application and moves the given leftovers; the bundle stays.
    std::int64_t reset(const InstalledApp& app, const std::vector<AppLeftover>& leftovers) const;
    /// Moves the items to the Trash without quitting anything.
    std::int64_t trashOrphanedItems(const std::vector<AppLeftover>& items) const;

private:
    platform::RemovalResult trashItems(const std::vector<AppLeftover>& items) const;
    /// Moves each listed item of the application itself; `removed` when every one went.
    platform::RemovalResult trashListed(const std::vector<platform::RemovalCandidate>& listed) const;
    /// A Linux application's record; `listed` is false for one left out of launchers, whose
    /// data still is not orphaned.
    struct LinuxApp
    {
        InstalledApp record;
        bool listed = true;
    };
    std::vector<InstalledApp> bundleApps() const;
    std::vector<LinuxApp> linuxApps() const;
    static std::vector<InstalledApp> sortedByName(std::vector<InstalledApp> bundles,
                                                  const std::vector<LinuxApp>& linuxApps);
    /// The folders a Linux application's data is looked for in, full paths.
    QStringList linuxDataFolders() const;
    std::vector<AppLeftover> linuxLeftovers(const InstalledApp& app) const;
    /// Adds the item to the group of the display name, the group made when there is none.
    static void addOrphan(std::vector<OrphanedAppGroup>& groups, QHash<QString, std::size_t>& groupIndex,
                          const QString& appName, AppLeftover item);
    void addLinuxOrphans(const std::vector<LinuxApp>& linuxApps, std::vector<OrphanedAppGroup>& groups,
                         QHash<QString, std::size_t>& groupIndex) const;
    /// Removes the application itself; true when it is gone.
    bool removeLinuxApp(const InstalledApp& app, std::int64_t& bytesMoved) const;

    AppUninstallerEnvironment m_env;
};

} // namespace zelvix
