#pragma once

#include "HelperAuthority.h"

#include <QByteArray>

#include <atomic>
#include <chrono>

namespace zelvix {

/// The system's own authority: polkit's CheckAuthorization on the system bus (the bus
/// `DBUS_SYSTEM_BUS_ADDRESS` names when it is set), for a `unix-process` subject (with the
/// caller's process descriptor where the running polkit takes one, see
/// `takesProcessDescriptor`; by pid, start time and uid otherwise), always
/// allowing polkit's agent to ask the user. Each check has a bus connection of its own,
/// so one caller waiting for a password holds up no other. An error from polkit (an
/// action it does not know, a subject it cannot find) is a refusal; no bus, no polkit or
/// no answer in time is `unavailable`. Either way a line goes to the daemon's log
/// (standard error, which the service manager keeps). Thread-safe.
class PolkitAuthority final : public HelperAuthority
{
public:
    /// Longer than the application waits, so that it is the application that gives up
    /// (and the check is withdrawn) while a person is still typing.
    static constexpr std::chrono::minutes checkTimeLimit{6};

    /// polkit names a process by a descriptor (the subject's "pidfd", a passed file
    /// descriptor) from this release on; older ones know pid and start time only, and the
    /// daemon asks the running polkit its version (`BackendVersion`) before each check.
    static constexpr int firstReleaseTakingProcessDescriptors = 124;
    static bool takesProcessDescriptor(const QByteArray& backendVersion);

    AuthorizationDecision check(const AuthorizationSubject& subject, const QString& actionId,
                                int callerSocket) override;

private:
    std::atomic<quint64> m_nextCancellation{1};
};

} // namespace zelvix
