#pragma once

#include <QString>

#include <cstdint>

namespace zelvix::platform {

/// One interface's received and sent byte totals since it appeared, with the flags that
/// decide whether its traffic counts as the machine's own.
struct LinkByteCounters
{
    QString interfaceName;
    bool isUp = false;
    bool isLoopback = false;
    std::uint64_t receivedBytes = 0;
    std::uint64_t sentBytes = 0;
};

} // namespace zelvix::platform
