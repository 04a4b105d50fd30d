#pragma once

#include "cleanup/DiskScanItem.h"
#include "texts/LocalizedKey.h"
#include "design/Tint.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace zelvix {

/// One measured space-hog zone with what it offers. Plain value; any thread.
struct DiskHogZone
{
    /// "installers", "web", "containers", "dev", "media", "backups", "appLeftovers",
    /// "snapshots" or "trash".
    QString id;
    LocalizedKey titleKey{};
    LocalizedKey descKey{};
    /// A system symbol name.
    QString icon;
    /// Its badge's platform colour.
    Tint tint = Tint::accent;
    /// The bytes the zone is counted for.
    std::int64_t totalBytes = 0;
    /// The folder the reveal button shows; absent for the snapshots zone.
    std::optional<QString> primaryPath;
    bool canThinSnapshots = false;
    bool canEmptyTrash = false;
    bool canCleanDirectly = false;
    /// In the order found; empty for the snapshots and Trash zones.
    std::vector<DiskScanItem> items;

    bool operator==(const DiskHogZone&) const = default;
};

} // namespace zelvix
