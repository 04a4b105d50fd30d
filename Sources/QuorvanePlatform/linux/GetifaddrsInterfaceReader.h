#pragma once

#include "HostPaths.h"
#include "NetworkInterfaceReader.h"

#include <mutex>

namespace zelvix::platform {

/// Interfaces from getifaddrs. The byte counters of a link entry are the 64-bit totals of
/// /sys/class/net/<name>/statistics, falling back to the 32-bit link statistics that
/// getifaddrs attaches when sysfs cannot be read. The counters alone come from one read of
/// /proc/net/dev (the same 64-bit totals) and the flags of one socket request per
/// interface, instead of the whole address list and two files per interface.
class GetifaddrsInterfaceReader final : public NetworkInterfaceReader
{
public:
    explicit GetifaddrsInterfaceReader(HostPaths paths = HostPaths());
    ~GetifaddrsInterfaceReader() override;
    std::optional<std::vector<InterfaceAddress>> addresses() override;
    std::optional<std::vector<LinkByteCounters>> linkCounters() override;

private:
    HostPaths m_paths;
    std::mutex m_socketLock;
    /// Kept open for the flag requests; -1 until the first.
    int m_socket = -1;
};

} // namespace zelvix::platform
