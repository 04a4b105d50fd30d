/*
 * Turns snapshots, the chosen filter and deletion results into what the tab displays. The
 * functions keep no state: the caller passes in the list and filter each time, and counts and
 * pills are worked out again from them. A row combines the label, tint and symbol chosen by
 * snapshot type, while the two deletion functions turn a result into a status line with an error
 * flag.
 */
#include "APFSSnapshotsPresenter.h"

#include "texts/Text.h"

#include <algorithm>

namespace zelvix::APFSSnapshotsPresenter {

ListArea listArea(bool isAvailable, bool isLoading, std::size_t snapshotCount)
{
    // The order of the checks sets the priority: a missing facility outranks loading, and loading
    // outranks the count, so a rescan shows the loading view even when 5 snapshots are already
    // held.
    if (!isAvailable)
        return ListArea::Unavailable;
    if (isLoading)
        return ListArea::Loading;
    return snapshotCount > 0 ? ListArea::List : ListArea::Empty;
}

std::vector<APFSSnapshotItem> filtered(const std::vector<APFSSnapshotItem>& snapshots,
                                       std::optional<APFSSnapshotType> filter)
{
    if (!filter)
        return snapshots;
    std::vector<APFSSnapshotItem> shown;
    std::copy_if(snapshots.begin(), snapshots.end(), std::back_inserter(shown),
                 [filter](const APFSSnapshotItem& item) { return item.type == *filter; });
    return shown;
}

int timeMachineCount(const std::vector<APFSSnapshotItem>& snapshots)
{
    return int(std::count_if(snapshots.begin(), snapshots.end(), [](const APFSSnapshotItem& item) {
        return item.type == APFSSnapshotType::timeMachine;
    }));
}

QList<SnapshotFilterPill> filterPills(const std::vector<APFSSnapshotItem>& snapshots,
                                      std::optional<APFSSnapshotType> filter)
{
    const auto pill = [filter](const QString& title, std::optional<APFSSnapshotType> pillFilter) {
        // Comparing the optionals makes the "all" pill selected when no filter is set, since two
        // empty optionals are equal. Filtering by the type without a pill leaves all three
        // unselected.
        return SnapshotFilterPill{title, pillFilter ? APFSSnapshotTypes::rawValue(*pillFilter) : QString(),
                                  pillFilter == filter, pillFilter};
    };
    // Both counts come from the unfiltered list: 5 snapshots, 2 of them Time Machine's, show 5 and
    // 2 whichever pill is chosen.
    return {
        pill(t("snapshotsFilterAll"_key, snapshots.size()), std::nullopt),
        pill(t("snapshotsFilterTimeMachine"_key, timeMachineCount(snapshots)),
             APFSSnapshotType::timeMachine),
        pill(t("snapshotsFilterUpdates"_key), APFSSnapshotType::systemUpdate),
    };
}

QString typeLabel(APFSSnapshotType type)
{
    // There is no default case, so compilers can warn when a new type is left out; the return
    // below covers values outside the enum.
    switch (type) {
    case APFSSnapshotType::timeMachine:
        return QStringLiteral("Time Machine");
    case APFSSnapshotType::systemUpdate:
        return t("snapshotsTypeUpdate"_key);
    case APFSSnapshotType::other:
        return t("snapshotsTypeOther"_key);
    }
    return {};
}

APFSSnapshots::Tint typeTint(APFSSnapshotType type)
{
    return type == APFSSnapshotType::timeMachine ? APFSSnapshots::Tint::Purple : APFSSnapshots::Tint::Blue;
}

QString typeSymbol(APFSSnapshotType type)
{
    return type == APFSSnapshotType::timeMachine ? QStringLiteral("clock.arrow.circlepath")
                                                 : QStringLiteral("arrow.triangle.2.circlepath");
}

APFSSnapshotRow row(const APFSSnapshotItem& item)
{
    // Filled by position, so the order must match the members of APFSSnapshotRow. Several
    // neighbours are strings, and swapping them would still compile.
    return {item.id,
            item.name,
            typeLabel(item.type),
            typeTint(item.type),
            typeSymbol(item.type),
            item.dateFormatted()};
}

QString deleteAllTitle(int timeMachineCount)
{
    return t("snapshotsDeleteAll"_key, timeMachineCount);
}

QString deleteOneMessage(const QString& name)
{
    return t("snapshotsDeleteOneQuestion"_key) + QLatin1Char('\n') + name + QStringLiteral("\n\n") +
           t("snapshotsDeleteOneNote"_key);
}

Status afterDeletion(const APFSSnapshotsManager::Deletion& deletion)
{
    if (deletion.succeeded)
        return {t("snapshotsDeleted"_key), false};
    return {t("sweeperError"_key, deletion.error), true};
}

Status afterDeletingAll(const APFSSnapshotsManager::BulkDeletion& deletion)
{
    // Only a start error makes this a failure; otherwise the count is reported, even when it is
    // zero.
    if (!deletion.launchError.isEmpty())
        return {t("sweeperError"_key, deletion.launchError), true};
    return {t("snapshotsDeletedTimeMachine"_key, deletion.count), false};
}

} // namespace zelvix::APFSSnapshotsPresenter
