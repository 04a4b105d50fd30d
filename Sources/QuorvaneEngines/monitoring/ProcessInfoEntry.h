#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

namespace zelvix {

/// One sampled process. `id`, `name`, `cpuPercent` and `memoryPercent` are fixed when the
/// entry is made; the process list's detail pass fills the rest. Identified by `id`.
struct ProcessInfoEntry
{
    qint32 id = 0;
    /// Last path component of the process's command.
    QString name;
    /// Processor use in percent (may exceed 100 on several cores).
    double cpuPercent = 0;
    /// Share of physical memory in percent.
    double memoryPercent = 0;
    /// Resident size; replaced by the physical footprint when that is known.
    std::uint64_t memoryBytes = 0;
    std::optional<std::uint64_t> physicalFootprintBytes;
    /// The resident set size as `ps -o rss` counts it (anonymous, file and shared pages in
    /// RAM); stays when `memoryBytes` becomes the footprint. Absent where no sample gave it.
    std::optional<std::uint64_t> residentBytes;
    std::uint64_t diskReadBytes = 0;
    std::uint64_t diskWriteBytes = 0;
    /// Accumulated processor time as the process-status tool prints it.
    QString cpuTime = QStringLiteral("0:00.00");
    int threadCount = 1;
    bool isPaused = false;
    /// Change of `memoryBytes` since this process's previous detail pass.
    std::int64_t memoryGrowthBytes = 0;
    bool isLeakSuspect = false;
    bool isZombie = false;
    /// Hung: a process of this user (never a kernel thread) that has stayed in
    /// uninterruptible wait across consecutive samples covering at least 10 s. A sample
    /// source sets it for a process in that wait now; the process list turns that into
    /// the judgement.
    bool isUnresponsive = false;
    qint32 parentPid = 0;
    /// Running at lowered priority.
    bool isEfficiencyMode = false;
    std::optional<QString> executablePath;
    /// Above this many descriptors a process (other than pid 1) shows as a descriptor leak
    /// suspect instead of its files and sockets, so those are not read for it (0).
    static constexpr int descriptorLeakCount = 350;
    int openFileCount = 0;
    int openSocketCount = 0;
    int totalFdCount = 0;
    qint32 nicePriority = 0;

    /// The kernel's start marker: with `id` it names this process and no later one that
    /// reuses the id (0 when unknown). Signals check it before they are sent.
    std::uint64_t startTime = 0;
    /// The owner's user id, when known.
    std::optional<std::uint32_t> ownerUid;
    bool isKernelThread = false;

    /// Whether the user may quit this process from a list: never pid 1 and below, the
    /// system's own processes, the desktop session's processes, the program itself,
    /// kernel threads or another user's processes.
    bool canTerminate() const;
    /// This machine's architecture (`MachineArchitecture`: "x86-64", "ARM64"): an x86-64
    /// processor may be AMD's and an ARM64 one need not be Apple's, so neither is named by
    /// maker. The desktop keeps no record of translated applications, so none is described
    /// as "Intel (Rosetta 2)".
    QString architectureDescription() const;
    /// The description for an architecture as Qt names it ("x86_64", "i386", "arm64").
    static QString architectureDescription(const QString& hostArchitecture);
    /// Whether the process may be softly reset, with the user's protected names.
    bool isSafeToSoftReset(const QStringList& userPatterns) const;
    /// The same with the question whether the parent runs from a terminal answered by
    /// `isTerminalChild`, so that a caller judging many entries walks up from each parent once.
    bool isSafeToSoftReset(const QStringList& userPatterns,
                           const std::function<bool(qint32 parentPid)>& isTerminalChild) const;
    /// The same with the names from the settings.
    bool isSafeToSoftReset() const;

    friend bool operator==(const ProcessInfoEntry&, const ProcessInfoEntry&) = default;
};

} // namespace zelvix
