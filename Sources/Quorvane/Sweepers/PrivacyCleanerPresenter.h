#pragma once

#include "sweepers/PrivacyItem.h"
#include "PrivacyTraceRow.h"

#include <QSet>
#include <QString>

#include <cstdint>
#include <vector>

namespace zelvix::PrivacyCleanerPresenter {

/// The fixed Polish heading of a category's section.
QString sectionTitle(PrivacyCategory category);
/// The categories that have items, in the fixed section order.
std::vector<PrivacyCategory> shownSections(const std::vector<PrivacyItem>& items);
/// The items of one category, in list order.
std::vector<PrivacyItem> itemsOf(const std::vector<PrivacyItem>& items, PrivacyCategory category);

/// One trace's row, ticked or not.
PrivacyTraceRow row(const PrivacyItem& item, bool selected);

/// "12 elementów" (the Polish word is not inflected).
QString countText(int count);
/// A size as every screen writes it ("Zero KB", "1.5 MB").
QString sizeText(std::int64_t bytes);
/// "Zaznaczono: 3 pozycji".
QString selectionSummary(int selectedCount);

/// The listed items whose identifiers are selected, in list order.
std::vector<PrivacyItem> selectedItems(const std::vector<PrivacyItem>& items, const QSet<QString>& selected);
/// Their sizes added up.
std::int64_t selectionTotal(const std::vector<PrivacyItem>& items, const QSet<QString>& selected);
/// As many identifiers are selected as there are items.
bool allSelected(const std::vector<PrivacyItem>& items, const QSet<QString>& selected);
/// "Odznacz" when all are selected, else "Wszystko".
QString allOrNoneTitle(bool allSelected);
/// "Zalecane" and "Wszystko"/"Odznacz" show only while there is something to tick and no scan
/// or clean runs.
bool showsSelectionButtons(std::size_t itemCount, bool isBusy);
/// What the all-or-none button selects: nothing when all are selected, else every item.
QSet<QString> allOrNone(const std::vector<PrivacyItem>& items, const QSet<QString>& selected);

/// The confirmation before a clean, in fixed Polish.
QString confirmationTitle();
QString confirmationMessage();
QString confirmationAction();
QString confirmationCancel();
/// One line of the confirmation: the item's name and its section.
QString confirmationLine(const PrivacyItem& item);

/// The line under the list after a clean that left items because their browser holds a
/// database open, naming them; empty when none was.
QString heldOpenText(const std::vector<PrivacyItem>& heldOpen);

} // namespace zelvix::PrivacyCleanerPresenter
