#pragma once

#include "ProcessSignaller.h"
#include "ProcessTable.h"

namespace zelvix::platform {

/// Signals through a pidfd: the descriptor is opened first and the process table checked
/// afterwards, so a pid reused in between fails the check instead of receiving the signal.
class PidfdProcessSignaller final : public ProcessSignaller
{
public:
    explicit PidfdProcessSignaller(ProcessTable& table = ProcessTable::system());
    Outcome send(qint32 pid, std::uint64_t expectedStartTime, const QString& expectedName,
                 int signal) override;

private:
    ProcessTable& m_table;
};

} // namespace zelvix::platform
