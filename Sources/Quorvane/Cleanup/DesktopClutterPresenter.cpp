#include "DesktopClutterPresenter.h"

#include "texts/ByteSizes.h"
#include "texts/Text.h"

#include <algorithm>
#include <numeric>

namespace zelvix::DesktopClutterPresenter {

std::vector<int> filteredIndices(const std::vector<ClutterFileItem>& items, std::optional<ClutterKind> kind)
{
    std::vector<int> indices;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!kind || items[i].kind == *kind)
            indices.push_back(int(i));
    }
    return indices;
}

int selectedItemsCount(const std::vector<ClutterFileItem>& items)
{
    return int(std::count_if(items.begin(), items.end(),
                             [](const ClutterFileItem& item) { return item.isSelected; }));
}

std::int64_t selectedBytes(const std::vector<ClutterFileItem>& items)
{
    return std::accumulate(items.begin(), items.end(), std::int64_t(0),
                           [](std::int64_t sum, const ClutterFileItem& item) {
                               return item.isSelected ? sum + item.sizeBytes : sum;
                           });
}

bool allSelected(const std::vector<ClutterFileItem>& items)
{
    return std::all_of(items.begin(), items.end(),
                       [](const ClutterFileItem& item) { return item.isSelected; });
}

std::vector<ClutterFileItem> selectedItems(const std::vector<ClutterFileItem>& items)
{
    std::vector<ClutterFileItem> selected;
    std::copy_if(items.begin(), items.end(), std::back_inserter(selected),
                 [](const ClutterFileItem& item) { return item.isSelected; });
    return selected;
}

QList<ClutterPillRow> filterPillRows(const std::vector<ClutterFileItem>& items,
                                     std::optional<ClutterKind> kind)
{
    const auto pill = [kind](const QString& title, std::optional<ClutterKind> pillKind) {
        return ClutterFilterPill{title, pillKind ? ClutterKinds::rawValue(*pillKind) : QString(),
                                 pillKind == kind, pillKind};
    };
    return {
        {{pill(t(LocalizedKey::clutterFilterAll, items.size()), std::nullopt),
          pill(t(LocalizedKey::clutterFilterInstallers), ClutterKind::installer),
          pill(t(LocalizedKey::clutterFilterArchives), ClutterKind::archive)}},
        {{pill(t(LocalizedKey::clutterFilterScreenshots), ClutterKind::screenshot),
          pill(t(LocalizedKey::clutterFilterDocuments), ClutterKind::oldDocument)}},
    };
}

QString kindSymbol(ClutterKind kind)
{
    switch (kind) {
    case ClutterKind::screenshot:
        return QStringLiteral("camera.viewfinder");
    case ClutterKind::installer:
        return QStringLiteral("shippingbox.fill");
    case ClutterKind::archive:
        return QStringLiteral("doc.zipper");
    case ClutterKind::oldDocument:
        return QStringLiteral("doc.text.fill");
    }
    return {};
}

QString ageText(int ageDays)
{
    return t(LocalizedKey::clutterAge, ageDays);
}

QString bytesText(std::int64_t bytes)
{
    return ByteSizes::text(bytes, platform::ByteCountStyle::file);
}

ClutterRow row(const ClutterFileItem& item, int index)
{
    return {index,
            item.id,
            item.name,
            item.locationName,
            ageText(item.ageDays),
            bytesText(item.sizeBytes),
            kindSymbol(item.kind),
            item.isSelected};
}

QString selectionSummary(const std::vector<ClutterFileItem>& items)
{
    return t(LocalizedKey::clutterSelection, selectedItemsCount(items), bytesText(selectedBytes(items)));
}

QString selectAllTitle(bool allSelected)
{
    return t(allSelected ? LocalizedKey::sweeperDeselectAll : LocalizedKey::sweeperSelectAll);
}

QString trashButtonTitle(std::int64_t selectedBytes)
{
    return t(LocalizedKey::clutterTrashButton, bytesText(selectedBytes));
}

QString trashConfirmationMessage(int selectedCount, std::int64_t selectedBytes)
{
    return t(LocalizedKey::clutterTrashConfirm, selectedCount, bytesText(selectedBytes));
}

QString trashedMessage(int count, std::int64_t freedBytes)
{
    return t(LocalizedKey::clutterTrashed, count, bytesText(freedBytes));
}

QString archivedMessage(int count)
{
    return t(LocalizedKey::clutterArchived, count);
}

QString removedMessage(const QString& name)
{
    return t(LocalizedKey::clutterRemoved, name);
}

} // namespace zelvix::DesktopClutterPresenter
