#pragma once

#include "monitoring/CPUSample.h"

#include <optional>

namespace zelvix {

/// Reads the processor tick counters (the sample's `date` is left for the caller).
/// Any thread.
class ProcessorTickSource
{
public:
    virtual ~ProcessorTickSource() = default;
    /// Absent when the counters cannot be read.
    virtual std::optional<CPUSample> ticks() = 0;
};

} // namespace zelvix
