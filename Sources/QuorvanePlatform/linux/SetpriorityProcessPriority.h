#pragma once

#include "ProcessPriority.h"
#include "ProcessTable.h"

namespace zelvix::platform {

/// setpriority(PRIO_PROCESS) after the process table confirmed the process: pid above 1,
/// the same start time and name, and this user's. A pid reused between the check and the
/// call would be missed, but both follow each other within microseconds; a nice value has
/// no pidfd form.
class SetpriorityProcessPriority final : public ProcessPriority
{
public:
    explicit SetpriorityProcessPriority(ProcessTable& table = ProcessTable::system());
    bool setNice(qint32 pid, std::uint64_t expectedStartTime, const QString& expectedName, int nice) override;

private:
    ProcessTable& m_table;
};

} // namespace zelvix::platform
