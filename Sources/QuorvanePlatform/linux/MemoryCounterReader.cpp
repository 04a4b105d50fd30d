#include "MemoryCounterReader.h"

#include <QFile>

#include <limits>

namespace zelvix::platform {
namespace {

// "MemAvailable:   22569884 kB": the kernel states these counters in KiB.
std::optional<quint64> parseValue(const QByteArray& rest)
{
    const QList<QByteArray> parts = rest.simplified().split(' ');
    if (parts.isEmpty() || parts.size() > 2)
        return std::nullopt;
    bool ok = false;
    const quint64 value = parts[0].toULongLong(&ok);
    if (!ok)
        return std::nullopt;
    if (parts.size() == 1)
        return value;
    if (parts[1] != "kB" || value > std::numeric_limits<quint64>::max() / 1024)
        return std::nullopt;
    return value * 1024;
}

} // namespace

MemoryCounterReader::MemoryCounterReader(HostPaths paths) : m_paths(std::move(paths)) {}

std::optional<MemoryCounters> MemoryCounterReader::read() const
{
    QFile file(m_paths.map(QStringLiteral("/proc/meminfo")));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray content = file.readAll();

    MemoryCounters counters;
    std::optional<quint64> total;
    const std::pair<const char*, std::optional<quint64> MemoryCounters::*> fields[] = {
        {"MemAvailable", &MemoryCounters::availableBytes},
        {"MemFree", &MemoryCounters::freeBytes},
        {"Active", &MemoryCounters::activeBytes},
        {"Inactive", &MemoryCounters::inactiveBytes},
        {"Unevictable", &MemoryCounters::unevictableBytes},
        {"Cached", &MemoryCounters::cachedBytes},
        {"SwapTotal", &MemoryCounters::swapTotalBytes},
        {"SwapFree", &MemoryCounters::swapFreeBytes},
        {"Active(file)", &MemoryCounters::activeFileBytes},
        {"Inactive(file)", &MemoryCounters::inactiveFileBytes},
        {"AnonPages", &MemoryCounters::anonymousBytes},
        {"Zswap", &MemoryCounters::zswapBytes},
        {"Zswapped", &MemoryCounters::zswappedBytes},
        {"Active(anon)", &MemoryCounters::activeAnonymousBytes},
        {"Inactive(anon)", &MemoryCounters::inactiveAnonymousBytes},
        {"SReclaimable", &MemoryCounters::slabReclaimableBytes},
        {"SUnreclaim", &MemoryCounters::slabUnreclaimableBytes},
        {"KernelStack", &MemoryCounters::kernelStackBytes},
        {"PageTables", &MemoryCounters::pageTableBytes},
        {"SecPageTables", &MemoryCounters::secondaryPageTableBytes},
        {"Mapped", &MemoryCounters::mappedBytes},
        {"Dirty", &MemoryCounters::dirtyBytes},
        {"Writeback", &MemoryCounters::writebackBytes},
        {"Shmem", &MemoryCounters::sharedMemoryBytes},
        {"Hugetlb", &MemoryCounters::hugePagePoolBytes},
    };
    std::optional<quint64> hugePages;
    std::optional<quint64> hugePageSize;
    for (const QByteArray& line : content.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray key = line.left(colon);
        const QByteArray rest = line.mid(colon + 1);
        if (key == "MemTotal") {
            total = parseValue(rest);
            continue;
        }
        if (key == "HugePages_Total") {
            hugePages = parseValue(rest);
            continue;
        }
        if (key == "Hugepagesize") {
            hugePageSize = parseValue(rest);
            continue;
        }
        for (const auto& [name, member] : fields) {
            if (key == name) {
                counters.*member = parseValue(rest);
                break;
            }
        }
    }
    if (!total)
        return std::nullopt;
    counters.totalBytes = *total;
    // Kernels before 4.16 list no "Hugetlb": the pool is then its default-size pages.
    if (!counters.hugePagePoolBytes && hugePages && hugePageSize &&
        (*hugePageSize == 0 || *hugePages <= std::numeric_limits<quint64>::max() / *hugePageSize))
        counters.hugePagePoolBytes = *hugePages * *hugePageSize;
    return counters;
}

} // namespace zelvix::platform
