#pragma once

#include <QString>
#include <QStringList>

#include <sys/types.h>

namespace zelvix::test {

/// A child process started with posix_spawn; ended (SIGKILL) and reaped when this goes
/// unless the test reaped it.
class ChildProcess
{
public:
    explicit ChildProcess(const QStringList& argv, const QStringList& environment = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return m_pid; }
    /// Waits for the end; the raw wait status, or -1.
    int wait();
    /// True while it has not ended (a zombie has ended).
    bool isRunning() const;

private:
    pid_t m_pid = -1;
    bool m_reaped = false;
};

/// The kernel's state letter of a process ('?' when unreadable).
char processState(pid_t pid);
/// True once every thread of the process has stopped.
bool isFullyStopped(pid_t pid);

} // namespace zelvix::test
