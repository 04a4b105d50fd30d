#pragma once

#include <sys/types.h>

namespace zelvix::platform {

/// A handle on one process that stays bound to it even when its process id is later
/// reused (a pidfd on Linux). Owns its descriptor. Move-only.
class ProcessHandle
{
public:
    ProcessHandle() = default;
    ~ProcessHandle();
    ProcessHandle(ProcessHandle&& other) noexcept;
    ProcessHandle& operator=(ProcessHandle&& other) noexcept;
    ProcessHandle(const ProcessHandle&) = delete;
    ProcessHandle& operator=(const ProcessHandle&) = delete;

    /// Opens a handle on the process that has `pid` now; invalid when there is none.
    static ProcessHandle open(pid_t pid);
    /// Takes ownership of a process descriptor handed out by the kernel.
    static ProcessHandle adopt(int descriptor);

    bool isValid() const { return m_descriptor >= 0; }
    /// The descriptor itself, still owned by the handle (to lend it, for example to pass
    /// it to another process); -1 when invalid.
    int descriptor() const { return m_descriptor; }
    /// The process id the handle refers to; -1 when the process has been reaped or
    /// lives in another pid namespace.
    pid_t pid() const;
    /// True while the process exists (it has not exited).
    bool isAlive() const;

private:
    int m_descriptor = -1;
};

} // namespace zelvix::platform
