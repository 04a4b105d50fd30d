#pragma once

#include "menubar/StatusSampler.h"

namespace zelvix {

/// The status text's figures from the system collectors, so the processor load shares
/// the one stored tick sample every caller of the collectors uses. It reads only what the
/// two figures need (the memory counters, the processor ticks): it runs every few seconds
/// for as long as the application waits in the tray.
class SystemStatsStatusSampler final : public StatusSampler
{
public:
    std::optional<MemorySample> sampleMemory() override;
    std::optional<double> sampleCpuLoad() override;
};

} // namespace zelvix
