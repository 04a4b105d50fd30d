/*
 * Lists applications, finds the data that belongs to them or to no one, and moves chosen items to
 * the Trash. Listing turns each directory entry into a record that holds its measured size and a
 * RemovalCandidate. Removal later works from those candidates and not from fresh paths, so callers
 * hand back the records a listing gave them. Name matching is left to AppLeftoverRules, and
 * signals and Trash moves go through the environment. An application whose origin is not a bundle
 * branches off to the Linux methods. Uninstalling quits the application first, then moves its
 * leftovers, then removes the application itself.
 */
#include "apps/AppUninstaller.h"

#include "apps/AppLeftoverRules.h"
#include "apps/AppUninstallerFiles.h"
#include "BundleInfo.h"
#include "cleanup/DiskScanItem.h"
#include "maintenance/FilePackages.h"
#include "apps/ItemSize.h"
#include "maintenance/MaintenanceActions.h"
#include "ProcessSignaller.h"
#include "applife/TCCPermissionsDetector.h"
#include "ToolRunner.h"
#include "RunningPrograms.h"
#include "TrashService.h"
#include "linux/LinuxApplicationCatalog.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <csignal>

namespace zelvix {

// Measures once and hands the same figure to the record and its candidate, so the size shown and
// the size kept for the later move agree.
AppLeftover AppLeftover::of(const platform::FileEntry& entry)
{
    const std::int64_t measured = platform::RemovalCandidate::measure(entry);
    return {entry.nativePath.identifier(), measured, platform::RemovalCandidate::of(entry, measured)};
}

std::int64_t OrphanedAppGroup::totalBytes() const
{
    std::int64_t total = 0;
    for (const AppLeftover& item : items)
        total += item.sizeBytes;
    return total;
}

AppUninstallerEnvironment AppUninstallerEnvironment::host()
{
    AppUninstallerEnvironment env;
    env.hasFullDiskAccess = [] { return TCCPermissionsDetector::checkFullDiskAccess(); };
    env.trash = &platform::TrashService::system();
    env.runningInstances = [](const QString& identifier) {
        return platform::BundleInfo::runningInstances(identifier);
    };
    env.runningFrom = [](const QStringList& places) { return platform::RunningPrograms::within(places); };
    env.signaller = &platform::ProcessSignaller::system();
    env.runner = &platform::ToolRunner::system();
    env.environment = [](const QString& name) { return qEnvironmentVariable(name.toLatin1().constData()); };
    // The paths are copied into the closure at this point, so changing env.paths on the returned
    // environment does not change what the catalogue reads.
    env.linuxApplications = [paths = env.paths] {
        return platform::LinuxApplicationCatalog(paths, QLocale::system().name(), {&platform::ToolRunner::system()})
            .applications();
    };
    return env;
}

namespace {

// Shared by the folder list and searchFolders, which takes the entry out by comparing strings;
// both must use the same spelling.
const QString kContainers = QStringLiteral("Library/Containers");

using ItemSize::exists;

QCollator nameCollator()
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

// Lower-cases the whole text, then raises the first character after each space. "photo EDITOR"
// becomes "Photo Editor", while "my-editor" becomes "My-editor" because only white space starts a
// word.
QString capitalised(const QString& text)
{
    QString result = text.toLower();
    bool wordStart = true;
    for (QChar& c : result) {
        if (c.isSpace()) {
            wordStart = true;
        } else if (wordStart) {
            c = c.toUpper();
            wordStart = false;
        }
    }
    return result;
}

// The comparison must stay strict for std::stable_sort; items of equal size then keep the order
// they were found in.
bool isLargerThan(const AppLeftover& a, const AppLeftover& b)
{
    return a.sizeBytes > b.sizeBytes;
}

} // namespace

AppUninstaller::AppUninstaller(AppUninstallerEnvironment env) : m_env(std::move(env)) {}

const QStringList& AppUninstaller::allSearchFolders()
{
    static const QStringList folders = {
        QStringLiteral("Library/Application Support"),
        QStringLiteral("Library/Caches"),
        QStringLiteral("Library/Preferences"),
        kContainers,
        QStringLiteral("Library/Group Containers"),
        QStringLiteral("Library/Saved Application State"),
        QStringLiteral("Library/Logs"),
        QStringLiteral("Library/HTTPStorages"),
        QStringLiteral("Library/WebKit"),
        QStringLiteral("Library/LaunchAgents"),
        QStringLiteral("Library/Application Scripts"),
        QStringLiteral("Library/Cookies"),
    };
    return folders;
}

// Entries must be lower-case, because isClaimed lower-cases a name before testing it with
// startsWith. Those without a closing dot reach far: "system" also covers "systemmonitor". Adding
// a short prefix therefore hides every orphan whose name begins with it.
const QStringList& AppUninstaller::ignoredSystemPrefixes()
{
    static const QStringList prefixes = {
        QStringLiteral("com.apple."), QStringLiteral("apple"),     QStringLiteral("system"),
        QStringLiteral("icloud"),     QStringLiteral("quicklook"), QStringLiteral("addressbook"),
        QStringLiteral("clouddocs"),  QStringLiteral("spotlight"), QStringLiteral("com.google.keystone"),
        QStringLiteral("ze.lvix"),    QStringLiteral("quorvane"),  QStringLiteral("com.zelvix"),
    };
    return prefixes;
}

QStringList AppUninstaller::searchFolders() const
{
    QStringList folders = allSearchFolders();
    // An unset check counts as no access. The answer is not cached, so a permission granted later
    // takes effect at the next listing.
    if (!m_env.hasFullDiskAccess || !m_env.hasFullDiskAccess())
        folders.removeOne(kContainers);
    return folders;
}

QStringList AppUninstaller::applicationRoots() const
{
    const platform::HostPaths& paths = m_env.paths;
    return {
        paths.map(QStringLiteral("/Applications")),
        paths.home(QStringLiteral("Applications")),
        paths.map(QStringLiteral("/Applications/Utilities")),
        paths.home(QStringLiteral("Applications/Utilities")),
    };
}

std::vector<InstalledApp> AppUninstaller::bundleApps() const
{
    std::vector<InstalledApp> apps;
    QSet<QString> seen;
    for (const QString& root : applicationRoots()) {
        for (const platform::FileEntry& entry : AppUninstallerFiles::visibleEntries(root)) {
            if (FilePackages::pathExtension(entry.name) != QLatin1String("app"))
                continue;
            const QString id = entry.nativePath.identifier();
            // The identifier of the native path is the key, so a path met twice yields one
            // application, and the first root in listing order wins.
            if (seen.contains(id))
                continue;
            seen.insert(id);
            InstalledApp app;
            app.id = id;
            app.name = FilePackages::deletingPathExtension(entry.name);
            // A link is never followed: what it points at declares nothing for it.
            if (!entry.isSymbolicLink())
                app.bundleIdentifier = platform::BundleInfo::read(entry.path).identifier();
            app.sizeBytes = platform::RemovalCandidate::measure(entry);
            // This candidate is what uninstall later moves for a bundle; without it trashListed
            // would get an empty list and report the bundle as not removed.
            app.listedItems = {platform::RemovalCandidate::of(entry, app.sizeBytes)};
            apps.push_back(std::move(app));
        }
    }
    return apps;
}

std::vector<InstalledApp> AppUninstaller::installedApps() const
{
    return sortedByName(bundleApps(), linuxApps());
}

// Drops the Linux applications that are not listed and appends the rest after the bundles. As the
// sort is stable, a bundle comes before a Linux application whose name compares equal.
std::vector<InstalledApp> AppUninstaller::sortedByName(std::vector<InstalledApp> bundles,
                                                       const std::vector<LinuxApp>& linuxApps)
{
    std::vector<InstalledApp> apps = std::move(bundles);
    for (const LinuxApp& app : linuxApps) {
        if (app.listed)
            apps.push_back(app.record);
    }
    const QCollator collator = nameCollator();
    std::stable_sort(apps.begin(), apps.end(), [&collator](const InstalledApp& a, const InstalledApp& b) {
        return collator.compare(a.name, b.name) < 0;
    });
    return apps;
}

std::vector<AppLeftover> AppUninstaller::leftovers(const InstalledApp& app) const
{
    if (app.origin != AppOrigin::bundle)
        return linuxLeftovers(app);
    std::vector<AppLeftover> found;
    for (const QString& folder : searchFolders()) {
        const QString parent = m_env.paths.home(folder);
        for (const platform::FileEntry& entry : AppUninstallerFiles::visibleEntries(parent)) {
            if (AppLeftoverRules::belongsTo(entry.name, app))
                found.push_back(AppLeftover::of(entry));
        }
    }
    std::stable_sort(found.begin(), found.end(), isLargerThan);
    return found;
}

std::vector<OrphanedAppGroup> AppUninstaller::scanOrphanedLeftovers() const
{
    // Read once and used twice: the listed ones add to the installed names here, while
    // addLinuxOrphans gets the full list, including those left out of launchers.
    const std::vector<LinuxApp> linux = linuxApps();
    const auto installed = AppLeftoverRules::InstalledNames::of(sortedByName(bundleApps(), linux));
    std::vector<OrphanedAppGroup> groups;
    QHash<QString, std::size_t> groupIndex;
    for (const QString& folder : searchFolders()) {
        const QString parent = m_env.paths.home(folder);
        for (const platform::FileEntry& entry : AppUninstallerFiles::visibleEntries(parent)) {
            const QString base = AppLeftoverRules::orphanBaseName(entry.name, folder);
            if (base.isEmpty() || AppLeftoverRules::isClaimed(entry.name, base, installed))
                continue;
            const QString bundleName = base + QStringLiteral(".app");
            // A last look at the disk: data with the base name "Editor" is skipped while an
            // Editor.app exists in either main application folder, even if no name rule claimed
            // it.
            if (exists(m_env.paths.map(QStringLiteral("/Applications/") + bundleName)) ||
                exists(m_env.paths.home(QStringLiteral("Applications/") + bundleName)))
                continue;
            // Measured only after the name checks have passed, as the size matters just for
            // entries that may be listed.
            AppLeftover item = AppLeftover::of(entry);
            if (AppUninstallerFiles::isWorthListing(entry, item.sizeBytes))
                addOrphan(groups, groupIndex, readableAppName(base), std::move(item));
        }
    }
    // Linux orphans join the same groups through the same index. This has to come before the sort,
    // which moves the groups and leaves the positions in groupIndex stale.
    addLinuxOrphans(linux, groups, groupIndex);
    std::stable_sort(groups.begin(), groups.end(), [](const OrphanedAppGroup& a, const OrphanedAppGroup& b) {
        return a.totalBytes() > b.totalBytes();
    });
    return groups;
}

void AppUninstaller::addOrphan(std::vector<OrphanedAppGroup>& groups, QHash<QString, std::size_t>& groupIndex,
                               const QString& appName, AppLeftover item)
{
    // Grouping ignores case, so "Editor" and "editor" share a group, shown under the spelling that
    // came first. The index stores positions and not pointers, because push_back may move the
    // groups in memory.
    const QString id = appName.toLower();
    const auto known = groupIndex.constFind(id);
    if (known != groupIndex.cend()) {
        groups[*known].items.push_back(std::move(item));
    } else {
        // The size before the push is the position the new group will take, so this line must stay
        // ahead of push_back.
        groupIndex.insert(id, groups.size());
        groups.push_back({id, appName, {std::move(item)}});
    }
}

QString AppUninstaller::readableAppName(const QString& baseName)
{
    const QString known = DiskScanItem::humanReadableName(baseName);
    // An unchanged name means the lookup knew nothing better. Then "com.example" gives "Example",
    // whereas "editor" with its single part, or "editor." with an empty last part, is returned as
    // it is.
    if (known != baseName)
        return known;
    const QStringList parts = baseName.split(QLatin1Char('.'));
    if (parts.size() >= 2 && !parts.last().isEmpty())
        return capitalised(parts.last());
    return baseName;
}

QString AppUninstaller::baseName(const QString& entryName)
{
    return FilePackages::deletingPathExtension(entryName);
}

std::vector<platform::ProcessStatRecord> AppUninstaller::runningInstances(const InstalledApp& app) const
{
    // An identifier settles the matter: if it finds nothing, the search by place below is not
    // tried. Either hook being unset gives an empty result, which isRunning reports as not
    // running.
    if (app.bundleIdentifier && !app.bundleIdentifier->isEmpty())
        return m_env.runningInstances ? m_env.runningInstances(*app.bundleIdentifier)
                                      : std::vector<platform::ProcessStatRecord>();
    if ((app.origin == AppOrigin::userEntry || app.origin == AppOrigin::appImage) && m_env.runningFrom)
        return m_env.runningFrom(QStringList{app.id} + app.ownItems);
    return {};
}

bool AppUninstaller::isRunning(const InstalledApp& app) const
{
    return !runningInstances(app).empty();
}

// Sends SIGTERM to the instances found at the start, polls until they are gone or the grace is
// over, then sends SIGKILL to those left. It returns no result, so a caller cannot tell from it
// whether the application really ended.
void AppUninstaller::terminateIfRunning(const InstalledApp& app) const
{
    if (!m_env.signaller)
        return;
    const auto instances = runningInstances(app);
    if (instances.empty())
        return;
    // The start time goes with the pid because the system may give the number of an ended process
    // to a new one.
    for (const platform::ProcessStatRecord& instance : instances)
        m_env.signaller->send(instance.pid, instance.startTime, instance.name, SIGTERM);

    // An application may be saving its documents: give every instance the whole grace.
    const auto stillRunning = [&] {
        std::vector<platform::ProcessStatRecord> running;
        for (const platform::ProcessStatRecord& now : runningInstances(app)) {
            const bool asked =
                std::any_of(instances.cbegin(), instances.cend(), [&now](const auto& instance) {
                    // Only instances that were asked to quit count. One started during the wait
                    // differs in pid or start time, so it neither prolongs the wait nor gets
                    // killed without a request.
                    return instance.pid == now.pid && instance.startTime == now.startTime;
                });
            if (asked)
                running.push_back(now);
        }
        return running;
    };
    // A steady clock keeps the grace its full length even if the system time is changed meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + m_env.quitGrace;
    auto running = stillRunning();
    // Checks about every 50 ms, so at most some 100 times in the default 5000 ms, and stops as
    // soon as all have ended. A grace of zero skips the loop and forces the rest at once.
    while (!running.empty() && std::chrono::steady_clock::now() < deadline) {
        QThread::msleep(50);
        running = stillRunning();
    }
    for (const platform::ProcessStatRecord& instance : running)
        m_env.signaller->send(instance.pid, instance.startTime, instance.name, SIGKILL);
}

platform::RemovalResult AppUninstaller::trashListed(const std::vector<platform::RemovalCandidate>& listed) const
{
    platform::RemovalResult total;
    platform::CountedInodes counted;
    // Starts false for an empty list, so that moving nothing is not reported as a removal.
    bool all = !listed.empty();
    for (const platform::RemovalCandidate& item : listed) {
        const platform::RemovalResult one =
            m_env.trash ? m_env.trash->moveIfUnchanged(item, counted) : platform::RemovalResult::failed();
        // A failed item does not stop the others. If two of three move, the byte count covers what
        // was moved, but `removed` ends up false.
        total += one;
        all = all && one.removed;
    }
    // Set after the loop so that the flag means "every item went", whatever the additions made of
    // it.
    total.removed = all;
    return total;
}

// Items without a native path are kept from the Trash service and added as failures. Uninstall,
// reset and trashOrphanedItems read only the byte count, so a failed item shows there just as
// missing bytes.
platform::RemovalResult AppUninstaller::trashItems(const std::vector<AppLeftover>& items) const
{
    std::vector<platform::RemovalCandidate> listed;
    platform::RemovalResult unlisted;
    for (const AppLeftover& item : items) {
        // A record that was never listed names nothing to act on.
        if (item.listed.nativePath.isEmpty())
            unlisted += platform::RemovalResult::failed();
        else
            listed.push_back(item.listed);
    }
    platform::RemovalResult total = trashListed(listed);
    total += unlisted;
    return total;
}

UninstallResult AppUninstaller::uninstall(const InstalledApp& app,
                                          const std::vector<AppLeftover>& leftovers) const
{
    // Quitting comes first, since a running application could write to its data or create it again
    // while it is being moved.
    terminateIfRunning(app);
    UninstallResult result;
    result.bytesMoved = trashItems(leftovers).removedBytes;
    if (app.origin != AppOrigin::bundle) {
        // bytesMoved goes in by reference, so it must already hold the leftovers' bytes for the
        // method to add to.
        result.bundleRemoved = removeLinuxApp(app, result.bytesMoved);
        return result;
    }
    // Runs even when some leftovers stayed behind; bundleRemoved speaks of the application's own
    // items alone.
    const platform::RemovalResult moved = trashListed(app.listedItems);
    result.bytesMoved += moved.removedBytes;
    result.bundleRemoved = moved.removed;
    return result;
}

// Shares its two steps with uninstall but leaves app.listedItems alone. The application is not
// started again afterwards.
std::int64_t AppUninstaller::reset(const InstalledApp& app, const std::vector<AppLeftover>& leftovers) const
{
    terminateIfRunning(app);
    return trashItems(leftovers).removedBytes;
}

std::int64_t AppUninstaller::trashOrphanedItems(const std::vector<AppLeftover>& items) const
{
    return trashItems(items).removedBytes;
}

} // namespace zelvix
