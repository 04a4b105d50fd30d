#pragma once

#include "DiskHogZone.h"
#include "DiskScanItem.h"

#include <QVariantMap>

namespace zelvix {

/// The maps QML reads for the cleanup records (field names as keys, absent values null).
namespace CleanupValues {

/// { id, path, sizeBytes, label, isTrashItem }.
QVariantMap item(const DiskScanItem& item);
/// { id, titleKey, descKey (key case names), icon, tint, totalBytes, primaryPath,
/// canThinSnapshots, canEmptyTrash, canCleanDirectly, items }.
QVariantMap zone(const DiskHogZone& zone);

} // namespace CleanupValues

} // namespace zelvix
