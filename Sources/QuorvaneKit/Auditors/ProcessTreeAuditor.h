#pragma once

#include "AuditorSupport.h"

#include "ProcessTreeNode.h"

#include "HostPaths.h"
#include "TemporaryPlaces.h"

#include <QList>
#include <QSet>
#include <QString>

#include <cstdint>

namespace zelvix {

namespace platform {
class ProcessSignaller;
class ProcessTable;
class ToolRunner;
} // namespace platform

/// Takes one snapshot of every process, links each to its parent and flags shells started
/// by browser, mail, chat, meeting or office applications, programs running from temporary
/// folders and broken signatures. Ends a listed process on request, never one that has
/// since taken its pid. No state; any thread; blocks while it reads.
class ProcessTreeAuditor
{
public:
    /// What the auditor reads and signals through; the pointed-to objects must outlive it.
    struct Environment
    {
        platform::HostPaths paths;
        platform::ToolRunner* runner = nullptr;
        /// The signature verdict of a file (normally the shared validator).
        SignatureLookup signatureOf;
        /// The kernel's process table; none means the process tool's listing.
        platform::ProcessTable* processes = nullptr;
        platform::ProcessSignaller* signaller = nullptr;
        /// Where a running program counts as dropped in a temporary folder.
        TemporaryPlaces temporaryPlaces = TemporaryPlaces::standard();

        /// This host: the kernel's table, the shared validator, pidfd signals.
        static Environment host();
    };

    /// One process as the listing gives it.
    struct RawProcessEntry
    {
        qint32 pid = 0;
        qint32 ppid = 0;
        QString name;
        QString path;
        double cpuUsage = 0;
        qint64 memoryKB = 0;
        std::uint64_t startTime = 0;
        /// The names the rules match (`name` alone for the process tool's listing).
        QStringList ruleNames;
        /// The program's file was removed and nothing has taken its place.
        bool executableGone = false;
        /// This application or its helper: never flagged.
        bool isOwn = false;
        /// Read from the kernel's table, so Linux's names of programs apply too.
        bool fromKernelTable = false;
    };

    static inline const QString processTool = QStringLiteral("/bin/ps");

    /// Lower-case names of applications that should never start a shell.
    static const QSet<QString>& untrustedParentsForShells();
    /// Lower-case names of shells, interpreters and download tools.
    static const QSet<QString>& shellExecutables();
    /// The same kinds of application as Linux names their programs.
    static const QSet<QString>& linuxUntrustedParents();
    /// Whether a lower-case name is a shell, interpreter or download tool; with
    /// `linuxNames` also Linux's own shell and interpreters ("dash", "node", and "python3"
    /// with its version, as Linux names the program: "python3.11").
    static bool isShellName(const QString& lowerName, bool linuxNames);
    /// Our own programs: never signalled from a process list.
    static const QStringList& protectedExecutableNames();

    static ProcessTreeAuditor& shared();

    ProcessTreeAuditor();
    explicit ProcessTreeAuditor(Environment environment);

    /// Every process, suspicious ones first, then by name (locale, case ignored).
    QList<ProcessTreeNode> auditProcessTree() const;

    /// Sends SIGKILL to the process `pid` that started at `startTime` (the node's values);
    /// true only when the signal was delivered. Refuses pids below 2, our own process and
    /// the helper daemon, and a pid that now names another process.
    bool terminateProcess(qint32 pid, std::uint64_t startTime) const;

    /// The entries of the process tool's "-axo pid,ppid,%cpu,rss,comm" listing.
    static QList<RawProcessEntry> parseProcessListing(const QString& text);

private:
    QList<RawProcessEntry> collectRunningProcesses() const;
    QList<RawProcessEntry> entriesFromProcessTable() const;

    Environment m_environment;
};

} // namespace zelvix
