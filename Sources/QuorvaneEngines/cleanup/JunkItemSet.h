#pragma once

#include "cleanup/DiskScanItem.h"

#include <cstdint>
#include <vector>

namespace zelvix {

/// Rules for a set of items in which one path may occur twice (two categories list it) or
/// inside another item (".cache" holds ".cache/pip"): each path is acted on and counted once.
/// Pure; any thread.
namespace JunkItemSet {

/// `items` without the repeats of an `id` already seen, in order.
std::vector<DiskScanItem> withoutRepeats(const std::vector<DiskScanItem>& items);

/// For each item, whether another item carries it: an earlier item with the same `id`, or
/// an item whose path holds it.
std::vector<bool> carriedByOthers(const std::vector<DiskScanItem>& items);
/// The same over items held elsewhere, without copying them.
std::vector<bool> carriedByOthers(const std::vector<const DiskScanItem*>& items);

/// True when `path` lies inside `ancestor` (not the same path).
bool isInside(const QString& path, const QString& ancestor);
bool isInside(const QByteArray& path, const QByteArray& ancestor);

/// The item's path bytes, cleaned as a path the application composed ("a//b/" is "a/b").
QByteArray cleanBytes(const DiskScanItem& item);

/// The items' sizes added up, each path once: carried items count nothing.
std::int64_t countedOnceBytes(const std::vector<DiskScanItem>& items);
std::int64_t countedOnceBytes(const std::vector<const DiskScanItem*>& items);

} // namespace JunkItemSet

} // namespace zelvix
