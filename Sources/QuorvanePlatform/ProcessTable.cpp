#include "ProcessTable.h"

namespace zelvix::platform {

std::optional<std::vector<ProcessStatRecord>> ProcessTable::recentSnapshot(std::chrono::milliseconds)
{
    return snapshot();
}

std::optional<std::size_t> ProcessTable::recentCount(std::chrono::milliseconds)
{
    return std::nullopt;
}

std::optional<qint32> ProcessTable::parentPid(qint32 pid)
{
    const auto record = process(pid);
    return record ? std::optional<qint32>(record->parentPid) : std::nullopt;
}

std::optional<QStringList> ProcessTable::arguments(qint32)
{
    return std::nullopt;
}

std::optional<QString> ProcessTable::firstArgument(qint32 pid)
{
    const auto words = arguments(pid);
    return words ? std::optional<QString>(words->value(0)) : std::nullopt;
}

std::optional<int> ProcessTable::descriptorTotal(qint32)
{
    return std::nullopt;
}

} // namespace zelvix::platform
