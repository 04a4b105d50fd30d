#pragma once

#include "ProcessInspector.h"

namespace zelvix::platform {

/// Reads process facts from /proc.
class ProcfsProcessInspector final : public ProcessInspector
{
public:
    std::optional<quint64> startTime(pid_t pid) override;
    quint64 now() override;
    std::optional<FileIdentity> executable(pid_t pid) override;
    std::optional<QByteArrayList> environmentNames(pid_t pid) override;
    std::optional<pid_t> tracer(pid_t pid) override;
    std::optional<FileIdentity> namespaceOf(pid_t pid, Namespace kind) override;
    std::optional<FileIdentity> rootDirectory(pid_t pid) override;
    std::optional<bool> isDumpable(pid_t pid) override;
    std::optional<QList<ExecutableMapping>> executableMappings(pid_t pid) override;
    pid_t ownPid() override;
};

} // namespace zelvix::platform
