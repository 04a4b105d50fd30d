#pragma once

#include "monitoring/ProcessMemoryCategory.h"
#include "monitoring/ProcessMemorySnapshot.h"

#include <vector>

namespace zelvix {

/// One category's share of memory. Identified by the category's label.
struct CategorizedMemoryUsage
{
    ProcessMemoryCategory category = ProcessMemoryCategory::userApps;
    /// Sum of its processes' memory, bytes.
    std::uint64_t totalBytes = 0;
    int processCount = 0;
    /// At most 5, largest first.
    std::vector<ProcessMemorySnapshot> topProcesses;

    QString id() const { return ProcessMemoryCategories::rawValue(category); }

    friend bool operator==(const CategorizedMemoryUsage&, const CategorizedMemoryUsage&) = default;
};

} // namespace zelvix
