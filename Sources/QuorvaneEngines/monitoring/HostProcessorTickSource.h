#pragma once

#include "CpuTickReader.h"
#include "monitoring/ProcessorTickSource.h"

namespace zelvix {

/// Processor ticks from the host's counters, folded into the four states the processor
/// collector measures: user; nice; system with the time spent in hardware and software
/// interrupts and the time a hypervisor gave to others (busy, as the status text counts
/// it); idle with the time spent waiting for I/O.
class HostProcessorTickSource final : public ProcessorTickSource
{
public:
    explicit HostProcessorTickSource(platform::CpuTickReader reader = platform::CpuTickReader());
    std::optional<CPUSample> ticks() override;

    static CPUTicks fold(const platform::CpuTicks& ticks);

private:
    platform::CpuTickReader m_reader;
};

} // namespace zelvix
