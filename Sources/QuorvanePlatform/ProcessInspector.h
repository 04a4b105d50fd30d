#pragma once

#include "ExecutableMapping.h"
#include "FileIdentity.h"

#include <QByteArrayList>
#include <QList>

#include <sys/types.h>

#include <optional>

namespace zelvix::platform {

/// Facts about a running process, read from the kernel. Every answer is empty when the
/// process is gone or the fact cannot be read. Thread-safe.
class ProcessInspector
{
public:
    enum class Namespace { user, pid };

    virtual ~ProcessInspector() = default;

    /// When the process started, in clock ticks since boot.
    virtual std::optional<quint64> startTime(pid_t pid) = 0;
    /// Now, in the same unit as `startTime`.
    virtual quint64 now() = 0;
    /// The file the process is executing.
    virtual std::optional<FileIdentity> executable(pid_t pid) = 0;
    /// The names of the environment the process was started with.
    virtual std::optional<QByteArrayList> environmentNames(pid_t pid) = 0;
    /// The process tracing it (0 when none).
    virtual std::optional<pid_t> tracer(pid_t pid) = 0;
    virtual std::optional<FileIdentity> namespaceOf(pid_t pid, Namespace kind) = 0;
    /// The process's root directory.
    virtual std::optional<FileIdentity> rootDirectory(pid_t pid) = 0;
    /// Whether another process of its user may read and write its memory (the kernel's
    /// dumpable flag). The kernel shows it in the owner of the process's own files: its
    /// user while dumpable, root once not. So a process of root always reads as not
    /// dumpable; only processes holding root's privileges can reach it either way.
    virtual std::optional<bool> isDumpable(pid_t pid) = 0;
    /// Every file-backed mapping with execute permission, each with the mapped file's
    /// owner and mode. Memory that belongs to no file (a JIT's code, the vDSO) is not
    /// listed. Reading the mapped files takes root.
    virtual std::optional<QList<ExecutableMapping>> executableMappings(pid_t pid) = 0;
    /// This process's own id.
    virtual pid_t ownPid() = 0;

    static ProcessInspector& system();
};

} // namespace zelvix::platform
