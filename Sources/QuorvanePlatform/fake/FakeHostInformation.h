#pragma once

#include "HostInformation.h"

namespace zelvix::platform {

/// Host facts set by a test.
class FakeHostInformation final : public HostInformation
{
public:
    std::optional<QString> brand;
    CoreTopologyCounts topology;
    int logicalProcessors = 1;
    std::optional<std::array<double, 3>> averages;
    std::optional<std::int64_t> processes;
    std::optional<std::int64_t> threads;
    std::optional<std::chrono::system_clock::time_point> boot;
    int brandReads = 0;

    std::optional<QString> processorBrand() override
    {
        ++brandReads;
        return brand;
    }
    CoreTopologyCounts coreTopology() override { return topology; }
    int logicalProcessorCount() override { return logicalProcessors; }
    std::optional<std::array<double, 3>> loadAverages() override { return averages; }
    std::optional<std::int64_t> processCount() override { return processes; }
    std::optional<std::int64_t> threadCount() override { return threads; }
    std::optional<std::chrono::system_clock::time_point> bootTime() override { return boot; }
};

} // namespace zelvix::platform
