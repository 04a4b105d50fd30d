#pragma once

#include <QString>

#include <cstdint>

namespace zelvix::platform {

/// Sends a signal to one process the user saw in a list, and to nothing else. Any thread.
class ProcessSignaller
{
public:
    enum class Outcome {
        /// The signal was delivered.
        sent,
        /// Never signalled: pid 1 or below, or a process of another user.
        refused,
        /// The process has ended, or its pid now belongs to another process.
        gone,
        /// The system refused the signal.
        failed,
    };

    virtual ~ProcessSignaller() = default;

    /// Delivers `signal` when `pid` still names the process that started at
    /// `expectedStartTime` (the process table's start marker) under `expectedName`.
    virtual Outcome send(qint32 pid, std::uint64_t expectedStartTime, const QString& expectedName,
                         int signal) = 0;

    static ProcessSignaller& system();
};

} // namespace zelvix::platform
