/*
 * Answers the two status figures by asking the process-wide memory and processor collectors,
 * holding no state of its own; when a collector has no answer, the caller gets none either.
 */
#include "menubar/SystemStatsStatusSampler.h"

#include "monitoring/MemoryCollector.h"
#include "monitoring/ProcessorCollector.h"

namespace zelvix {

std::optional<StatusSampler::MemorySample> SystemStatsStatusSampler::sampleMemory()
{
    const auto memory = MemoryCollector::shared().availability();
    if (!memory)
        return std::nullopt;
    return MemorySample{memory->totalBytes, memory->availableBytes};
}

std::optional<double> SystemStatsStatusSampler::sampleCpuLoad()
{
    return ProcessorCollector::shared().load();
}

} // namespace zelvix
