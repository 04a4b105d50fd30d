#include "LinuxMemoryCompressorReader.h"

#include "KernelFiles.h"
#include "MemoryCounterReader.h"

#include <QDir>

#include <unistd.h>

namespace zelvix::platform {

LinuxMemoryCompressorReader::LinuxMemoryCompressorReader(HostPaths paths, ZswapFigures zswap,
                                                         std::uint64_t pageSize)
    : m_paths(std::move(paths)), m_zswap(std::move(zswap)),
      m_pageSize(pageSize ? pageSize : std::uint64_t(::sysconf(_SC_PAGESIZE)))
{
    if (m_pageSize == 0)
        m_pageSize = 4096;
}

MemoryCompressorReader& MemoryCompressorReader::system()
{
    static LinuxMemoryCompressorReader reader(
        HostPaths(), []() -> std::optional<std::pair<std::uint64_t, std::uint64_t>> {
            const auto counters = MemoryCounterReader().read();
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

    QDir block(m_paths.map(QStringLiteral("/sys/block")));
    for (const QString& name :
         block.entryList({QStringLiteral("zram*")}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::System)) {
        const auto stat = KernelFiles::readLine(block.filePath(name + QStringLiteral("/mm_stat")));
        if (!stat)
            continue;
        const QStringList fields = stat->split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() < 3)
            continue;
        bool okOrig = false, okUsed = false;
        const quint64 orig = fields[0].toULongLong(&okOrig);
        const quint64 memUsed = fields[2].toULongLong(&okUsed);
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
    if (!any)
        return std::nullopt;
    return MemoryCompressorFigures{used, original / m_pageSize, m_pageSize};
}

} // namespace zelvix::platform
