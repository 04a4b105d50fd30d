#include "CleanupValues.h"
#include "LocalizedKey.h"

#include <QVariantList>

namespace zelvix::CleanupValues {

QVariantMap item(const DiskScanItem& item)
{
    return {
        {QStringLiteral("id"), item.id},
        {QStringLiteral("path"), item.path()},
        {QStringLiteral("sizeBytes"), qint64(item.sizeBytes)},
        {QStringLiteral("label"), item.label()},
        {QStringLiteral("isTrashItem"), item.isTrashItem},
    };
}

QVariantMap zone(const DiskHogZone& zone)
{
    QVariantList items;
    for (const DiskScanItem& one : zone.items)
        items.append(item(one));
    return {
        {QStringLiteral("id"), zone.id},
        {QStringLiteral("titleKey"), LocalizedKeys::rawValue(zone.titleKey)},
        {QStringLiteral("descKey"), LocalizedKeys::rawValue(zone.descKey)},
        {QStringLiteral("icon"), zone.icon},
        {QStringLiteral("tint"), zone.tint},
        {QStringLiteral("totalBytes"), qint64(zone.totalBytes)},
        {QStringLiteral("primaryPath"), zone.primaryPath ? QVariant(*zone.primaryPath) : QVariant::fromValue(nullptr)},
        {QStringLiteral("canThinSnapshots"), zone.canThinSnapshots},
        {QStringLiteral("canEmptyTrash"), zone.canEmptyTrash},
        {QStringLiteral("canCleanDirectly"), zone.canCleanDirectly},
        {QStringLiteral("items"), items},
    };
}

} // namespace zelvix::CleanupValues
