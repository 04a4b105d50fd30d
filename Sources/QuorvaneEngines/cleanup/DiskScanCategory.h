#pragma once

#include "cleanup/DiskScanItem.h"
#include "texts/LocalizedKey.h"

#include <QString>

#include <vector>

namespace zelvix {

/// One of the seventeen junk categories as the scan delivers it: never with an empty item
/// list (a category that found nothing is delivered as absent). Stores no totals. Plain
/// value; any thread.
struct DiskScanCategory
{
    /// "caches", "containerCaches", ..., "cloudCaches".
    QString id;
    LocalizedKey titleKey{};
    LocalizedKey subtitleKey{};
    /// A system symbol name.
    QString icon;
    /// In display order.
    std::vector<DiskScanItem> items;
    /// Selected on arrival, and counted in the window's junk estimate.
    bool selectedByDefault = false;

    bool operator==(const DiskScanCategory&) const = default;

    /// The sum of the items' sizes, as given.
    std::int64_t sizeBytes() const
    {
        std::int64_t total = 0;
        for (const DiskScanItem& item : items)
            total += item.sizeBytes;
        return total;
    }
};

} // namespace zelvix
