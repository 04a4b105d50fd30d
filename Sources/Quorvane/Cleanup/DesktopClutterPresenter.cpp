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
        {{pill(t("clutterFilterAll"_key, items.size()), std::nullopt),
          pill(t("clutterFilterInstallers"_key), ClutterKind::installer),
          pill(t("clutterFilterArchives"_key), ClutterKind::archive)}},
        {{pill(t("clutterFilterScreenshots"_key), ClutterKind::screenshot),
          pill(t("clutterFilterDocuments"_key), ClutterKind::oldDocument)}},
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
    return t("clutterAge"_key, ageDays);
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
    return t("clutterSelection"_key, selectedItemsCount(items), bytesText(selectedBytes(items)));
}

QString selectAllTitle(bool allSelected)
{
    return t(allSelected ? "sweeperDeselectAll"_key : "sweeperSelectAll"_key);
}

QString trashButtonTitle(std::int64_t selectedBytes)
{
    return t("clutterTrashButton"_key, bytesText(selectedBytes));
}

QString trashConfirmationMessage(int selectedCount, std::int64_t selectedBytes)
{
    return t("clutterTrashConfirm"_key, selectedCount, bytesText(selectedBytes));
}

QString trashedMessage(int count, std::int64_t freedBytes)
{
    return t("clutterTrashed"_key, count, bytesText(freedBytes));
}

QString archivedMessage(int count)
{
    return t("clutterArchived"_key, count);
}

QString removedMessage(const QString& name)
{
    return t("clutterRemoved"_key, name);
}

} // namespace zelvix::DesktopClutterPresenter
