#include "SystemStatsStatusSampler.h"

#include "SystemStats.h"

namespace zelvix {

std::optional<StatusSampler::MemorySample> SystemStatsStatusSampler::sampleMemory()
{
    const auto memory = SystemStats::memory();
    if (!memory)
        return std::nullopt;
    return MemorySample{memory->totalBytes, memory->availableBytes};
}

std::optional<double> SystemStatsStatusSampler::sampleCpuLoad()
{
    const auto cpu = SystemStats::cpuLoad();
    if (!cpu)
        return std::nullopt;
    return cpu->load;
}

} // namespace zelvix
