#include "ProcfsProcessInspector.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvix::platform {
namespace {

// An environment larger than this is refused rather than read whole.
constexpr qsizetype maximumProcFileSize = 4 * 1024 * 1024;

QByteArray procPath(pid_t pid, const char* leaf)
{
    return "/proc/" + QByteArray::number(pid) + '/' + leaf;
}

std::optional<QByteArray> readProcFile(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return std::nullopt;
    QByteArray content;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 || content.size() + n > maximumProcFileSize) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        content.append(buffer, n);
    }
    ::close(fd);
    return content;
}

std::optional<FileIdentity> statIdentity(const QByteArray& path)
{
    struct stat st;
    if (::stat(path.constData(), &st) < 0)
        return std::nullopt;
    return FileIdentity{st.st_dev, st.st_ino};
}

} // namespace

std::optional<quint64> ProcfsProcessInspector::startTime(pid_t pid)
{
    const auto stat = readProcFile(procPath(pid, "stat"));
    if (!stat)
        return std::nullopt;
    // The command name may hold spaces and parentheses; fields resume after the last ')'.
    const qsizetype close = stat->lastIndexOf(')');
    if (close < 0)
        return std::nullopt;
    const QList<QByteArray> fields = stat->mid(close + 2).split(' ');
    // Field 22 overall is the 20th after the name (state is field 3).
    if (fields.size() < 20)
        return std::nullopt;
    bool ok = false;
    const quint64 ticks = fields[19].toULongLong(&ok);
    return ok ? std::optional<quint64>(ticks) : std::nullopt;
}

quint64 ProcfsProcessInspector::now()
{
    timespec ts{};
    ::clock_gettime(CLOCK_BOOTTIME, &ts);
    const quint64 ticksPerSecond = quint64(::sysconf(_SC_CLK_TCK));
    return quint64(ts.tv_sec) * ticksPerSecond + quint64(ts.tv_nsec) * ticksPerSecond / 1000000000ull;
}

std::optional<FileIdentity> ProcfsProcessInspector::executable(pid_t pid)
{
    return statIdentity(procPath(pid, "exe"));
}

std::optional<QByteArrayList> ProcfsProcessInspector::environmentNames(pid_t pid)
{
    const auto environ = readProcFile(procPath(pid, "environ"));
    if (!environ)
        return std::nullopt;
    QByteArrayList names;
    for (const QByteArray& entry : environ->split('\0')) {
        if (entry.isEmpty())
            continue;
        const qsizetype equals = entry.indexOf('=');
        names.append(equals < 0 ? entry : entry.left(equals));
    }
    return names;
}

std::optional<pid_t> ProcfsProcessInspector::tracer(pid_t pid)
{
    const auto status = readProcFile(procPath(pid, "status"));
    if (!status)
        return std::nullopt;
    for (const QByteArray& line : status->split('\n')) {
        if (line.startsWith("TracerPid:")) {
            bool ok = false;
            const int tracer = line.mid(10).trimmed().toInt(&ok);
            return ok ? std::optional<pid_t>(tracer) : std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<FileIdentity> ProcfsProcessInspector::namespaceOf(pid_t pid, Namespace kind)
{
    return statIdentity(procPath(pid, kind == Namespace::user ? "ns/user" : "ns/pid"));
}

std::optional<FileIdentity> ProcfsProcessInspector::rootDirectory(pid_t pid)
{
    return statIdentity(procPath(pid, "root"));
}

pid_t ProcfsProcessInspector::ownPid()
{
    return ::getpid();
}

ProcessInspector& ProcessInspector::system()
{
    static ProcfsProcessInspector inspector;
    return inspector;
}

} // namespace zelvix::platform
