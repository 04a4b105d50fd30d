#pragma once

#include <cstdint>
#include <fstream>
#include <string>

namespace zelvix::test {

/// This process's resident pages mapped from files (code, read-only data), in kB, as the
/// kernel counts them; -1 when the count cannot be read.
inline long residentFileKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("RssFile:", 0) == 0)
            return std::stol(line.substr(8));
    }
    return -1;
}

/// The most memory this process has held resident so far (VmHWM), in kB; 0 when it cannot be
/// read. Compared before and after a call, it bounds what the call took.
inline std::uint64_t peakResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stoull(line.substr(6));
    }
    return 0;
}

} // namespace zelvix::test
