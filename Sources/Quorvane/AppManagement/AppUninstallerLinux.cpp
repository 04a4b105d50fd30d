// The uninstaller's work on the applications of this Linux system: their data in the home's
// data folders, the data of programs no longer installed, and their removal.

#include "AppUninstaller.h"

#include "ItemSize.h"
#include "LinuxInstalledApps.h"
#include "LinuxLeftoverRules.h"
#include "ToolRunner.h"
#include "TrashService.h"

#include <QDir>

#include <algorithm>

namespace zelvix {

namespace {

QStringList listFolder(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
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
        for (const QString& entry : listFolder(parent)) {
            const QString path = parent + QLatin1Char('/') + entry;
            if (LinuxLeftoverRules::belongsTo(entry, app) && path != app.id && !app.ownItems.contains(path))
                found.push_back({path, ItemSize::measure(path)});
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
    for (const QString& entry : listFolder(flatpakData)) {
        if (!LinuxLeftoverRules::orphanedAppName(entry, true, claimed, {}).isEmpty())
            orphanedIds.insert(entry.toLower());
    }
    for (const QString& parent : linuxDataFolders()) {
        for (const QString& entry : listFolder(parent)) {
            const QString appName =
                LinuxLeftoverRules::orphanedAppName(entry, parent == flatpakData, claimed, orphanedIds);
            if (appName.isEmpty())
                continue;
            const QString path = parent + QLatin1Char('/') + entry;
            const std::int64_t size = ItemSize::measure(path);
            if (size > 0)
                addOrphan(groups, groupIndex, appName, {path, size});
        }
    }
}

bool AppUninstaller::removeLinuxApp(const InstalledApp& app, std::int64_t& bytesMoved) const
{
    switch (app.origin) {
    case AppOrigin::userEntry:
    case AppOrigin::appImage: {
        // The size was recorded for all of it together: it counts only when all of it moved.
        bool allMoved = true;
        for (const QString& item : QStringList{app.id} + app.ownItems) {
            if (!(m_env.trash && m_env.trash->moveToTrash(item)))
                allMoved = false;
        }
        const bool gone = allMoved && !ItemSize::exists(app.id);
        if (gone)
            bytesMoved += app.sizeBytes;
        return gone;
    }
    case AppOrigin::flatpakUser: {
        if (!m_env.runner || m_env.flatpakTool.isEmpty())
            return false;
        const QString flatpakId = app.id.section(QLatin1Char('/'), -1);
        platform::ToolRequest request;
        request.executable = m_env.flatpakTool;
        request.arguments = {QStringLiteral("uninstall"), QStringLiteral("--user"), QStringLiteral("--noninteractive"),
                             flatpakId};
        const platform::ToolResult result = m_env.runner->run(request);
        const bool gone = result.succeeded() && !ItemSize::exists(app.id);
        if (gone)
            bytesMoved += app.sizeBytes;
        return gone;
    }
    case AppOrigin::system:
    case AppOrigin::bundle:
        break;
    }
    return false;
}

} // namespace zelvix
