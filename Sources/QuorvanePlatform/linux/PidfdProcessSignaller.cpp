/*
 * Sends a signal to a process only if its start time and name still match what the caller saw and
 * it is not known to belong to another user.
 */
#include "PidfdProcessSignaller.h"

#include <cerrno>
#include <csignal>
#include <sys/syscall.h>
#include <unistd.h>

namespace zelvix::platform {

PidfdProcessSignaller::PidfdProcessSignaller(ProcessTable& table) : m_table(table) {}

ProcessSignaller& ProcessSignaller::system()
{
    static PidfdProcessSignaller signaller;
    return signaller;
}

ProcessSignaller::Outcome PidfdProcessSignaller::send(qint32 pid, std::uint64_t expectedStartTime,
                                                      const QString& expectedName, int signal)
{
    // 1 is the init process, and lower numbers do not name a single process.
    if (pid <= 1)
        return Outcome::refused;
    const int pidfd = int(::syscall(SYS_pidfd_open, pid, 0));
    if (pidfd < 0)
        return errno == ESRCH ? Outcome::gone : Outcome::failed;
    // Each outcome falls through to the one `close` below. An unknown owner does not refuse the
    // signal here; the kernel's own permission check then decides.
    Outcome outcome = Outcome::sent;
    const auto current = m_table.process(pid);
    if (!current || current->startTime != expectedStartTime || current->name != expectedName)
        outcome = Outcome::gone;
    else if (current->ownerUid && *current->ownerUid != ::getuid())
        outcome = Outcome::refused;
    else if (::syscall(SYS_pidfd_send_signal, pidfd, signal, nullptr, 0) != 0)
        outcome = errno == ESRCH ? Outcome::gone : Outcome::failed;
    ::close(pidfd);
    return outcome;
}

} // namespace zelvix::platform
