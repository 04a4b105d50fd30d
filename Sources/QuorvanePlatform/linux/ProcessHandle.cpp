#include "ProcessHandle.h"

#include <QFile>

#include <csignal>
#include <sys/syscall.h>
#include <unistd.h>

namespace zelvix::platform {

ProcessHandle::~ProcessHandle()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

ProcessHandle::ProcessHandle(ProcessHandle&& other) noexcept : m_descriptor(other.m_descriptor)
{
    other.m_descriptor = -1;
}

ProcessHandle& ProcessHandle::operator=(ProcessHandle&& other) noexcept
{
    if (this != &other) {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        m_descriptor = other.m_descriptor;
        other.m_descriptor = -1;
    }
    return *this;
}

ProcessHandle ProcessHandle::open(pid_t pid)
{
    ProcessHandle handle;
    if (pid > 0)
        handle.m_descriptor = int(::syscall(SYS_pidfd_open, pid, 0));
    return handle;
}

ProcessHandle ProcessHandle::adopt(int descriptor)
{
    ProcessHandle handle;
    handle.m_descriptor = descriptor;
    return handle;
}

pid_t ProcessHandle::pid() const
{
    if (m_descriptor < 0)
        return -1;
    QFile info(QStringLiteral("/proc/self/fdinfo/%1").arg(m_descriptor));
    if (!info.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> lines = info.readAll().split('\n');
    for (const QByteArray& line : lines) {
        if (line.startsWith("Pid:")) {
            bool ok = false;
            const int pid = line.mid(4).trimmed().toInt(&ok);
            return ok ? pid : -1;
        }
    }
    return -1;
}

bool ProcessHandle::isAlive() const
{
    if (m_descriptor < 0)
        return false;
    return ::syscall(SYS_pidfd_send_signal, m_descriptor, 0, nullptr, 0) == 0;
}

} // namespace zelvix::platform
