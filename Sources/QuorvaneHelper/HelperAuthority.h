#pragma once

#include <QString>

#include <sys/types.h>

namespace zelvix {

/// The process a request comes from, as the system's authority names it: pid, start time
/// (clock ticks since boot, as /proc/<pid>/stat gives it, so a reused pid is not mistaken
/// for it), the user the kernel attached to the connection, and a process descriptor of
/// it that no reused pid can be mistaken for, where the daemon holds one.
struct AuthorizationSubject
{
    pid_t pid = 0;
    quint64 startTime = 0;
    uid_t uid = uid_t(-1);
    /// Lent for the check, owned by the connection; -1 when there is none.
    int pidfd = -1;

    bool operator==(const AuthorizationSubject&) const = default;
};

/// What the authority decided for one request.
enum class AuthorizationDecision {
    authorized,
    /// Refused, dismissed, or an action the authority does not know.
    notAuthorized,
    /// No authority answered; the daemon never acts without one.
    unavailable,
    /// The caller hung up while the check was pending; the check was withdrawn.
    callerGone,
};

/// Decides whether a caller may have one action carried out. The check may wait for a
/// person to type a password, so it runs on the connection's own thread and watches the
/// connection: when the caller goes away the check is withdrawn at once.
class HelperAuthority
{
public:
    virtual ~HelperAuthority() = default;

    /// Blocks the calling thread until a decision, or until `callerSocket` hangs up.
    virtual AuthorizationDecision check(const AuthorizationSubject& subject, const QString& actionId,
                                        int callerSocket) = 0;
};

} // namespace zelvix
