#pragma once

#include "cleanup/DeleteProgressThrottle.h"
#include "cleanup/DiskScanner.h"
#include "cleanup/JunkRemoval.h"

#include <functional>
#include <memory>

namespace zelvix {

/// What the disk scan model runs: the scan, the deletion and the clock of its progress
/// throttle. The host's work over a `DiskScanner` by default; tests pass slow or scripted
/// fakes. Called on worker threads, so the functions must be thread-safe.
struct DiskScanServices
{
    std::function<void(const DiskScanner::OnCategory&, const DiskScanner::ShouldStop&)> scan;
    std::function<DiskScanDeleteResult(const std::vector<DiskScanItem>&, const DiskScanner::ShouldStop&,
                                       const DiskScanner::OnProgress&)>
        deleteItems;
    std::function<DeleteProgressThrottle::Clock::time_point()> now = &DeleteProgressThrottle::Clock::now;
    /// What deletion will do with an item; unset: a Trash item is emptied for good, any
    /// other moves to the Trash.
    std::function<JunkRemoval::Fate(const DiskScanItem&)> fateOf;

    /// The scan and deletion of `scanner`, which the services keep alive.
    static DiskScanServices over(std::shared_ptr<const DiskScanner> scanner);
};

} // namespace zelvix
