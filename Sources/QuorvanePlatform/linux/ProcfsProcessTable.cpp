#include "ProcfsProcessTable.h"

#include "KernelFiles.h"
#include "ParallelEach.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysinfo.h>
#include <unistd.h>
#include <utility>

namespace zelvix::platform {

namespace {

constexpr unsigned long kernelThreadFlag = 0x00200000; // PF_KTHREAD
constexpr int kernelNameLimit = 15;
/// Stat files per thread of a snapshot and descriptor links per thread of one process's
/// listing: the refresh was quickest with these shares (measured against larger ones on a
/// 15-core machine, idle and under load).
constexpr std::size_t processesPerThread = 20;
constexpr std::size_t descriptorsPerThread = 32;

template <typename T> bool number(std::string_view text, T& out)
{
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

} // namespace

ProcfsProcessTable::ProcfsProcessTable(HostPaths paths)
    : m_paths(std::move(paths)), m_procPath(QFile::encodeName(m_paths.map(QStringLiteral("/proc")))),
      m_ticksPerSecond(double(::sysconf(_SC_CLK_TCK))), m_pageSize(std::uint64_t(::sysconf(_SC_PAGESIZE)))
{
    if (m_ticksPerSecond <= 0)
        m_ticksPerSecond = 100;
    if (m_pageSize == 0)
        m_pageSize = 4096;
}

ProcessTable& ProcessTable::system()
{
    static ProcfsProcessTable table;
    return table;
}

std::optional<ProcessStatRecord> ProcfsProcessTable::parseStat(const QByteArray& content,
                                                               double ticksPerSecond, std::uint64_t pageSize,
                                                               double uptimeSeconds)
{
    const std::string_view all(content.constData(), std::size_t(content.size()));
    const std::size_t open = all.find('(');
    const std::size_t close = all.rfind(')');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open)
        return std::nullopt;
    ProcessStatRecord r;
    if (!number(all.substr(0, open > 0 ? open - 1 : 0), r.pid))
        return std::nullopt;
    r.name = QString::fromUtf8(all.data() + open + 1, qsizetype(close - open - 1));

