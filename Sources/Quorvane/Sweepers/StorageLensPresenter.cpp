/*
 * Turns the scanner's raw byte counts, categories and items into the texts, widths and row records
 * that the storage lens shows. The functions hold no state and depend on their arguments and the
 * text lookups, so the screen model calls them again whenever its inputs change. Cards are built
 * from item rows, and the bar's layout starts from the single-segment width.
 */
#include "StorageLensPresenter.h"

#include "texts/Text.h"

#include "texts/ByteSizes.h"

#include <algorithm>

namespace zelvix::StorageLensPresenter {
namespace {

QString bytesText(std::int64_t bytes)
{
    return ByteSizes::text(bytes, platform::ByteCountStyle::file);
}

} // namespace

QString overviewLine(std::int64_t volumeTotalBytes, std::int64_t volumeFreeBytes)
{
    if (volumeTotalBytes < 1)
        return t("storageLensAnalyzingDisk"_key);
    return t("storageLensUsage"_key, bytesText(volumeTotalBytes - volumeFreeBytes),
             bytesText(volumeTotalBytes), bytesText(volumeFreeBytes));
}

double segmentWidth(std::int64_t categoryBytes, std::int64_t totalUserBytes, double barWidth)
{
    // Totals below 2 become 1, so a zero or negative total can't cause a division by zero.
    const double total = totalUserBytes < 2 ? 1.0 : double(totalUserBytes);
    return std::max(double(categoryBytes) / total * barWidth, minimumSegmentWidth);
}

std::vector<double> segmentWidths(const std::vector<std::int64_t>& categoryBytes, std::int64_t totalUserBytes,
                                  double barWidth, double spacing)
{
    std::vector<double> widths;
    // Returning early also protects the next step: size() is unsigned, so subtracting 1 from 0
    // would wrap to a huge gap count.
    if (categoryBytes.empty())
        return widths;
    const double available = std::max(barWidth - spacing * double(categoryBytes.size() - 1), 0.0);
    for (const std::int64_t bytes : categoryBytes)
        widths.push_back(segmentWidth(bytes, totalUserBytes, available));
    // Starts at minus the available width, so after adding the widths it holds the overflow.
    // Totals 900, 99 and 1 of 1000 in a bar of 204 with spacing 2 leave 200: the widths are 180,
    // 19.8 and 4 (raised from 0.2), the excess is 3.8, and the widest shrinks to 176.2.
    double excess = -available;
    for (const double width : widths)
        excess += width;
    if (excess > 0) {
        // Only one segment gives way, and not below the minimum. In a bar too narrow for all the
        // minimum widths, the sum therefore still exceeds the available space.
        auto widest = std::max_element(widths.begin(), widths.end());
        *widest = std::max(*widest - excess, minimumSegmentWidth);
    }
    return widths;
}

double shareBarWidth(std::int64_t sizeBytes, std::int64_t parentTotal, double rowWidth)
{
    // An unknown or empty parent gives a share of 0, which the minimum then turns into a 3-wide
    // bar. For example, 50 of 200 in a row 100 wide gives 25.
    const double share = parentTotal >= 1 ? double(sizeBytes) / double(parentTotal) : 0.0;
    return std::max(share * rowWidth, minimumShareWidth);
}

std::optional<QString> parentTitle(const std::vector<StorageLensBreadcrumb>& breadcrumbs)
{
    // Checked first because size() - 2 would wrap around for a shorter path.
    if (breadcrumbs.size() < 2)
        return std::nullopt;
    return breadcrumbs[breadcrumbs.size() - 2].title;
}

QString parentHelp(const QString& parentTitle)
{
    return t("storageLensParentHelp"_key, parentTitle);
}

QString trashConfirmationMessage(const std::optional<StorageLensSubitem>& item)
{
    return t("storageLensTrashConfirmMessage"_key, item ? item->name : QString(),
             item ? bytesText(item->sizeBytes) : QString());
}

QString segmentHelp(const StorageLensCategory& category)
{
    return category.title + QStringLiteral(": ") + bytesText(category.totalBytes);
}

StorageLensItem itemRow(const StorageLensSubitem& item)
{
    return {
        item.id,
        item.name,
        bytesText(item.sizeBytes),
        double(item.sizeBytes),
        item.isDirectory,
        item.isDirectory ? QStringLiteral("folder.fill") : QStringLiteral("doc.fill"),
    };
}

StorageLensCard card(const StorageLensCategory& category, bool expanded)
{
    QList<StorageLensItem> items;
    for (const auto& item : category.topItems)
        items.append(itemRow(item));
    // Aggregate initialisation goes by position, so this order has to follow the field order of
    // StorageLensCard.
    return {category.id,
            category.title,
            category.icon,
            category.tint,
            ByteSizes::text(category.totalBytes),
            double(category.totalBytes),
            segmentHelp(category),
            expanded,
            std::move(items)};
}

} // namespace zelvix::StorageLensPresenter
