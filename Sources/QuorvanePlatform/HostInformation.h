#pragma once

#include <QString>

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>

namespace zelvix::platform {

/// The processor's physical core split by kind. Either count is absent when the
/// machine does not say.
struct CoreTopologyCounts
{
    std::optional<int> performance;
    std::optional<int> efficiency;
};

/// Static and slowly changing facts about the host: processor name and layout, load
/// averages, process and thread counts, boot time. Every call reads afresh; any thread.
class HostInformation
{
public:
    virtual ~HostInformation() = default;

    /// The processor's marketing name, untrimmed; absent when the system gives none.
    virtual std::optional<QString> processorBrand() = 0;
    virtual CoreTopologyCounts coreTopology() = 0;
    /// Logical processors the operating system schedules on.
    virtual int logicalProcessorCount() = 0;
    /// The 1, 5 and 15 minute load averages; absent when fewer than three are available.
    virtual std::optional<std::array<double, 3>> loadAverages() = 0;
    /// Processes in the process table; absent or 0 and below when unknown.
    virtual std::optional<std::int64_t> processCount() = 0;
    /// Threads across the system; absent when unknown.
    virtual std::optional<std::int64_t> threadCount() = 0;
    /// When the system started, as wall-clock time; absent when unknown.
    virtual std::optional<std::chrono::system_clock::time_point> bootTime() = 0;

    /// This machine's facts.
    static HostInformation& system();
};

} // namespace zelvix::platform