    // Fields after the name, counted from the state.
    std::string_view rest = all.substr(close + 1);
    std::string_view f[22];
    int count = 0;
    std::size_t pos = 0;
    while (count < 22) {
        while (pos < rest.size() && (rest[pos] == ' ' || rest[pos] == '\n'))
            ++pos;
        if (pos >= rest.size())
            break;
        std::size_t end = rest.find_first_of(" \n", pos);
        if (end == std::string_view::npos)
            end = rest.size();
        f[count++] = rest.substr(pos, end - pos);
        pos = end;
    }
    if (count < 22 || f[0].size() != 1)
        return std::nullopt;
    r.state = f[0][0];
    unsigned long flags = 0;
    unsigned long long utime = 0, stime = 0, start = 0, rss = 0;
    long nice = 0, threads = 0;
    if (!number(f[1], r.parentPid) || !number(f[6], flags) || !number(f[11], utime) ||
        !number(f[12], stime) || !number(f[16], nice) || !number(f[17], threads) || !number(f[19], start))
        return std::nullopt;
    long long rssPages = 0;
    if (number(f[21], rssPages) && rssPages > 0)
        rss = static_cast<unsigned long long>(rssPages);
    r.cpuSeconds = double(utime + stime) / ticksPerSecond;
    r.startTime = start;
    r.elapsedSeconds = std::max(0.0, uptimeSeconds - double(start) / ticksPerSecond);
    r.residentBytes = rss * pageSize;
    r.threadCount = int(std::max(1L, threads));
    r.nice = int(nice);
    r.isKernelThread = (flags & kernelThreadFlag) != 0 || r.pid == 2 || r.parentPid == 2;
    return r;
}

double ProcfsProcessTable::uptimeSeconds(int procFd) const
{
    char buffer[128];
    const ssize_t n = KernelFiles::readAt(procFd, "uptime", buffer, sizeof buffer);
    double seconds = 0;
    if (n > 0)
        std::from_chars(buffer, buffer + n, seconds); // the first figure, up to its space
    return seconds;
}

std::optional<ProcessStatRecord> ProcfsProcessTable::readProcess(int procFd, qint32 pid, double uptime)
{
    char path[64];
    char buffer[1024];
    std::snprintf(path, sizeof path, "%d/stat", pid);
    std::optional<std::uint32_t> owner;
    const ssize_t n = KernelFiles::readAt(procFd, path, buffer, sizeof buffer, &owner);
    if (n <= 0)
        return std::nullopt;
    auto record =
        parseStat(QByteArray::fromRawData(buffer, qsizetype(n)), m_ticksPerSecond, m_pageSize, uptime);
    if (!record)
        return std::nullopt;
    record->ownerUid = owner;

    if (record->name.size() == kernelNameLimit && !record->isKernelThread) {
        std::snprintf(path, sizeof path, "%d/cmdline", pid);
        const ssize_t m = KernelFiles::readAt(procFd, path, buffer, sizeof buffer - 1);
        if (m > 0) {
            buffer[m] = '\0';
            std::string_view first(buffer); // up to the first NUL
            if (const std::size_t space = first.find(' '); space != std::string_view::npos)
                first = first.substr(0, space);
            if (const std::size_t slash = first.rfind('/'); slash != std::string_view::npos)
                first = first.substr(slash + 1);
            const QString full = QString::fromUtf8(first.data(), qsizetype(first.size()));
            if (full.size() > kernelNameLimit && full.startsWith(record->name))
                record->name = full;
        }
    }
    return record;
}

std::optional<std::vector<ProcessStatRecord>> ProcfsProcessTable::snapshot()
{
    const int procFd = ::open(m_procPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (procFd < 0)
        return std::nullopt;
    const int listFd = ::dup(procFd);
    DIR* dir = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
    if (!dir) {
        if (listFd >= 0)
            ::close(listFd);
        ::close(procFd);
        return std::nullopt;
    }
    std::vector<qint32> pids;
    while (dirent* entry = ::readdir(dir)) {
        qint32 pid = 0;
        if (number(std::string_view(entry->d_name), pid) && pid > 0)
            pids.push_back(pid);
    }
    ::closedir(dir);
    std::sort(pids.begin(), pids.end());

    const double uptime = uptimeSeconds(procFd);
    // Each process's stat file costs the kernel a path walk and a rendering of its own, and
    // the files are independent, so they are read side by side.
    std::vector<std::optional<ProcessStatRecord>> read(pids.size());
    ParallelEach::run(
        pids.size(), [&](std::size_t i) { read[i] = readProcess(procFd, pids[i], uptime); }, {},
        ParallelEach::threadsFor(pids.size(), processesPerThread));
    ::close(procFd);
    std::vector<ProcessStatRecord> records;
    records.reserve(pids.size());
    for (std::optional<ProcessStatRecord>& record : read)
        if (record)
            records.push_back(std::move(*record));
    const std::lock_guard lock(m_lastLock);
    m_last = records;
    m_lastAt = std::chrono::steady_clock::now();
    return records;
}

std::optional<std::vector<ProcessStatRecord>> ProcfsProcessTable::recentSnapshot(std::chrono::milliseconds maxAge)
{
    {
        const std::lock_guard lock(m_lastLock);
        if (m_last && std::chrono::steady_clock::now() - m_lastAt < maxAge)
            return m_last;
    }
    return snapshot();
}

std::optional<std::size_t> ProcfsProcessTable::recentCount(std::chrono::milliseconds maxAge)
{
    const std::lock_guard lock(m_lastLock);
    if (m_last && std::chrono::steady_clock::now() - m_lastAt < maxAge)
        return m_last->size();
    return std::nullopt;
}

std::optional<ProcessStatRecord> ProcfsProcessTable::process(qint32 pid)
{
    if (pid <= 0)
        return std::nullopt;
    const int procFd = ::open(m_procPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (procFd < 0)
        return std::nullopt;
    auto record = readProcess(procFd, pid, uptimeSeconds(procFd));
    ::close(procFd);
    return record;
}

std::optional<qint32> ProcfsProcessTable::parentPid(qint32 pid)
{
    if (pid <= 0)
        return std::nullopt;
    const QByteArray path = m_procPath + '/' + QByteArray::number(pid) + "/stat";
    char buffer[1024];
    const ssize_t n = KernelFiles::readAt(AT_FDCWD, path.constData(), buffer, sizeof buffer);
    if (n <= 0)
        return std::nullopt;
    const auto record =
        parseStat(QByteArray::fromRawData(buffer, qsizetype(n)), m_ticksPerSecond, m_pageSize, 0.0);
    return record ? std::optional<qint32>(record->parentPid) : std::nullopt;
}

namespace {

/// The resident and shared pages of a statm text (its second and third figures).
std::optional<std::pair<std::uint64_t, std::uint64_t>> residentAndSharedPages(const QByteArray& content)
{
    const std::string_view all(content.constData(), std::size_t(content.size()));
    std::string_view fields[3];
    std::size_t pos = 0;
    for (std::string_view& field : fields) {
        while (pos < all.size() && all[pos] == ' ')
            ++pos;
        const std::size_t end = std::min(all.find_first_of(" \n", pos), all.size());
        field = all.substr(pos, end - pos);
        pos = end;
    }
    std::uint64_t resident = 0, shared = 0;
    if (!number(fields[1], resident) || !number(fields[2], shared))
        return std::nullopt;
    return std::pair(resident, shared);
}

} // namespace

std::optional<std::uint64_t> ProcfsProcessTable::anonymousBytesFromStatm(const QByteArray& content,
                                                                         std::uint64_t pageSize)
{
    const auto pages = residentAndSharedPages(content);
    if (!pages)
        return std::nullopt;
    const auto [resident, shared] = *pages;
    return (resident > shared ? resident - shared : 0) * pageSize;
}

std::optional<std::uint64_t> ProcfsProcessTable::residentBytesFromStatm(const QByteArray& content,
                                                                        std::uint64_t pageSize)
{
    const auto pages = residentAndSharedPages(content);
    return pages ? std::optional<std::uint64_t>(pages->first * pageSize) : std::nullopt;
}

bool ProcfsProcessTable::swapInUse() const
{
    if (m_procPath != "/proc")
        return true; // a fixture tree says nothing about swap; read its status files
    struct sysinfo info
    {
    };
    return ::sysinfo(&info) != 0 || info.totalswap != info.freeswap;
}

std::optional<ProcessResourceUsage> ProcfsProcessTable::resourceUsage(qint32 pid)
{
    if (pid <= 0)
        return std::nullopt;
    const int procFd = ::open(m_procPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (procFd < 0)
        return std::nullopt;
    char path[64];
    char buffer[8192];
    ProcessResourceUsage usage;
    if (swapInUse()) {
        std::snprintf(path, sizeof path, "%d/status", pid);
        const ssize_t n = KernelFiles::readAt(procFd, path, buffer, sizeof buffer);
        if (n < 0) {
            ::close(procFd);
            return std::nullopt;
        }
        const QByteArray status = QByteArray::fromRawData(buffer, qsizetype(n));
        usage.physicalFootprintBytes = (KernelFiles::keyedValue(status, "RssAnon").value_or(0) +
                                        KernelFiles::keyedValue(status, "VmSwap").value_or(0)) *
                                       1024;
        if (const auto resident = KernelFiles::keyedValue(status, "VmRSS"))
            usage.residentBytes = *resident * 1024;
    } else {
        // With nothing in swap no process has pages there, and statm's resident minus
        // shared pages (the anonymous ones, RssAnon) costs the kernel a fraction of status.
        std::snprintf(path, sizeof path, "%d/statm", pid);
        const ssize_t n = KernelFiles::readAt(procFd, path, buffer, sizeof buffer);
        if (n < 0) {
            ::close(procFd);
            return std::nullopt;
        }
        const QByteArray statm = QByteArray::fromRawData(buffer, qsizetype(n));
        usage.physicalFootprintBytes = anonymousBytesFromStatm(statm, m_pageSize).value_or(0);
        usage.residentBytes = residentBytesFromStatm(statm, m_pageSize);
    }
    std::snprintf(path, sizeof path, "%d/io", pid);
    const ssize_t m = KernelFiles::readAt(procFd, path, buffer, sizeof buffer);
    ::close(procFd);
    if (m >= 0) {
        const QByteArray io = QByteArray::fromRawData(buffer, qsizetype(m));
        usage.diskReadBytes = KernelFiles::keyedValue(io, "read_bytes");
        usage.diskWriteBytes = KernelFiles::keyedValue(io, "write_bytes");
    }
    return usage;
}

std::optional<QString> ProcfsProcessTable::executablePath(qint32 pid)
{
    if (pid <= 0)
        return std::nullopt;
    const QByteArray link = m_procPath + '/' + QByteArray::number(pid) + "/exe";
    char target[4096];
    const ssize_t n = ::readlink(link.constData(), target, sizeof target);
    if (n < 1 || n >= ssize_t(sizeof target))
        return std::nullopt;
    return QFile::decodeName(QByteArray(target, qsizetype(n)));
}

std::optional<QStringList> ProcfsProcessTable::arguments(qint32 pid)
{
    if (pid <= 0)
        return std::nullopt;
    const QByteArray file = m_procPath + '/' + QByteArray::number(pid) + "/cmdline";
    const auto content = KernelFiles::read(file.constData());
    // A kernel thread's command line is empty: it has no words to give.
    if (!content || content->isEmpty())
        return std::nullopt;
    return splitAtNul(*content);
}

std::optional<QString> ProcfsProcessTable::firstArgument(qint32 pid)
{
    if (pid <= 0)
        return std::nullopt;
    const QByteArray file = m_procPath + '/' + QByteArray::number(pid) + "/cmdline";
    char buffer[4096];
    const ssize_t n = KernelFiles::readAt(AT_FDCWD, file.constData(), buffer, sizeof buffer);
    if (n <= 0)
        return std::nullopt;
    const auto* end = static_cast<const char*>(std::memchr(buffer, '\0', std::size_t(n)));
    if (!end && n == ssize_t(sizeof buffer))
        return arguments(pid).value_or(QStringList()).value(0); // a first word longer than a page
    return QFile::decodeName(QByteArray(buffer, end ? qsizetype(end - buffer) : qsizetype(n)));
}

QStringList ProcfsProcessTable::splitAtNul(const QByteArray& content)
{
    QStringList words;
    QByteArray bytes = content;
    if (bytes.endsWith('\0'))
        bytes.chop(1);
    for (const QByteArray& word : bytes.split('\0'))
        words.append(QFile::decodeName(word));
    return words;
}

std::optional<DescriptorCounts> ProcfsProcessTable::descriptorCounts(qint32 pid, int kindsUpTo)
{
    if (pid <= 0)
        return std::nullopt;
    const QByteArray folder = m_procPath + '/' + QByteArray::number(pid) + "/fd";
    const int dirFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return std::nullopt;
    DIR* dir = ::fdopendir(dirFd);
    if (!dir) {
        ::close(dirFd);
        return std::nullopt;
    }
    // The descriptor this listing reads through is not one the program holds.
    const bool own = pid == qint32(::getpid()) && m_procPath == "/proc";
    std::vector<int> descriptors;
    while (dirent* entry = ::readdir(dir)) {
        int fd = 0;
        if (number(std::string_view(entry->d_name), fd) && !(own && fd == dirFd))
            descriptors.push_back(fd);
    }
    std::vector<char> kinds(descriptors.size(), 0);
    // 0 when the link could not be read, so the descriptor is neither a file nor a socket.
    const auto classify = [&](std::size_t i) {
        char name[16];
        std::snprintf(name, sizeof name, "%d", descriptors[i]);
        char target[32];
        const ssize_t n = ::readlinkat(dirFd, name, target, sizeof target);
        if (n >= 8 && std::memcmp(target, "socket:[", 8) == 0)
            kinds[i] = 's';
        else if (n >= 1 && target[0] == '/')
            kinds[i] = 'f';
        return n >= 0 || (errno != EACCES && errno != EPERM);
    };
    // The right to read a process's links is the same for all of them (a process in another
    // container, or one we may not trace, lists its descriptors but refuses every link), so
    // one refusal settles the rest. Each link costs the kernel a lookup and a path; a process
    // holding thousands (a browser, a language server) is the slowest row of a refresh, so
    // its links are read side by side. Most hold a few dozen, which one thread reads sooner
    // than it wakes another.
    const bool asked = descriptors.size() <= std::size_t(std::max(kindsUpTo, 0));
    const bool readable = asked && (descriptors.empty() || classify(0));
    if (readable && descriptors.size() > 1)
        ParallelEach::run(
            descriptors.size() - 1, [&](std::size_t i) { classify(i + 1); }, {},
            ParallelEach::threadsFor(descriptors.size() - 1, descriptorsPerThread));
    ::closedir(dir);
    DescriptorCounts counts;
    counts.total = int(descriptors.size());
    counts.kindsRead = readable;
    counts.sockets = int(std::count(kinds.begin(), kinds.end(), 's'));
    counts.files = int(std::count(kinds.begin(), kinds.end(), 'f'));
    return counts;
}

std::optional<int> ProcfsProcessTable::descriptorTotal(qint32 pid)
{
    if (pid <= 0 || m_procPath != "/proc")
        return std::nullopt;
    char path[48];
    std::snprintf(path, sizeof path, "/proc/%d/fd", pid);
    struct stat info
    {
    };
    if (::stat(path, &info) != 0 || info.st_size <= 0 || info.st_size > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(info.st_size);
}

std::optional<int> ProcfsProcessTable::priority(qint32 pid)
{
    if (pid <= 0)
        return std::nullopt;
    if (m_procPath == "/proc") {
        // The live table asks the kernel directly: one call instead of rendering the stat file.
        errno = 0;
        const int value = ::getpriority(PRIO_PROCESS, id_t(pid));
        if (value == -1 && errno != 0)
            return std::nullopt;
        return value;
    }
    const int procFd = ::open(m_procPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (procFd < 0)
        return std::nullopt;
    const auto record = readProcess(procFd, pid, 0.0); // the age is not needed here
    ::close(procFd);
    if (!record)
        return std::nullopt;
    return record->nice;
}

std::uint64_t ProcfsProcessTable::physicalMemoryBytes()
{
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    return pages > 0 ? std::uint64_t(pages) * m_pageSize : 0;
}

} // namespace zelvix::platform
