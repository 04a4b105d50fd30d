#pragma once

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

} // namespace zelvix::test
