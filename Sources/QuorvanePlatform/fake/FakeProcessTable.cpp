#include "FakeProcessTable.h"

#include <QMutexLocker>

namespace zelvix::platform {

std::optional<std::vector<ProcessStatRecord>> FakeProcessTable::snapshot()
{
    QMutexLocker lock(&m_mutex);
    ++snapshots;
    return records;
}

std::optional<ProcessStatRecord> FakeProcessTable::process(qint32 pid)
{
    QMutexLocker lock(&m_mutex);
    if (!records)
        return std::nullopt;
    for (const ProcessStatRecord& r : *records)
        if (r.pid == pid)
            return r;
    return std::nullopt;
}

std::optional<ProcessResourceUsage> FakeProcessTable::resourceUsage(qint32 pid)
{
    QMutexLocker lock(&m_mutex);
    const auto it = usage.constFind(pid);
    return it == usage.constEnd() ? std::nullopt : std::optional<ProcessResourceUsage>(*it);
}

std::optional<QString> FakeProcessTable::executablePath(qint32 pid)
{
    QMutexLocker lock(&m_mutex);
    ++pathLookups;
    const auto it = paths.constFind(pid);
    return it == paths.constEnd() ? std::nullopt : std::optional<QString>(*it);
}

std::optional<QStringList> FakeProcessTable::arguments(qint32 pid)
{
    QMutexLocker lock(&m_mutex);
    const auto it = commandLines.constFind(pid);
    return it == commandLines.constEnd() ? std::nullopt : std::optional<QStringList>(*it);
}

std::optional<DescriptorCounts> FakeProcessTable::descriptorCounts(qint32 pid, int kindsUpTo)
{
    QMutexLocker lock(&m_mutex);
    ++descriptorListings;
    const auto it = descriptors.constFind(pid);
    if (it == descriptors.constEnd())
        return std::nullopt;
    if (it->total <= kindsUpTo)
        return *it;
    return DescriptorCounts{0, 0, it->total, false};
}

std::optional<int> FakeProcessTable::descriptorTotal(qint32 pid)
{
    QMutexLocker lock(&m_mutex);
    const auto it = descriptors.constFind(pid);
    if (!countsDescriptors || it == descriptors.constEnd())
        return std::nullopt;
    return it->total;
}

std::optional<int> FakeProcessTable::priority(qint32 pid)
{
    QMutexLocker lock(&m_mutex);
    const auto it = priorities.constFind(pid);
    return it == priorities.constEnd() ? std::nullopt : std::optional<int>(*it);
}

ProcessStatRecord FakeProcessTable::record(qint32 pid, const QString& name, qint32 parent,
                                           std::uint64_t residentBytes)
{
    ProcessStatRecord r;
    r.pid = pid;
    r.parentPid = parent;
    r.name = name;
    r.state = 'S';
    r.startTime = std::uint64_t(pid) * 10;
    r.elapsedSeconds = 100;
    r.residentBytes = residentBytes;
    return r;
}

} // namespace zelvix::platform
