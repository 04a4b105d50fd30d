/*
 * Reads the host's tick counters and folds the totals and each core by the same rule, so both stay
 * comparable.
 */
#include "monitoring/HostProcessorTickSource.h"

namespace zelvix {

HostProcessorTickSource::HostProcessorTickSource(platform::CpuTickReader reader) : m_reader(std::move(reader))
{
}

CPUTicks HostProcessorTickSource::fold(const platform::CpuTicks& t)
{
    // System 10, irq 1, softirq 2 and steal 3 become 16; idle 50 and iowait 5 become 55.
    return CPUTicks{t.user, t.system + t.irq + t.softirq + t.steal, t.idle + t.iowait, t.nice};
}

std::optional<CPUSample> HostProcessorTickSource::ticks()
{
    const auto sample = m_reader.read();
    if (!sample)
        return std::nullopt;
    CPUSample result;
    result.totals = fold(sample->totals);
    result.perCore.reserve(sample->perCore.size());
    for (const platform::CpuTicks& core : sample->perCore)
        result.perCore.push_back(fold(core));
    return result;
}

} // namespace zelvix
