#include "actions/HungAppsBanner.h"

#include "texts/ByteSizes.h"

#include <limits>

namespace zelvix {

std::vector<ProcessInfoEntry>
HungAppsBanner::displayProcesses(const std::vector<ProcessInfoEntry>& unresponsiveProcesses,
                                 const QSet<qint32>& unresponsiveProcessIDs,
                                 const std::vector<ProcessInfoEntry>& topProcesses)
{
    if (!unresponsiveProcesses.empty())
        return unresponsiveProcesses;
    std::vector<ProcessInfoEntry> rows;
    for (const ProcessInfoEntry& entry : topProcesses) {
        if (unresponsiveProcessIDs.contains(entry.id))
            rows.push_back(entry);
    }
    return rows;
}

std::optional<QString> HungAppsBanner::detailLine(const ProcessInfoEntry& entry)
{
    if (!(entry.cpuPercent > 0) && entry.memoryBytes == 0)
        return std::nullopt;
    const auto bytes =
        std::int64_t(std::min<std::uint64_t>(entry.memoryBytes, std::numeric_limits<std::int64_t>::max()));
    return QStringLiteral("PID: %1 • RAM: %2")
        .arg(entry.id)
        .arg(ByteSizes::text(bytes, platform::ByteCountStyle::memory));
}

} // namespace zelvix
