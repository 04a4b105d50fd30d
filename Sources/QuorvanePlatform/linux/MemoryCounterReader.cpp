#include "MemoryCounterReader.h"

#include "linux/KernelText.h"
#include "linux/KeptKernelFile.h"

#include <limits>
#include <string_view>

namespace zelvix::platform {
namespace {

// "MemAvailable:   22569884 kB": the kernel states these counters in KiB.
std::optional<quint64> parseValue(std::string_view rest)
{
    const std::string_view number = KernelText::takeField(rest);
    const std::string_view unit = KernelText::takeField(rest);
    if (!KernelText::takeField(rest).empty())
        return std::nullopt;
    const auto value = KernelText::unsignedNumber(number);
    if (!value)
        return std::nullopt;
    if (unit.empty())
        return *value;
    if (unit != "kB" || *value > std::numeric_limits<quint64>::max() / 1024)
        return std::nullopt;
    return *value * 1024;
}

} // namespace

MemoryCounterReader::MemoryCounterReader(HostPaths paths)
    : m_meminfo(std::make_shared<const KeptKernelFile>(paths.map(QStringLiteral("/proc/meminfo"))))
{
}

std::optional<MemoryCounters> MemoryCounterReader::read() const
{
    const std::optional<QByteArray> content = m_meminfo->read();
    if (!content)
        return std::nullopt;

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
    KernelText::forEachLine(std::string_view(content->constData(), std::size_t(content->size())),
                            [&](std::string_view line) {
                                const std::size_t colon = line.find(':');
                                if (colon == 0 || colon == std::string_view::npos)
                                    return;
                                const std::string_view key = line.substr(0, colon);
                                const std::string_view rest = line.substr(colon + 1);
                                if (key == "MemTotal") {
                                    total = parseValue(rest);
                                    return;
                                }
                                if (key == "HugePages_Total") {
                                    hugePages = parseValue(rest);
                                    return;
                                }
                                if (key == "Hugepagesize") {
                                    hugePageSize = parseValue(rest);
                                    return;
                                }
                                for (const auto& [name, member] : fields) {
                                    if (key == name) {
                                        counters.*member = parseValue(rest);
                                        return;
                                    }
                                }
                            });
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
