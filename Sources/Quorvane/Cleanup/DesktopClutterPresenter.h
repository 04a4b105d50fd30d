#pragma once

#include "cleanup/ClutterFileItem.h"
#include "ClutterRows.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace zelvix {

/// What the desktop clutter tab shows, as fixed Polish texts. The selection's totals cover
/// the whole list, whatever the filter hides. Pure functions; any thread.
namespace DesktopClutterPresenter {

/// Positions in `items` of `kind`'s entries, ascending; every position without a kind.
std::vector<int> filteredIndices(const std::vector<ClutterFileItem>& items, std::optional<ClutterKind> kind);
int selectedItemsCount(const std::vector<ClutterFileItem>& items);
std::int64_t selectedBytes(const std::vector<ClutterFileItem>& items);
bool allSelected(const std::vector<ClutterFileItem>& items);
/// The selected entries in list order.
std::vector<ClutterFileItem> selectedItems(const std::vector<ClutterFileItem>& items);

/// Two rows of pills: "Wszystkie (n)" (n counts every entry), "Instalatory", "Archiwa";
/// "Zrzuty ekranu", "Dokumenty".
QList<ClutterPillRow> filterPillRows(const std::vector<ClutterFileItem>& items,
                                     std::optional<ClutterKind> kind);

/// The kind's badge symbol.
QString kindSymbol(ClutterKind kind);
/// "%lld dni temu", for every number.
QString ageText(int ageDays);
/// A byte count as every size on the tab shows it.
QString bytesText(std::int64_t bytes);
/// The row of the entry at `index` of the whole list.
ClutterRow row(const ClutterFileItem& item, int index);

/// "Zaznaczono: n (size)".
QString selectionSummary(const std::vector<ClutterFileItem>& items);
/// "Odznacz wszystkie" when every entry is selected, else "Zaznacz wszystkie".
QString selectAllTitle(bool allSelected);
/// "Przenieś do Kosza (size)".
QString trashButtonTitle(std::int64_t selectedBytes);
/// The trash confirmation's message over the selection.
QString trashConfirmationMessage(int selectedCount, std::int64_t selectedBytes);

QString trashedMessage(int count, std::int64_t freedBytes);
QString archivedMessage(int count);
QString removedMessage(const QString& name);

} // namespace DesktopClutterPresenter

} // namespace zelvix
