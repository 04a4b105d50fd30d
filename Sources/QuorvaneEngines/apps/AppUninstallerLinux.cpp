// The uninstaller's work on the applications of this Linux system: their data in the home's
// data folders, the data of programs no longer installed, and their removal.

#include "apps/AppUninstaller.h"

#include "apps/AppUninstallerFiles.h"
#include "apps/ItemSize.h"
#include "apps/LinuxInstalledApps.h"
#include "apps/LinuxLeftoverRules.h"
#include "ToolRunner.h"
#include "FileTreeWalker.h"
#include "TrashService.h"

#include <QDir>

#include <algorithm>

namespace zelvix {

namespace {

// What an uninstall moves as a user's application itself, each as found now. An item that
// cannot be found stays out, so the application cannot count as gone.
std::vector<platform::RemovalCandidate> listedItemsOf(const InstalledApp& app)
{
    std::vector<platform::RemovalCandidate> listed;
    if (app.origin != AppOrigin::userEntry && app.origin != AppOrigin::appImage)
        return listed;
    for (const QString& item : QStringList{app.id} + app.ownItems) {
        if (const auto found = platform::RemovalCandidate::listed(platform::NativePath::fromText(item)))
            listed.push_back(*found);
    }
    return listed;
}

} // namespace

std::vector<AppUninstaller::LinuxApp> AppUninstaller::linuxApps() const
{
    std::vector<LinuxApp> apps;
    if (!m_env.linuxApplications)
        return apps;
    for (const platform::LinuxApplication& app : m_env.linuxApplications())
        apps.push_back({LinuxInstalledApps::fromApplication(app, m_env.paths), !app.noDisplay});
    // A program or folder two entries start is neither one's own: removing one must not break the other.
    QHash<QString, int> owners;
    for (const LinuxApp& app : apps) {
        for (const QString& item : app.record.ownItems)
            ++owners[item];
    }
    for (LinuxApp& app : apps) {
        app.record.ownItems.removeIf([&owners](const QString& item) { return owners.value(item) > 1; });
        app.record.listedItems = listedItemsOf(app.record);
    }
    return apps;
}

QStringList AppUninstaller::linuxDataFolders() const
{
    return LinuxLeftoverRules::dataFolders(platform::XdgBaseFolders(m_env.paths, m_env.environment), m_env.paths);
}

std::vector<AppLeftover> AppUninstaller::linuxLeftovers(const InstalledApp& app) const
{
    std::vector<AppLeftover> found;
    for (const QString& parent : linuxDataFolders()) {
        for (const platform::FileEntry& entry : AppUninstallerFiles::visibleEntries(parent)) {
            const QString& path = entry.path;
            if (LinuxLeftoverRules::belongsTo(entry.name, app) && path != app.id && !app.ownItems.contains(path))
                found.push_back(AppLeftover::of(entry));
        }
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const AppLeftover& a, const AppLeftover& b) { return a.sizeBytes > b.sizeBytes; });
    return found;
}

void AppUninstaller::addLinuxOrphans(const std::vector<LinuxApp>& linuxApps, std::vector<OrphanedAppGroup>& groups,
                                     QHash<QString, std::size_t>& groupIndex) const
{
    std::vector<InstalledApp> records;
    for (const LinuxApp& app : linuxApps)
        records.push_back(app.record);
    const QSet<QString> claimed = LinuxLeftoverRules::claimedNames(records);
    // The Flatpak data first: its ids name the programs whose other folders follow them.
    const QString flatpakData = LinuxLeftoverRules::flatpakDataFolder(m_env.paths);
    QSet<QString> orphanedIds;
    for (const platform::FileEntry& entry : AppUninstallerFiles::visibleEntries(flatpakData)) {
        if (!LinuxLeftoverRules::orphanedAppName(entry.name, true, claimed, {}).isEmpty())
            orphanedIds.insert(entry.name.toLower());
    }
    for (const QString& parent : linuxDataFolders()) {
        for (const platform::FileEntry& entry : AppUninstallerFiles::visibleEntries(parent)) {
            const QString appName =
                LinuxLeftoverRules::orphanedAppName(entry.name, parent == flatpakData, claimed, orphanedIds);
            if (appName.isEmpty())
                continue;
            AppLeftover item = AppLeftover::of(entry);
            if (AppUninstallerFiles::isWorthListing(entry, item.sizeBytes))
                addOrphan(groups, groupIndex, appName, std::move(item));
        }
    }
}

bool AppUninstaller::removeLinuxApp(const InstalledApp& app, std::int64_t& bytesMoved) const
{
    switch (app.origin) {
    case AppOrigin::userEntry:
    case AppOrigin::appImage: {
        // What left counts whatever else failed; the application is gone only when every
        // item of it was found as listed and moved.
        const platform::RemovalResult moved = trashListed(app.listedItems);
        bytesMoved += moved.removedBytes;
        return moved.removed && qsizetype(app.listedItems.size()) == 1 + app.ownItems.size();
    }
    case AppOrigin::flatpakUser: {
        if (!m_env.runner || m_env.flatpakTool.isEmpty())
            return false;
        const QString flatpakId = app.id.section(QLatin1Char('/'), -1);
        // The tool removes the installation itself: what leaves is what it held just before.
        const std::int64_t held = platform::FileTreeWalker::directorySize(app.id);
        platform::ToolRequest request;
        request.executable = m_env.flatpakTool;
        request.arguments = {QStringLiteral("uninstall"), QStringLiteral("--user"), QStringLiteral("--noninteractive"),
                             flatpakId};
        const platform::ToolResult result = m_env.runner->run(request);
        const bool gone = result.succeeded() && !ItemSize::exists(app.id);
        if (gone)
            bytesMoved += held;
        return gone;
    }
    case AppOrigin::system:
    case AppOrigin::bundle:
        break;
    }
    return false;
}

} // namespace zelvix
