#pragma once

#include "ProcessTable.h"

#include <QHash>
#include <QMutex>

namespace zelvix::platform {

/// A process table set by a test. Per-process figures missing from the maps read as
/// absent, as for a process that has ended.
class FakeProcessTable final : public ProcessTable
{
public:
    std::optional<std::vector<ProcessStatRecord>> records = std::vector<ProcessStatRecord>{};
    QHash<qint32, ProcessResourceUsage> usage;
    QHash<qint32, QString> paths;
    QHash<qint32, QStringList> commandLines;
    QHash<qint32, DescriptorCounts> descriptors;
    QHash<qint32, int> priorities;
    std::uint64_t memory = 16ull << 30;
    int snapshots = 0;
    int pathLookups = 0;
    int descriptorListings = 0;
    /// Whether `descriptorTotal` answers (with the total of `descriptors`), as on a
    /// system that counts a process's descriptors without a listing.
    bool countsDescriptors = false;

    std::optional<std::vector<ProcessStatRecord>> snapshot() override;
    std::optional<ProcessStatRecord> process(qint32 pid) override;
    std::optional<ProcessResourceUsage> resourceUsage(qint32 pid) override;
    std::optional<QString> executablePath(qint32 pid) override;
    std::optional<QStringList> arguments(qint32 pid) override;
    std::optional<DescriptorCounts> descriptorCounts(qint32 pid,
                                                     int kindsUpTo = std::numeric_limits<int>::max()) override;
    std::optional<int> descriptorTotal(qint32 pid) override;
    std::optional<int> priority(qint32 pid) override;
    std::uint64_t physicalMemoryBytes() override { return memory; }

    /// A process record with the figures a test usually sets.
    static ProcessStatRecord record(qint32 pid, const QString& name, qint32 parent = 1,
                                    std::uint64_t residentBytes = 0);

private:
    QMutex m_mutex;
};

} // namespace zelvix::platform
