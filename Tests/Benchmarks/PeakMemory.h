#pragma once

// What a benchmark holds in memory, from the kernel's own accounting of this process.

#include <QByteArray>
#include <QFile>

#include <cstdint>
#include <cstring>

namespace zelvix::bench {

/// Kilobytes from a "Name:   123 kB" line of /proc/self/status ("VmRSS:", "VmHWM:").
inline std::int64_t statusKilobytes(const char* name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(name))
            return line.mid(qsizetype(std::strlen(name))).trimmed().split(' ').first().toLongLong();
    return -1;
}

/// Resets the peak resident size to the current one (writing 5 to clear_refs).
inline bool resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

} // namespace zelvix::bench
