#include "DrmGraphicsAcceleratorReader.h"

#include "KernelFiles.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>

namespace zelvix::platform {

DrmGraphicsAcceleratorReader::DrmGraphicsAcceleratorReader(HostPaths paths) : m_paths(std::move(paths)) {}

GraphicsAcceleratorReader& GraphicsAcceleratorReader::system()
{
    static DrmGraphicsAcceleratorReader reader;
    return reader;
}

std::vector<std::optional<GraphicsAcceleratorFigures>> DrmGraphicsAcceleratorReader::performanceStatistics()
{
    std::vector<std::optional<GraphicsAcceleratorFigures>> result;
    QDir drm(m_paths.map(QStringLiteral("/sys/class/drm")));
    static const QRegularExpression cardName(QStringLiteral("^card[0-9]+$"));
    QStringList cards;
    for (const QString& name : drm.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System))
        if (cardName.match(name).hasMatch())
            cards.append(name);
    std::sort(cards.begin(), cards.end(),
              [](const QString& a, const QString& b) { return a.mid(4).toInt() < b.mid(4).toInt(); });

    for (const QString& card : cards) {
        const QString device = drm.filePath(card + QStringLiteral("/device/"));
        const auto busy = KernelFiles::readInteger(device + QStringLiteral("gpu_busy_percent"));
        const auto gttTotal = KernelFiles::readInteger(device + QStringLiteral("mem_info_gtt_total"));
        const auto gttUsed = KernelFiles::readInteger(device + QStringLiteral("mem_info_gtt_used"));
        if (!busy && !gttTotal && !gttUsed) {
            result.emplace_back(std::nullopt);
            continue;
        }
        GraphicsAcceleratorFigures figures;
        if (gttTotal && *gttTotal >= 0)
            figures.allocatedSystemMemoryBytes = std::uint64_t(*gttTotal);
        if (gttUsed && *gttUsed >= 0)
            figures.inUseSystemMemoryBytes = std::uint64_t(*gttUsed);
        if (busy)
            figures.deviceUtilizationPercent = double(*busy);
        result.emplace_back(figures);
    }
    return result;
}

} // namespace zelvix::platform
