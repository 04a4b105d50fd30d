#include "APFSSnapshotsPresenter.h"

#include <algorithm>

namespace zelvix::APFSSnapshotsPresenter {

ListArea listArea(bool isLoading, std::size_t snapshotCount)
{
    if (isLoading)
        return ListArea::loading;
    return snapshotCount > 0 ? ListArea::list : ListArea::empty;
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

QVariantList filterPills(const std::vector<APFSSnapshotItem>& snapshots,
                         std::optional<APFSSnapshotType> filter)
{
    const auto pill = [filter](const QString& title, std::optional<APFSSnapshotType> pillFilter) {
        return QVariantMap{
            {QStringLiteral("title"), title},
            {QStringLiteral("filter"), pillFilter ? APFSSnapshotTypes::rawValue(*pillFilter) : QString()},
            {QStringLiteral("selected"), pillFilter == filter},
        };
    };
    return {
        pill(QStringLiteral("Wszystkie (%1)").arg(snapshots.size()), std::nullopt),
        pill(QStringLiteral("Time Machine (%1)").arg(timeMachineCount(snapshots)),
             APFSSnapshotType::timeMachine),
        pill(QStringLiteral("Aktualizacje"), APFSSnapshotType::systemUpdate),
    };
}

QString typeLabel(APFSSnapshotType type)
{
    switch (type) {
    case APFSSnapshotType::timeMachine:
        return QStringLiteral("Time Machine");
    case APFSSnapshotType::systemUpdate:
        return QStringLiteral("Aktualizacja macOS");
    case APFSSnapshotType::other:
        return QStringLiteral("Inna migawka APFS");
    }
    return {};
}

QString typeTint(APFSSnapshotType type)
{
    return type == APFSSnapshotType::timeMachine ? QStringLiteral("purple") : QStringLiteral("blue");
}

QString typeSymbol(APFSSnapshotType type)
{
    return type == APFSSnapshotType::timeMachine ? QStringLiteral("clock.arrow.circlepath")
                                                 : QStringLiteral("arrow.triangle.2.circlepath");
}

QVariantMap row(const APFSSnapshotItem& item)
{
    return {
        {QStringLiteral("id"), item.id},
        {QStringLiteral("name"), item.name},
        {QStringLiteral("typeLabel"), typeLabel(item.type)},
        {QStringLiteral("tint"), typeTint(item.type)},
        {QStringLiteral("symbol"), typeSymbol(item.type)},
        {QStringLiteral("date"), item.dateFormatted()},
    };
}

QString deleteAllTitle(int timeMachineCount)
{
    return QStringLiteral("Wyczyść TM (%1)").arg(timeMachineCount);
}

QString deleteOneMessage(const QString& name)
{
    return QStringLiteral("Czy na pewno chcesz usunąć migawkę:\n") + name +
           QStringLiteral("\n\nOperacja zwolni miejsce w kontenerze APFS.");
}

Status afterDeletion(const APFSSnapshotsManager::Deletion& deletion)
{
    if (deletion.succeeded)
        return {QStringLiteral("Migawka została pomyślnie usunięta"), false};
    return {QStringLiteral("Błąd: ") + deletion.error, true};
}

Status afterDeletingAll(const APFSSnapshotsManager::BulkDeletion& deletion)
{
    if (!deletion.launchError.isEmpty())
        return {QStringLiteral("Błąd: ") + deletion.launchError, true};
    return {QStringLiteral("Usunięto %1 migawek Time Machine").arg(deletion.count), false};
}

} // namespace zelvix::APFSSnapshotsPresenter
