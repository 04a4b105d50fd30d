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

// Fields of one /proc/<pid>/maps line: "start-end perms offset dev inode   path".
struct MapsLine
{
    QByteArray range;
    QByteArray permissions;
    QByteArray inode;
    QByteArray path;
};

std::optional<MapsLine> splitMapsLine(const QByteArray& line)
{
    QByteArrayList tokens;
    qsizetype position = 0;
    const auto skipSpaces = [&] {
        while (position < line.size() && line[position] == ' ')
            ++position;
    };
    while (tokens.size() < 5) {
        skipSpaces();
        qsizetype end = line.indexOf(' ', position);
        if (end < 0)
            end = line.size();
        if (end == position)
            return std::nullopt;
        tokens.append(line.mid(position, end - position));
        position = end;
    }
    skipSpaces();
    return MapsLine{tokens[0], tokens[1], tokens[4], line.mid(position)};
}

// The name of a mapping in /proc/<pid>/map_files: its bounds in hexadecimal, without the
// zero padding /proc/<pid>/maps uses.
std::optional<QByteArray> mapFilesName(const QByteArray& range)
{
    const qsizetype dash = range.indexOf('-');
    bool startOk = false;
    bool endOk = false;
    const qulonglong start = range.left(dash).toULongLong(&startOk, 16);
    const qulonglong end = range.mid(dash + 1).toULongLong(&endOk, 16);
    if (dash <= 0 || !startOk || !endOk)
        return std::nullopt;
    return QByteArray::number(start, 16) + '-' + QByteArray::number(end, 16);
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

std::optional<bool> ProcfsProcessInspector::isDumpable(pid_t pid)
{
    struct stat st;
    if (::stat(procPath(pid, "maps").constData(), &st) < 0)
        return std::nullopt;
    return st.st_uid != 0;
}

std::optional<QList<ExecutableMapping>> ProcfsProcessInspector::executableMappings(pid_t pid)
{
    const auto maps = readProcFile(procPath(pid, "maps"));
    if (!maps)
        return std::nullopt;
    QList<ExecutableMapping> mappings;
    for (const QByteArray& line : maps->split('\n')) {
        if (line.isEmpty())
            continue;
        const auto fields = splitMapsLine(line);
        if (!fields || fields->permissions.size() < 3)
            return std::nullopt;
        // Inode 0 is memory of no file: anonymous, the stack, the vDSO.
        if (fields->permissions[2] != 'x' || fields->inode == "0")
            continue;
        const auto name = mapFilesName(fields->range);
        if (!name)
            return std::nullopt;
        // map_files leads to the mapped file itself, so neither a rename nor a file put in
        // its place since it was mapped changes what is checked.
        struct stat st;
        if (::stat(procPath(pid, "map_files/").append(*name).constData(), &st) < 0)
            return std::nullopt;
        mappings.append({fields->path, st.st_uid, st.st_mode});
    }
    return mappings;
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
