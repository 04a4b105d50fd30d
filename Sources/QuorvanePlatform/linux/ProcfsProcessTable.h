#pragma once

#include "HostPaths.h"
#include "ProcessTable.h"

#include <QByteArray>

#include <mutex>

namespace zelvix::platform {

/// The process table from /proc: /proc/<pid>/stat (state, parent, times, threads, nice,
/// resident pages, kernel-thread flag), the folder's owner, /proc/<pid>/status (RssAnon,
/// VmSwap; /proc/<pid>/statm's anonymous pages while nothing is in swap), /proc/<pid>/io
/// (read_bytes, write_bytes), /proc/<pid>/fd and /proc/<pid>/exe.
/// A 15-character name (the kernel's limit) is completed from the command line's first
/// word when that word extends it.
class ProcfsProcessTable final : public ProcessTable
{
public:
    explicit ProcfsProcessTable(HostPaths paths = HostPaths());

    std::optional<std::vector<ProcessStatRecord>> snapshot() override;
    std::optional<std::vector<ProcessStatRecord>> recentSnapshot(std::chrono::milliseconds maxAge) override;
    std::optional<std::size_t> recentCount(std::chrono::milliseconds maxAge) override;
    std::optional<ProcessStatRecord> process(qint32 pid) override;
    /// Reads only the stat file (no owner, age or command line).
    std::optional<qint32> parentPid(qint32 pid) override;
    std::optional<ProcessResourceUsage> resourceUsage(qint32 pid) override;
    std::optional<QString> executablePath(qint32 pid) override;
    /// /proc/<pid>/cmdline split at its NUL bytes.
    std::optional<QStringList> arguments(qint32 pid) override;
    /// The first word of /proc/<pid>/cmdline, read up to its NUL (a page unless it is longer).
    std::optional<QString> firstArgument(qint32 pid) override;
    std::optional<DescriptorCounts> descriptorCounts(qint32 pid,
                                                     int kindsUpTo = std::numeric_limits<int>::max()) override;
    /// The size of /proc/<pid>/fd, which Linux 6.2 and later make the number of open
    /// descriptors; absent on older kernels (size 0), for a process holding none, and on a
    /// fixture tree (a real folder's size).
    std::optional<int> descriptorTotal(qint32 pid) override;
    std::optional<int> priority(qint32 pid) override;
    std::uint64_t physicalMemoryBytes() override;

    /// Parses the text of /proc/<pid>/stat; absent when it is malformed.
    static std::optional<ProcessStatRecord> parseStat(const QByteArray& content, double ticksPerSecond,
                                                      std::uint64_t pageSize, double uptimeSeconds);

    /// The anonymous resident bytes from the text of /proc/<pid>/statm (resident minus
    /// shared pages); absent when it is malformed.
    /// The words of a NUL-separated list (a command line or an environment).
    static QStringList splitAtNul(const QByteArray& content);

    static std::optional<std::uint64_t> anonymousBytesFromStatm(const QByteArray& content,
                                                                std::uint64_t pageSize);
    /// The resident bytes from the text of /proc/<pid>/statm; absent when it is malformed.
    static std::optional<std::uint64_t> residentBytesFromStatm(const QByteArray& content,
                                                               std::uint64_t pageSize);

private:
    /// Whether any page is in swap now (always true for a fixture tree).
    bool swapInUse() const;
    std::optional<ProcessStatRecord> readProcess(int procFd, qint32 pid, double uptime);
    double uptimeSeconds(int procFd) const;

    std::mutex m_lastLock;
    std::optional<std::vector<ProcessStatRecord>> m_last;
    std::chrono::steady_clock::time_point m_lastAt;

    HostPaths m_paths;
    QByteArray m_procPath;
    double m_ticksPerSecond;
    std::uint64_t m_pageSize;
};

} // namespace zelvix::platform
