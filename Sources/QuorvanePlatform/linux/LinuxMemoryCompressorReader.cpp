/*
 * Adds up what zram devices and zswap hold into one figure: the memory the compressed data takes,
 * and the size of the original data in pages. Both sources are optional, and the result is absent
 * only when neither gives numbers.
 */
#include "LinuxMemoryCompressorReader.h"

#include "KernelFiles.h"
#include "MemoryCounterReader.h"

#include <QFile>

#include <cstring>
#include <vector>

#include <dirent.h>
#include <unistd.h>

namespace zelvix::platform {

// A page size of 0 asks the system for its own.
LinuxMemoryCompressorReader::LinuxMemoryCompressorReader(HostPaths paths, ZswapFigures zswap,
                                                         std::uint64_t pageSize)
    : m_paths(std::move(paths)), m_zswap(std::move(zswap)),
      m_pageSize(pageSize ? pageSize : std::uint64_t(::sysconf(_SC_PAGESIZE)))
{
    // `compressor()` divides by this value, so it must not stay zero.
    if (m_pageSize == 0)
        m_pageSize = 4096;
}

MemoryCompressorReader& MemoryCompressorReader::system()
{
    static LinuxMemoryCompressorReader reader(
        // One reader for the run, so its descriptor is opened once.
        HostPaths(), [meminfo = MemoryCounterReader()]() -> std::optional<std::pair<std::uint64_t, std::uint64_t>> {
            const auto counters = meminfo.read();
            // Both counters are needed, as one alone would unbalance the two totals.
            if (!counters || !counters->zswapBytes || !counters->zswappedBytes)
                return std::nullopt;
            return std::make_pair(std::uint64_t(*counters->zswapBytes),
                                  std::uint64_t(*counters->zswappedBytes));
        });
    return reader;
}

std::optional<MemoryCompressorFigures> LinuxMemoryCompressorReader::compressor()
{
    std::uint64_t used = 0;
    std::uint64_t original = 0;
    bool any = false;

    // Read on every memory sample: the folder is read as it comes, without the sorted,
    // decoded and examined listing a QDir would build; a name that is no device has no
    // mm_stat to read.
    const QString block = m_paths.map(QStringLiteral("/sys/block"));
    std::vector<QString> devices;
    if (DIR* folder = ::opendir(QFile::encodeName(block).constData())) {
        while (const dirent* entry = ::readdir(folder)) {
            if (std::strncmp(entry->d_name, "zram", 4) == 0)
                devices.push_back(QFile::decodeName(entry->d_name));
        }
        ::closedir(folder);
    }
    for (const QString& name : devices) {
        const auto stat = KernelFiles::readLine(block + QLatin1Char('/') + name + QStringLiteral("/mm_stat"));
        if (!stat)
            continue;
        const QStringList fields = stat->split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() < 3)
            continue;
        bool okOrig = false, okUsed = false;
        const quint64 orig = fields[0].toULongLong(&okOrig);
        // The third mm_stat field is the memory zram really uses, allocator overhead included; the
        // second is only the compressed data.
        const quint64 memUsed = fields[2].toULongLong(&okUsed);
        // The device is skipped whole, so both sums cover the same devices.
        if (!okOrig || !okUsed)
            continue;
        original += orig;
        used += memUsed;
        any = true;
    }
    if (m_zswap) {
        if (const auto z = m_zswap()) {
            used += z->first;
            original += z->second;
            any = true;
        }
    }
    // Tells an idle device, whose zeros are a valid answer, from having no compressor.
    if (!any)
        return std::nullopt;
    // The division rounds down: 10000 bytes in 4096-byte pages give 2.
    return MemoryCompressorFigures{used, original / m_pageSize, m_pageSize};
}

} // namespace zelvix::platform
