#include "AppUninstallerPresenter.h"

#include "ByteCountFormatter.h"
#include "texts/ByteSizes.h"
#include "DateFormat.h"
#include "texts/Text.h"

#include <QCollator>

#include <algorithm>

namespace zelvix::AppUninstallerPresenter {

namespace {
QString trimmedQuery(const QString& query)
{
    qsizetype start = 0;
    qsizetype end = query.size();
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (start < end && blank(query.at(start)))
        ++start;
    while (end > start && blank(query.at(end - 1)))
        --end;
    return query.mid(start, end - start);
}
} // namespace

std::vector<InstalledApp> filteredApps(const std::vector<InstalledApp>& apps, const QString& query,
                                       bool sortBySize)
{
    const QString needle = trimmedQuery(query);
    std::vector<InstalledApp> shown;
    for (const InstalledApp& app : apps) {
        if (needle.isEmpty() || app.name.contains(needle, Qt::CaseInsensitive))
            shown.push_back(app);
    }
    if (sortBySize) {
        std::stable_sort(shown.begin(), shown.end(), [](const InstalledApp& a, const InstalledApp& b) {
            return a.sizeBytes > b.sizeBytes;
        });
    } else {
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        std::stable_sort(shown.begin(), shown.end(),
                         [&collator](const InstalledApp& a, const InstalledApp& b) {
                             return collator.compare(a.name, b.name) < 0;
                         });
    }
    return shown;
}

QString systemNote(const InstalledApp& app)
{
    if (app.canUninstall())
        return {};
    if (app.removalCommand.isEmpty())
        return t("uninstallerSystemAppNote"_key);
    if (app.origin == AppOrigin::system && app.removalCommand.startsWith(QLatin1String("sudo apt ")))
        return t("uninstallerSystemPackageNote"_key, app.packageName);
    return t("uninstallerSystemCommandNote"_key);
}

QString detailSubtitle(const InstalledApp& app, const QString& sizeText)
{
    if (!app.version || app.version->isEmpty())
        return sizeText;
    return *app.version + QStringLiteral(" · ") + sizeText;
}

QString lastUseText(const InstalledApp& app)
{
    if (!app.lastUse || !app.lastUse->isValid())
        return {};
    return t("uninstallerLastUsed"_key, platform::DateFormat::mediumDate(app.lastUse->toLocalTime().date(), QLocale()));
}

int uninstallItemCount(const InstalledApp& app, int tickedLeftovers)
{
    return tickedLeftovers + (app.canUninstall() ? int(app.ownItems.size()) : 0);
}

QString installedTabTitle(int appCount)
{
    return t("uninstallerTabInstalled"_key) + QStringLiteral(" (%1)").arg(appCount);
}

QString orphanedTabTitle(bool hasScanned, int groupCount)
{
    const QString title = t("uninstallerTabOrphaned"_key);
    return hasScanned ? title + QStringLiteral(" (%1)").arg(groupCount) : title;
}

QString sortTitle(bool sortBySize)
{
    return t(sortBySize ? "sortBySize"_key : "sortByName"_key);
}

QString sortSymbol(bool sortBySize)
{
    return sortBySize ? QStringLiteral("arrow.down.circle") : QStringLiteral("textformat");
}

QString countText(int count)
{
    if (count == 1)
        return t("diskScanItemsCountOne"_key);
    return QString::number(count) + QLatin1Char(' ') + t("diskScanItemsCountMany"_key);
}

QString shownPath(const QString& path, const QString& homeDirectory)
{
    if (homeDirectory.isEmpty())
        return path;
    QString shown = path;
    return shown.replace(homeDirectory, QStringLiteral("~"));
}

QString allOrNoneTitle(bool allTicked)
{
    return t(allTicked ? "uninstallerDeselectAll"_key : "uninstallerSelectAll"_key);
}

std::vector<OrphanedAppGroup> filteredOrphanedGroups(const std::vector<OrphanedAppGroup>& groups,
                                                     const QString& query)
{
    const QString needle = query.trimmed();
    if (needle.isEmpty())
        return groups;
    std::vector<OrphanedAppGroup> shown;
    for (const OrphanedAppGroup& group : groups) {
        const bool matches =
            group.appName.contains(needle, Qt::CaseInsensitive) ||
            std::any_of(group.items.cbegin(), group.items.cend(), [&needle](const AppLeftover& item) {
                return item.path().contains(needle, Qt::CaseInsensitive);
            });
        if (matches)
            shown.push_back(group);
    }
    return shown;
}

std::int64_t totalBytes(const std::vector<OrphanedAppGroup>& groups)
{
    std::int64_t total = 0;
    for (const OrphanedAppGroup& group : groups)
        total += group.totalBytes();
    return total;
}

std::int64_t selectedBytes(const std::vector<OrphanedAppGroup>& groups, const QSet<QString>& selected)
{
    std::int64_t total = 0;
    for (const AppLeftover& item : tickedItems(groups, selected))
        total += item.sizeBytes;
    return total;
}

int itemCount(const std::vector<OrphanedAppGroup>& groups)
{
    int count = 0;
    for (const OrphanedAppGroup& group : groups)
        count += int(group.items.size());
    return count;
}

bool isGroupTicked(const OrphanedAppGroup& group, const QSet<QString>& selected)
{
    return std::all_of(group.items.cbegin(), group.items.cend(),
                       [&selected](const AppLeftover& item) { return selected.contains(item.id); });
}

std::vector<AppLeftover> tickedItems(const std::vector<OrphanedAppGroup>& groups,
                                     const QSet<QString>& selected)
{
    std::vector<AppLeftover> ticked;
    for (const OrphanedAppGroup& group : groups) {
        for (const AppLeftover& item : group.items) {
            if (selected.contains(item.id))
                ticked.push_back(item);
        }
    }
    return ticked;
}

QStringList tickedGroupNames(const std::vector<OrphanedAppGroup>& groups, const QSet<QString>& selected)
{
    QStringList names;
    for (const OrphanedAppGroup& group : groups) {
        const bool any =
            std::any_of(group.items.cbegin(), group.items.cend(),
                        [&selected](const AppLeftover& item) { return selected.contains(item.id); });
        if (any)
            names << group.appName;
    }
    return names;
}

QString sizeText(std::int64_t bytes)
{
    return ByteSizes::text(bytes);
}

std::vector<UninstallerTabItem> tabItems(bool orphanedIsCurrent, int appCount, bool hasScannedOrphaned,
                                         int orphanedGroupCount)
{
    return {{Uninstaller::Tab::Installed, QStringLiteral("installed"), installedTabTitle(appCount), QStringLiteral("app.badge.checkmark"),
             !orphanedIsCurrent},
            {Uninstaller::Tab::Orphaned, QStringLiteral("orphaned"), orphanedTabTitle(hasScannedOrphaned, orphanedGroupCount),
             QStringLiteral("archivebox"), orphanedIsCurrent}};
}

std::vector<UninstallerAppItem> appItems(const std::vector<InstalledApp>& apps, const QString& query,
                                         bool sortBySize, const std::function<QString(const InstalledApp&)>& iconOf)
{
    std::vector<UninstallerAppItem> rows;
    for (const InstalledApp& app : filteredApps(apps, query, sortBySize))
        rows.push_back({app.id, app.name, sizeText(app.sizeBytes), iconOf(app)});
    return rows;
}

std::vector<UninstallerLeftoverItem> leftoverItems(const std::vector<AppLeftover>& items,
                                                   const QSet<QString>& ticked, const QString& homeDirectory)
{
    std::vector<UninstallerLeftoverItem> rows;
    for (const AppLeftover& item : items) {
        rows.push_back(
            {item.id, shownPath(item.path(), homeDirectory), sizeText(item.sizeBytes), ticked.contains(item.id)});
    }
    return rows;
}

std::vector<OrphanedGroupItem> orphanedGroupItems(const std::vector<OrphanedAppGroup>& groups, const QString& query,
                                                  const QSet<QString>& ticked, const QString& homeDirectory)
{
    std::vector<OrphanedGroupItem> rows;
    for (const OrphanedAppGroup& group : filteredOrphanedGroups(groups, query)) {
        OrphanedGroupItem row{group.id, group.appName, sizeText(group.totalBytes()), isGroupTicked(group, ticked), {}, {}};
        for (const AppLeftover& item : group.items) {
            row.items.append({item.id, shownPath(item.path(), homeDirectory), sizeText(item.sizeBytes), false});
            if (ticked.contains(item.id))
                row.tickedItemIds.append(item.id);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace zelvix::AppUninstallerPresenter
