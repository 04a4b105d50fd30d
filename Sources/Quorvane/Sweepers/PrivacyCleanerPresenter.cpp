/*
 * Turns a list of privacy traces and a set of selected identifiers into the texts, rows, sections
 * and sums a screen shows. The functions keep no state: what they work on comes in as arguments,
 * and lists are returned as copies. The filters walk the items from front to back, so the list's
 * own order carries through to rows and confirmation lines. An item's shown name and its section
 * heading are joined in confirmationLine, which heldOpenText uses again.
 */
#include "PrivacyCleanerPresenter.h"

#include "texts/ByteSizes.h"
#include "sweepers/PrivacyTraceTable.h"
#include "texts/Text.h"

#include <algorithm>

namespace zelvix::PrivacyCleanerPresenter {

QString sectionTitle(PrivacyCategory category)
{
    switch (category) {
    case PrivacyCategory::browserCache:
        return t("privacySectionCache"_key);
    case PrivacyCategory::browserHistory:
        return t("privacySectionHistory"_key);
    case PrivacyCategory::browserCookies:
        return t("privacySectionCookies"_key);
    case PrivacyCategory::systemTraces:
        return t("privacySectionSystem"_key);
    case PrivacyCategory::cliTraces:
        return t("privacySectionCLI"_key);
    }
    // Reached only by a value outside the five cases. With no default label above, a compiler can
    // point out a category that was added without a heading.
    return {};
}

std::vector<PrivacyCategory> shownSections(const std::vector<PrivacyItem>& items)
{
    std::vector<PrivacyCategory> sections;
    // The outer loop runs over the categories and not the items, so the sections follow allCases
    // however the items are mixed, and none appears twice.
    for (const PrivacyCategory category : PrivacyCategories::allCases) {
        const bool present = std::any_of(items.cbegin(), items.cend(),
                                         [category](const PrivacyItem& item) { return item.category == category; });
        if (present)
            sections.push_back(category);
    }
    return sections;
}

std::vector<PrivacyItem> itemsOf(const std::vector<PrivacyItem>& items, PrivacyCategory category)
{
    std::vector<PrivacyItem> result;
    std::copy_if(items.cbegin(), items.cend(), std::back_inserter(result),
                 [category](const PrivacyItem& item) { return item.category == category; });
    return result;
}

QString countText(int count)
{
    return t("privacyItemCount"_key, count);
}

QString sizeText(std::int64_t bytes)
{
    return ByteSizes::text(bytes, platform::ByteCountStyle::file);
}

QString selectionSummary(int selectedCount)
{
    return t("privacySelection"_key, selectedCount);
}

std::vector<PrivacyItem> selectedItems(const std::vector<PrivacyItem>& items, const QSet<QString>& selected)
{
    std::vector<PrivacyItem> result;
    std::copy_if(items.cbegin(), items.cend(), std::back_inserter(result),
                 [&selected](const PrivacyItem& item) { return selected.contains(item.id); });
    return result;
}

std::int64_t selectionTotal(const std::vector<PrivacyItem>& items, const QSet<QString>& selected)
{
    std::int64_t total = 0;
    for (const PrivacyItem& item : items) {
        // An identifier without an item in the list adds nothing. Sizes of 100, 50 and 25 with the
        // first and last selected give 125.
        if (selected.contains(item.id))
            total += item.sizeBytes;
    }
    return total;
}

bool allSelected(const std::vector<PrivacyItem>& items, const QSet<QString>& selected)
{
    // Compares counts, not identifiers, so it relies on the selection holding listed identifiers
    // only. An empty list with an empty selection counts as all selected, as 0 equals 0.
    return std::size_t(selected.size()) == items.size();
}

QString allOrNoneTitle(bool allSelected)
{
    return t(allSelected ? "privacyDeselect"_key : "privacySelectAll"_key);
}

bool showsSelectionButtons(std::size_t itemCount, bool isBusy)
{
    return itemCount > 0 && !isBusy;
}

QSet<QString> allOrNone(const std::vector<PrivacyItem>& items, const QSet<QString>& selected)
{
    // With three items, two ticked give all three, while three ticked give the empty set.
    if (allSelected(items, selected))
        return {};
    QSet<QString> all;
    for (const PrivacyItem& item : items)
        all.insert(item.id);
    return all;
}

QString confirmationTitle()
{
    return t("privacyConfirmTitle"_key);
}

QString confirmationMessage()
{
    return t("privacyConfirmMessage"_key);
}

QString confirmationAction()
{
    return t("privacyConfirmAction"_key);
}

QString confirmationCancel()
{
    return t("privacyConfirmCancel"_key);
}

QString confirmationLine(const PrivacyItem& item)
{
    return PrivacyTraceTable::shownAppName(item) + QString::fromUtf8(" · ") + sectionTitle(item.category);
}

QString heldOpenText(const std::vector<PrivacyItem>& heldOpen)
{
    // Without this return, a clean that left nothing would still show the sentence, with no names
    // in it.
    if (heldOpen.empty())
        return {};
    QStringList names;
    for (const PrivacyItem& item : heldOpen)
        names.append(confirmationLine(item));
    return t("privacyHeldOpen"_key, names.join(QStringLiteral(", ")));
}

PrivacyTraceRow row(const PrivacyItem& item, bool selected)
{
    // The values are matched by position, so their order has to follow PrivacyTraceRow.
    return {item.id,
            PrivacyTraceTable::shownAppName(item),
            item.icon,
            sizeText(item.sizeBytes),
            countText(item.count),
            item.isSafeDefault,
            selected};
}

} // namespace zelvix::PrivacyCleanerPresenter
