#pragma once

#include "ProcessInspector.h"

#include <QHash>
#include <QMutex>

namespace zelvix::platform {

/// Process facts set by a test, for checks that must not depend on real processes.
class FakeProcessInspector final : public ProcessInspector
{
public:
    struct Process
    {
        quint64 startTime = 0;
        FileIdentity executable;
        QByteArrayList environmentNames;
        pid_t tracer = 0;
        FileIdentity userNamespace{1, 1};
        FileIdentity pidNamespace{1, 2};
        FileIdentity rootDirectory{2, 2};
        bool dumpable = false;
        /// Empty when the mappings cannot be read.
        std::optional<QList<ExecutableMapping>> executableMappings = QList<ExecutableMapping>{};
    };

    /// Sets (or replaces) the facts of one process.
    void setProcess(pid_t pid, Process process);
    void removeProcess(pid_t pid);
    void setNow(quint64 now);
    void setOwnPid(pid_t pid);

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

private:
    std::optional<Process> find(pid_t pid);

    QMutex m_mutex;
    QHash<pid_t, Process> m_processes;
    quint64 m_now = 0;
    pid_t m_ownPid = 1;
};

} // namespace zelvix::platform
