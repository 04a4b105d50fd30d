#pragma once

#include "StatusSampler.h"

namespace zelvix {

/// The status text's figures from the system collectors, so the processor load shares
/// the one stored tick sample every caller of the collectors uses.
class SystemStatsStatusSampler final : public StatusSampler
{
public:
    std::optional<MemorySample> sampleMemory() override;
    std::optional<double> sampleCpuLoad() override;
};

} // namespace zelvix
