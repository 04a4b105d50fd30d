#pragma once

#include "HostPaths.h"
#include "NetworkInterfaceReader.h"

namespace zelvix::platform {

/// Interfaces from getifaddrs. The byte counters of a link entry are the 64-bit totals of
/// /sys/class/net/<name>/statistics, falling back to the 32-bit link statistics that
/// getifaddrs attaches when sysfs cannot be read.
class GetifaddrsInterfaceReader final : public NetworkInterfaceReader
{
public:
    explicit GetifaddrsInterfaceReader(HostPaths paths = HostPaths());
    std::optional<std::vector<InterfaceAddress>> addresses() override;

private:
    HostPaths m_paths;
};

} // namespace zelvix::platform
