#pragma once

#include "HostInformation.h"
#include "HostPaths.h"
#include "ProcessTable.h"

#include <QSet>

namespace zelvix::platform {

/// Host facts from /proc/cpuinfo, /proc/loadavg, /proc/uptime, the /proc process
/// folders and the hybrid-core lists under /sys/devices (Intel's cpu_core/cpu_atom).
class LinuxHostInformation final : public HostInformation
{
public:
    /// `table`, when given, is this machine's process table: a listing it took moments ago
    /// gives the process count.
    explicit LinuxHostInformation(HostPaths paths = HostPaths(), ProcessTable* table = nullptr);

    std::optional<QString> processorBrand() override;
    CoreTopologyCounts coreTopology() override;
    int logicalProcessorCount() override;
    std::optional<std::array<double, 3>> loadAverages() override;
    std::optional<std::int64_t> processCount() override;
    std::optional<std::int64_t> threadCount() override;
    std::optional<std::chrono::system_clock::time_point> bootTime() override;

    /// "0-3,8,10-11" as the set of processor numbers; empty for anything unreadable.
    static QSet<int> parseProcessorList(const QString& list);

private:
    std::optional<int> physicalCoresOf(const QString& listPath);

    HostPaths m_paths;
    ProcessTable* m_table;
};

} // namespace zelvix::platform
