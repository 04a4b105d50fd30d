#include "StoppedChild.h"

#include "ProcessTable.h"

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace zelvix {

StoppedChild::StoppedChild()
{
    char sleep[] = "/bin/sleep";
    char seconds[] = "600";
    char* argv[] = {sleep, seconds, nullptr};
    if (posix_spawn(&m_pid, sleep, nullptr, nullptr, argv, environ) != 0)
        m_pid = -1;
}

StoppedChild::~StoppedChild()
{
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
}

void StoppedChild::stop()
{
    if (m_pid > 0)
        ::kill(m_pid, SIGSTOP);
}

QVariantMap StoppedChild::row() const
{
    if (m_pid <= 0)
        return {};
    platform::ProcessTable& table = platform::ProcessTable::system();
    const auto record = table.process(m_pid);
    if (!record || (record->state != 'T' && record->state != 't'))
        return {};
    const double total = double(table.physicalMemoryBytes());
    return {
        {QStringLiteral("id"), record->pid},
        {QStringLiteral("name"), record->name},
        {QStringLiteral("cpuPercent"), 0.0},
        {QStringLiteral("memoryPercent"), total > 0 ? double(record->residentBytes) / total * 100.0 : 0.0},
        {QStringLiteral("memoryBytes"), qulonglong(record->residentBytes)},
    };
}

} // namespace zelvix
