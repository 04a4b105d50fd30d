#pragma once

#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace zelvix::test {

/// The user id tests drop to when they run as root (nobody).
inline constexpr uid_t unprivilegedId = 65534;

/// Runs `body` in a forked child that first drops root to nobody (a child of a non-root run
/// keeps its user) and answers the child's exit status: `body`'s result, 100 when the drop
/// failed, -1 when the child did not exit normally. The child leaves with `_exit`, so no
/// test-framework state of the parent is touched twice.
inline int runUnprivileged(const std::function<int()>& body)
{
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        if (::geteuid() == 0 && (::setresgid(unprivilegedId, unprivilegedId, unprivilegedId) != 0 ||
                                 ::setresuid(unprivilegedId, unprivilegedId, unprivilegedId) != 0))
            ::_exit(100);
        ::_exit(body());
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace zelvix::test
