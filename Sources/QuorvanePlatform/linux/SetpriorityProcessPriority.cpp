#include "SetpriorityProcessPriority.h"

#include <sys/resource.h>
#include <unistd.h>

namespace zelvix::platform {

SetpriorityProcessPriority::SetpriorityProcessPriority(ProcessTable& table) : m_table(table) {}

ProcessPriority& ProcessPriority::system()
{
    static SetpriorityProcessPriority priority;
    return priority;
}

bool SetpriorityProcessPriority::setNice(qint32 pid, std::uint64_t expectedStartTime,
                                         const QString& expectedName, int nice)
{
    if (pid <= 1)
        return false;
    const auto current = m_table.process(pid);
    if (!current || current->startTime != expectedStartTime || current->name != expectedName)
        return false;
    if (current->ownerUid && *current->ownerUid != ::getuid())
        return false;
    return ::setpriority(PRIO_PROCESS, id_t(pid), nice) == 0;
}

} // namespace zelvix::platform
