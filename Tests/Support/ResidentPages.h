#pragma once

#include <cstdint>
#include <fstream>
#include <string>

namespace zelvix::test {

/// One of this process's memory figures in /proc/self/status, in kB; -1 when unreadable.
inline long residentKilobytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0)
            return std::stol(line.substr(field.size() + 1));
    }
    return -1;
}

/// This process's resident pages mapped from files (code, read-only data), in kB; -1 when
/// unreadable.
inline long residentFileKilobytes()
{
    return residentKilobytes("RssFile");
}

/// This process's resident heap and other memory of its own, in kB; -1 when unreadable.
inline long residentAnonymousKilobytes()
{
    return residentKilobytes("RssAnon");
}

/// The most memory this process has held resident so far (VmHWM), in kB; 0 when it cannot be
/// read. Compared before and after a call, it bounds what the call took.
inline std::uint64_t peakResidentKiB()
{
    const long kilobytes = residentKilobytes("VmHWM");
    return kilobytes < 0 ? 0 : std::uint64_t(kilobytes);
}

} // namespace zelvix::test
