#pragma once

#include <fstream>
#include <string>

namespace zelvix::test {

/// This process's resident pages mapped from files (code, read-only data), in kB, as the
/// kernel counts them; -1 when the count cannot be read.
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

inline long residentFileKilobytes()
{
    return residentKilobytes("RssFile");
}

/// This process's resident heap and other memory of its own, in kB; -1 when unreadable.
inline long residentAnonymousKilobytes()
{
    return residentKilobytes("RssAnon");
}

} // namespace zelvix::test
