#pragma once

#include "AppUninstallerItems.h"
#include "apps/AppUninstallerRecords.h"

#include <QSet>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace zelvix::AppUninstallerPresenter {

/// The applications the installed tab shows: those whose name contains the query (trimmed
/// of spaces and tabs, case ignored), largest first or by name; equal keys keep list order.
std::vector<InstalledApp> filteredApps(const std::vector<InstalledApp>& apps, const QString& query,
                                       bool sortBySize);

/// "Installed Apps (3)": counts every application, whatever the search.
QString installedTabTitle(int appCount);
/// "Leftovers", and "Leftovers (2)" once a scan has finished: counts groups.
QString orphanedTabTitle(bool hasScanned, int groupCount);
/// The sort toggle's text and symbol for the current order.
QString sortTitle(bool sortBySize);
QString sortSymbol(bool sortBySize);

/// For an application installed for every user: that we never remove it, with its package
/// when one is known, ending in "run:" when there is a command to give; "" for one we may remove.
QString systemNote(const InstalledApp& app);
/// The size line of the detail: the size, after the version when one is known ("1.2.3 · 4 MB").
QString detailSubtitle(const InstalledApp& app, const QString& sizeText);

/// "Last used: Jan 5, 2026" in the current locale; "" when nothing tells when.
QString lastUseText(const InstalledApp& app);
/// How many items Uninstall moves besides the application: the ticked leftovers and, for one
/// we remove, what else is the application itself (its program folder).
int uninstallItemCount(const InstalledApp& app, int tickedLeftovers);

/// "item" for one, else "<n> items".
QString countText(int count);
/// The path with the home folder shown as "~".
QString shownPath(const QString& path, const QString& homeDirectory);
/// "Deselect All" when everything is ticked, else "Select All".
QString allOrNoneTitle(bool allTicked);

/// The groups whose name or an item path contains the query (trimmed, case ignored); all of
/// them for an empty query. In scan order.
std::vector<OrphanedAppGroup> filteredOrphanedGroups(const std::vector<OrphanedAppGroup>& groups,
                                                     const QString& query);
std::int64_t totalBytes(const std::vector<OrphanedAppGroup>& groups);
std::int64_t selectedBytes(const std::vector<OrphanedAppGroup>& groups, const QSet<QString>& selected);
int itemCount(const std::vector<OrphanedAppGroup>& groups);
/// Every item of the group is ticked (a group without items counts as ticked).
bool isGroupTicked(const OrphanedAppGroup& group, const QSet<QString>& selected);
/// The ticked items, group by group in item order.
std::vector<AppLeftover> tickedItems(const std::vector<OrphanedAppGroup>& groups,
                                     const QSet<QString>& selected);
/// The names of the groups with at least one ticked item, in scan order.
QStringList tickedGroupNames(const std::vector<OrphanedAppGroup>& groups, const QSet<QString>& selected);

/// Sizes as the uninstaller shows them ("1.5 MB").
QString sizeText(std::int64_t bytes);

/// The two tabs, "installed" then "orphaned", with their titles.
std::vector<UninstallerTabItem> tabItems(bool orphanedIsCurrent, int appCount, bool hasScannedOrphaned,
                                         int orphanedGroupCount);
/// The rows of the installed tab (`filteredApps`), each with the icon `iconOf` draws.
std::vector<UninstallerAppItem> appItems(const std::vector<InstalledApp>& apps, const QString& query,
                                         bool sortBySize, const std::function<QString(const InstalledApp&)>& iconOf);
/// The rows of `items`, ticked as in `ticked`, paths shown with home as "~".
std::vector<UninstallerLeftoverItem> leftoverItems(const std::vector<AppLeftover>& items,
                                                   const QSet<QString>& ticked, const QString& homeDirectory);
/// The cards of the orphaned groups the query shows (`filteredOrphanedGroups`).
std::vector<OrphanedGroupItem> orphanedGroupItems(const std::vector<OrphanedAppGroup>& groups, const QString& query,
                                                  const QSet<QString>& ticked, const QString& homeDirectory);

} // namespace zelvix::AppUninstallerPresenter
