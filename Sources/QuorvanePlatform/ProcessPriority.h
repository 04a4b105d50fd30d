#pragma once

#include <QString>

#include <cstdint>

namespace zelvix::platform {

/// Changes one process's scheduling priority (its nice value), and only of the process
/// the user saw in a list. Any thread.
class ProcessPriority
{
public:
    virtual ~ProcessPriority() = default;
    /// Sets the nice value of `pid` when it still names the process that started at
    /// `expectedStartTime` under `expectedName` and belongs to this user; true on success.
    /// Raising priority (a lower value than the present one) needs privileges.
    virtual bool setNice(qint32 pid, std::uint64_t expectedStartTime, const QString& expectedName,
                         int nice) = 0;

    static ProcessPriority& system();
};

} // namespace zelvix::platform
