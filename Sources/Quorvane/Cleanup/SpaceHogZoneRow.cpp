/*
 * Copies a zone into the plain value its card reads, resolving text keys to their names and
 * turning each item into a row.
 */
#include "SpaceHogZoneRow.h"

#include "cleanup/DiskHogZone.h"
#include "texts/LocalizedKey.h"

namespace zelvix {

SpaceHogZoneRow SpaceHogZoneRow::of(const DiskHogZone& zone)
{
    // Values are matched to members by position, so this order must follow the declaration in the
    // struct; swapping two of the flags would still compile. A missing primary path becomes an
    // empty string.
    SpaceHogZoneRow row{zone.id,
                        LocalizedKeys::rawValue(zone.titleKey),
                        LocalizedKeys::rawValue(zone.descKey),
                        zone.icon,
                        zone.tint,
                        qint64(zone.totalBytes),
                        zone.primaryPath.value_or(QString()),
                        zone.canThinSnapshots,
                        zone.canEmptyTrash,
                        zone.canCleanDirectly,
                        {}};
    for (const DiskScanItem& item : zone.items)
        row.items.append(CleanupItemRow::of(item));
    return row;
}

} // namespace zelvix
