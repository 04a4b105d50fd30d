#pragma once

#include "AuditorSupport.h"

#include "CodeSigningReport.h"
#include "HostPaths.h"
#include "NetworkConnectionItem.h"
#include "OwnProcesses.h"
#include "TemporaryPlaces.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace zelvix {

namespace platform {
class InternetSocketTable;
struct InternetSocket;
class ProcessTable;
class ToolRunner;
} // namespace platform

/// Lists the open internet sockets of every process (the kernel's socket table, else the
/// open-files tool) and judges each:
/// the owning program and its signature, signs of compromise (a shell holding a socket, a
/// program in a temporary folder, a known command-and-control port, a broken signature) and
/// a firewall-style verdict. No state; any thread; blocks while tools run.
class NetworkProcessMonitor
{
public:
    /// What the monitor reads through; the pointed-to objects must outlive it.
    struct Environment
    {
        platform::ToolRunner* runner = nullptr;
        /// The signature verdict of a file (normally the shared validator).
        SignatureLookup signatureOf;
        /// Where a process's executable path comes from; none means the process tool.
        platform::ProcessTable* processes = nullptr;
        /// The open-files tool; Debian keeps it in /usr/bin.
        QString openFilesTool = QStringLiteral("/usr/sbin/lsof");
        /// Where a removed program's path is looked up to tell a replaced file from a gone one.
        platform::HostPaths paths;
        /// Where a program holding a socket counts as dropped in a temporary folder.
        TemporaryPlaces temporaryPlaces = TemporaryPlaces::standard();
        /// The kernel's socket table; none, or a table the kernel refuses, means the open-files tool.
        platform::InternetSocketTable* sockets = nullptr;

        /// This host: the kernel's socket and process tables, Debian's lsof where the first refuses.
        static Environment host();
    };

    static inline const QString processTool = QStringLiteral("/bin/ps");

    static const QSet<QString>& suspiciousShellBinaries();
    static const QSet<qint64>& suspiciousPorts();
    static const QSet<QString>& trustedAppleDaemons();

    static NetworkProcessMonitor& shared();

    NetworkProcessMonitor();
    explicit NetworkProcessMonitor(Environment environment);

    /// Every distinct socket, suspicious ones first, then by process name.
    QList<NetworkConnectionItem> inspectActiveSockets() const;

    /// The firewall verdict. `pathKnown` is false when the path was only guessed from the
    /// process name: such a path never earns the trusted-daemon verdict.
    static NetworkFirewallVerdict evaluateFirewallVerdict(const QString& processName, const QString& execPath,
                                                          const CodeSigningReport& codeReport,
                                                          bool isSuspicious, bool pathKnown = true);

    /// Host and port of one endpoint text, split at its last colon (port 0 when none or
    /// not a number).
    static std::pair<QString, qint64> parseHostAndPort(const QString& endpoint);

    /// What the rules need of one process, found once per call.
    struct ProcessFacts
    {
        /// The executable path as shown (with the kernel's deletion mark).
        QString path;
        /// The path came from the system, not guessed from the name.
        bool pathKnown = false;
        /// Further names the shell rule matches beside the listed command name.
        QStringList ruleNames;
        /// The program's file was removed and nothing has taken its place.
        bool executableGone = false;
        /// This application or its helper: never flagged.
        bool isOwn = false;
        /// The program's signature verdict (where a removed program's path now leads).
        CodeSigningReport report;
        /// What the process alone earns, for the command name `judgedName`: the reasons
        /// before a socket's own (a shell, a temporary folder) and after them (a removed
        /// program, a broken signature), and the verdict of a socket with no reason at all.
        QString judgedName;
        QList<GuardSentence> leadingReasons;
        QList<GuardSentence> trailingReasons;
        NetworkFirewallVerdict calmVerdict = NetworkFirewallVerdict::untrustedAlert;
    };
    struct CallCaches
    {
        QHash<qint32, ProcessFacts> pidPathCache;
        /// Read once per call, on the first process whose program is known.
        std::optional<OwnProcesses> ownProcesses;
        QHash<QString, CodeSigningReport> pathSignCache;
    };
    /// One line of the open-files listing; absent for a header or unusable line.
    std::optional<NetworkConnectionItem> parseLsofLine(const QString& line, CallCaches& caches) const;
    /// The endpoints and state of one row of the kernel's table, not yet judged.
    static NetworkConnectionItem itemOf(const platform::InternetSocket& socket);
    /// The item with its program, signature, reasons, verdict and id.
    NetworkConnectionItem judged(NetworkConnectionItem item, CallCaches& caches) const;

private:
    QStringList runLsofQuery() const;
    std::optional<QString> resolveProcessPath(qint32 pid) const;
    ProcessFacts factsOf(qint32 pid, const QString& processName, CallCaches& caches) const;
    /// The reasons and calm verdict of `facts` for a process named `processName`.
    void judgeProcess(ProcessFacts& facts, const QString& processName) const;

    Environment m_environment;
};

} // namespace zelvix
