#pragma once

#include "cleanup/DiskHogZone.h"
#include "cleanup/DiskScanner.h"
#include "maintenance/MaintenanceEnvironment.h"

#include <cstdint>
#include <span>
#include <vector>

namespace zelvix {

/// What a zone clean-up achieved.
struct ZoneCleanResult
{
    std::int64_t freedBytes = 0;
    /// Items that went (to the Trash or removed).
    int removedCount = 0;
};

/// The measuring and cleaning behind the space-hog inspector, over one environment. Keeps
/// no state; every call blocks: run it on a worker.
class DiskHogScanner
{
public:
    explicit DiskHogScanner(MaintenanceEnvironment env = MaintenanceEnvironment::host());

    /// Measures the nine zones and returns those that pass their thresholds, largest first
    /// (equal sizes in building order). Reads only.
    std::vector<DiskHogZone> performDeepScan() const;
    /// The local snapshot lines the Time Machine tool lists; 0 when it cannot run.
    int countSnapshots() const;
    /// Disposes of the zone's items in order, Trash first (see `JunkRemoval`).
    ZoneCleanResult cleanZone(const DiskHogZone& zone) const;

    const MaintenanceEnvironment& environment() const { return m_env; }

private:
    /// Rows above 10,000,000 bytes become items; a row holding rows listed before it is
    /// sized without them, so no byte is counted twice.
    std::vector<DiskScanItem> measureTable(std::span<const KnownFolderRow> rows) const;

    MaintenanceEnvironment m_env;
    DiskScanner m_scanner;
};

} // namespace zelvix
