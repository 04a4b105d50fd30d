#pragma once

namespace zelvix {

/// Bytes per second summed over all active non-loopback interfaces, built by
/// `SystemStats::networkThroughput()`.
struct NetworkThroughput
{
    double uploadBytesPerSecond = 0;
    double downloadBytesPerSecond = 0;

    friend bool operator==(const NetworkThroughput&, const NetworkThroughput&) = default;
};

} // namespace zelvix
