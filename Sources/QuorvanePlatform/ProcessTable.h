#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace zelvix::platform {

/// One process as the kernel's process table shows it.
struct ProcessStatRecord
{
    qint32 pid = 0;
    qint32 parentPid = 0;
    /// The command's short name (not a path).
    QString name;
    /// The kernel's state letter: R running, S sleeping, D uninterruptible wait, Z zombie,
    /// T stopped, t traced, I idle kernel thread, X dead.
    char state = '?';
    /// Processor time consumed so far (user + system), seconds.
    double cpuSeconds = 0;
    /// Seconds since the process started.
    double elapsedSeconds = 0;
    /// When the process started, in the kernel's own units; with `pid` it names one
    /// process for as long as the machine runs (a reused pid has another start time).
    std::uint64_t startTime = 0;
    std::uint64_t residentBytes = 0;
    int threadCount = 1;
    /// Nice value, -20 (favoured) to 19 (lowered priority).
    int nice = 0;
    /// Real user id of the owner; absent when unknown.
    std::optional<std::uint32_t> ownerUid;
    bool isKernelThread = false;
};

/// Per-process resource figures; a figure the caller may not read is absent.
struct ProcessResourceUsage
{
    /// Memory the process alone is charged for: its anonymous resident pages plus its swap.
    std::uint64_t physicalFootprintBytes = 0;
    std::optional<std::uint64_t> diskReadBytes;
    std::optional<std::uint64_t> diskWriteBytes;
    /// The resident size summed exactly, as `ps` shows it (the process table's own figure
    /// may lag it by the pages counted on each processor and not yet folded in).
    std::optional<std::uint64_t> residentBytes;
};

/// Open descriptors by kind: files (anything with a path), sockets, and all of them.
struct DescriptorCounts
{
    int files = 0;
    int sockets = 0;
    int total = 0;
    /// False when only `total` was counted (files and sockets then 0): the kinds were not
    /// asked for, or the process refuses its links to be read.
    bool kindsRead = true;

    friend bool operator==(const DescriptorCounts&, const DescriptorCounts&) = default;
};

/// The process table and per-process figures. Blocking; any thread. Processes of other
/// users answer only what the caller is allowed to read.
class ProcessTable
{
public:
    virtual ~ProcessTable() = default;

    /// Every process, in pid order; absent when the table cannot be read.
    virtual std::optional<std::vector<ProcessStatRecord>> snapshot() = 0;
    /// Every process as listed at most `maxAge` ago: the last snapshot while it is that
    /// young, else a new one. For a caller that follows another's reading of the table by
    /// moments and needs no fresher one. The default always lists anew.
    virtual std::optional<std::vector<ProcessStatRecord>> recentSnapshot(std::chrono::milliseconds maxAge);
    /// How many processes the last snapshot listed, while it is younger than `maxAge`;
    /// absent otherwise. The default knows none.
    virtual std::optional<std::size_t> recentCount(std::chrono::milliseconds maxAge);
    /// One process; absent when it does not exist (any more).
    virtual std::optional<ProcessStatRecord> process(qint32 pid) = 0;
    /// One process's parent, for walks up the tree that need nothing else; absent when the
    /// process does not exist (any more). The default asks `process`.
    virtual std::optional<qint32> parentPid(qint32 pid);
    virtual std::optional<ProcessResourceUsage> resourceUsage(qint32 pid) = 0;
    /// The executable's full path; absent when it cannot be read. A file removed since the
    /// process started ends in " (deleted)" (`ProcessExecutable` reads the mark).
    virtual std::optional<QString> executablePath(qint32 pid) = 0;
    /// The command line's words (argv); absent when they cannot be read (a kernel thread,
    /// another user's process on a hardened system, a process that has ended). The
    /// default knows none.
    virtual std::optional<QStringList> arguments(qint32 pid);
    /// The command line's first word (argv[0]) alone, for a caller reading every process
    /// that needs no other; absent as `arguments` is. The default asks `arguments`.
    virtual std::optional<QString> firstArgument(qint32 pid);
    /// Sorts the descriptors into kinds only while the process holds at most `kindsUpTo`
    /// (each costs a link read; counting them all costs one listing).
    virtual std::optional<DescriptorCounts> descriptorCounts(qint32 pid,
                                                             int kindsUpTo = std::numeric_limits<int>::max()) = 0;
    /// How many descriptors the process holds, where the system counts them without a
    /// listing (one call, however many it holds); absent otherwise, the caller then lists
    /// them with `descriptorCounts`. The default knows none.
    virtual std::optional<int> descriptorTotal(qint32 pid);
    /// The scheduling priority as getpriority(PRIO_PROCESS) reports it (the nice value).
    virtual std::optional<int> priority(qint32 pid) = 0;
    /// Installed physical memory, bytes.
    virtual std::uint64_t physicalMemoryBytes() = 0;

    static ProcessTable& system();
};

} // namespace zelvix::platform
