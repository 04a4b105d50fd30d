#pragma once

#include "RemovalCandidate.h"
#include "TrashService.h"

#include <vector>

namespace zelvix {

/// What a smart care scan listed for removal, as it was then; the care run removes exactly
/// these, each only while unchanged, and nothing the scan did not list. Plain value; any
/// thread.
struct SmartCarePlan
{
    /// The entries of the user's cache folders.
    std::vector<platform::RemovalCandidate> caches;
    /// The old crash reports.
    std::vector<platform::RemovalCandidate> crashReports;
    /// What the Trash held.
    std::vector<platform::TrashEntry> trash;

    bool operator==(const SmartCarePlan&) const = default;
};

} // namespace zelvix
