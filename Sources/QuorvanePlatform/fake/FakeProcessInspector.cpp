#include "FakeProcessInspector.h"

#include <QMutexLocker>

namespace zelvix::platform {

void FakeProcessInspector::setProcess(pid_t pid, Process process)
{
    QMutexLocker lock(&m_mutex);
    m_processes.insert(pid, std::move(process));
}

void FakeProcessInspector::removeProcess(pid_t pid)
{
    QMutexLocker lock(&m_mutex);
    m_processes.remove(pid);
}

void FakeProcessInspector::setNow(quint64 now)
{
    QMutexLocker lock(&m_mutex);
    m_now = now;
}

void FakeProcessInspector::setOwnPid(pid_t pid)
{
    QMutexLocker lock(&m_mutex);
    m_ownPid = pid;
}

std::optional<FakeProcessInspector::Process> FakeProcessInspector::find(pid_t pid)
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_processes.constFind(pid);
    if (it == m_processes.constEnd())
        return std::nullopt;
    return *it;
}

std::optional<quint64> FakeProcessInspector::startTime(pid_t pid)
{
    const auto p = find(pid);
    return p ? std::optional<quint64>(p->startTime) : std::nullopt;
}

quint64 FakeProcessInspector::now()
{
    QMutexLocker lock(&m_mutex);
    return m_now;
}

std::optional<FileIdentity> FakeProcessInspector::executable(pid_t pid)
{
    const auto p = find(pid);
    return p ? std::optional<FileIdentity>(p->executable) : std::nullopt;
}

std::optional<QByteArrayList> FakeProcessInspector::environmentNames(pid_t pid)
{
    const auto p = find(pid);
    return p ? std::optional<QByteArrayList>(p->environmentNames) : std::nullopt;
}

std::optional<pid_t> FakeProcessInspector::tracer(pid_t pid)
{
    const auto p = find(pid);
    return p ? std::optional<pid_t>(p->tracer) : std::nullopt;
}

std::optional<FileIdentity> FakeProcessInspector::namespaceOf(pid_t pid, Namespace kind)
{
    const auto p = find(pid);
    if (!p)
        return std::nullopt;
    return kind == Namespace::user ? p->userNamespace : p->pidNamespace;
}

std::optional<FileIdentity> FakeProcessInspector::rootDirectory(pid_t pid)
{
    const auto p = find(pid);
    return p ? std::optional<FileIdentity>(p->rootDirectory) : std::nullopt;
}

std::optional<bool> FakeProcessInspector::isDumpable(pid_t pid)
{
    const auto p = find(pid);
    return p ? std::optional<bool>(p->dumpable) : std::nullopt;
}

std::optional<QList<ExecutableMapping>> FakeProcessInspector::executableMappings(pid_t pid)
{
    const auto p = find(pid);
    return p ? p->executableMappings : std::nullopt;
}

pid_t FakeProcessInspector::ownPid()
{
    QMutexLocker lock(&m_mutex);
    return m_ownPid;
}

} // namespace zelvix::platform
