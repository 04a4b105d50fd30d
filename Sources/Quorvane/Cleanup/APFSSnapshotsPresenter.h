#pragma once

#include "cleanup/APFSSnapshotItem.h"
#include "APFSSnapshotRows.h"
#include "cleanup/APFSSnapshotsManager.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace zelvix {

/// What the local snapshots tab shows, as fixed Polish texts. Pure functions; any thread.
namespace APFSSnapshotsPresenter {

using APFSSnapshots::ListArea;
/// What the list area shows.
ListArea listArea(bool isAvailable, bool isLoading, std::size_t snapshotCount);

/// The snapshots of `filter`'s type in list order; all of them without one.
std::vector<APFSSnapshotItem> filtered(const std::vector<APFSSnapshotItem>& snapshots,
                                       std::optional<APFSSnapshotType> filter);
/// Time Machine snapshots among all of them, whatever the filter.
int timeMachineCount(const std::vector<APFSSnapshotItem>& snapshots);

/// The three pills: "Wszystkie (n)", "Time Machine (n)" and "Aktualizacje"; other snapshots
/// have none.
QList<SnapshotFilterPill> filterPills(const std::vector<APFSSnapshotItem>& snapshots,
                                      std::optional<APFSSnapshotType> filter);

/// "Time Machine", "Aktualizacja macOS", "Inna migawka APFS".
QString typeLabel(APFSSnapshotType type);
APFSSnapshots::Tint typeTint(APFSSnapshotType type);
QString typeSymbol(APFSSnapshotType type);
APFSSnapshotRow row(const APFSSnapshotItem& item);

/// "Wyczyść TM (n)".
QString deleteAllTitle(int timeMachineCount);
/// The delete-one question, with the name on a line of its own.
QString deleteOneMessage(const QString& name);

/// A status line and whether it tells of a failure (drawn red).
struct Status
{
    QString text;
    bool isError = false;
    bool operator==(const Status&) const = default;
};
/// "Migawka została pomyślnie usunięta", or "Błąd: " and the error.
Status afterDeletion(const APFSSnapshotsManager::Deletion& deletion);
/// "Usunięto n migawek Time Machine", or "Błąd: " and the start error when the tool did not
/// start.
Status afterDeletingAll(const APFSSnapshotsManager::BulkDeletion& deletion);

} // namespace APFSSnapshotsPresenter

} // namespace zelvix
