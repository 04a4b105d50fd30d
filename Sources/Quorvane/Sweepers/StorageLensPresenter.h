#pragma once

#include "StorageLensCard.h"
#include "StorageLensItem.h"
#include "sweepers/StorageLensItems.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace zelvix::StorageLensPresenter {

/// The narrowest a category's segment of the bar is drawn.
constexpr double minimumSegmentWidth = 4;
/// The narrowest an item's share bar is drawn.
constexpr double minimumShareWidth = 3;

/// "Analyzing disk usage…" until a capacity is known, then "<used> zajęte z <total> (<free> wolne)".
QString overviewLine(std::int64_t volumeTotalBytes, std::int64_t volumeFreeBytes);
/// The category's segment width in a bar `barWidth` wide: its share of `totalUserBytes`
/// (taken as 1 below 2), at least `minimumSegmentWidth`.
double segmentWidth(std::int64_t categoryBytes, std::int64_t totalUserBytes, double barWidth);
/// The widths of a bar's segments, in order, `spacing` apart: each as `segmentWidth` gives it
/// in the width the gaps leave, and what the minimum widths add over that width is taken from
/// the widest segment, so the last and smallest segment is never pushed out of the bar.
std::vector<double> segmentWidths(const std::vector<std::int64_t>& categoryBytes, std::int64_t totalUserBytes,
                                  double barWidth, double spacing);
/// The item's share bar in a row `rowWidth` wide: its share of `parentTotal` (0 below 1),
/// at least `minimumShareWidth`.
double shareBarWidth(std::int64_t sizeBytes, std::int64_t parentTotal, double rowWidth);
/// The parent capsule's title: the last-but-one breadcrumb's, from the second breadcrumb on.
std::optional<QString> parentTitle(const std::vector<StorageLensBreadcrumb>& breadcrumbs);
QString parentHelp(const QString& parentTitle);
/// The confirmation's question with the item's name and size, both empty without an item.
QString trashConfirmationMessage(const std::optional<StorageLensSubitem>& item);
/// A segment's help: the title, ": " and the formatted total.
QString segmentHelp(const StorageLensCategory& category);
/// One item row: id, name, size text, folder or not, its icon, its size.
StorageLensItem itemRow(const StorageLensSubitem& item);
/// A category's card, open to its items or not.
StorageLensCard card(const StorageLensCategory& category, bool expanded);

} // namespace zelvix::StorageLensPresenter
