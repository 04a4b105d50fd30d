#include "NetworkProcessMonitor.h"

#include "AuditorSupport.h"
#include "GuardPhrase.h"
#include "GuardProcessNames.h"
#include "InternetSocketTable.h"
#include "OwnProcesses.h"
#include "ProcessExecutable.h"
#include "ProcessTable.h"
#include "ToolRunner.h"

#include <QUrl>

namespace zelvix {

namespace {

NetworkSocketState stateOf(const QString& line)
{
    if (line.contains(QLatin1String("(LISTEN)")))
        return NetworkSocketState::listen;
    if (line.contains(QLatin1String("(ESTABLISHED)")))
        return NetworkSocketState::established;
    if (line.contains(QLatin1String("(TIME_WAIT)")))
        return NetworkSocketState::timeWait;
    if (line.contains(QLatin1String("(CLOSE_WAIT)")))
        return NetworkSocketState::closeWait;
    return NetworkSocketState::other;
}

/// A decimal 32-bit number with an optional sign; nothing else.
std::optional<qint32> parsePid(const QString& text)
{
    bool ok = false;
    const qint32 value = text.toInt(&ok, 10);
    if (!ok || text.contains(QLatin1Char(' ')))
        return std::nullopt;
    return value;
}

/// What makes two rows the same socket of the same process.
struct SocketIdentity
{
    qint32 pid;
    NetworkSocketProtocol protocol;
    QString localAddress;
    qint64 localPort;
    QString remoteAddress;
    qint64 remotePort;

    bool operator==(const SocketIdentity&) const = default;
};

size_t qHash(const SocketIdentity& identity, size_t seed = 0)
{
    return qHashMulti(seed, identity.pid, int(identity.protocol), identity.localAddress, identity.localPort,
                      identity.remoteAddress, identity.remotePort);
}

} // namespace

NetworkProcessMonitor::Environment NetworkProcessMonitor::Environment::host()
{
    Environment environment{&platform::ToolRunner::system(), AuditorSupport::sharedValidator(),
                            &platform::ProcessTable::system(), QStringLiteral("/usr/bin/lsof")};
    environment.sockets = &platform::InternetSocketTable::system();
    return environment;
}

const QSet<QString>& NetworkProcessMonitor::suspiciousShellBinaries()
{
    static const QSet<QString> names = {"sh",  "bash", "zsh",    "dash", "csh",  "tcsh",
                                        "ksh", "nc",   "netcat", "ncat", "socat"};
    return names;
}

const QSet<qint64>& NetworkProcessMonitor::suspiciousPorts()
{
    static const QSet<qint64> ports = {4444, 1337, 31337, 6667, 5555, 9001, 9050, 8443, 8088};
    return ports;
}

const QSet<QString>& NetworkProcessMonitor::trustedAppleDaemons()
{
    static const QSet<QString> names = {
        "apsd",      "assistantd", "automount", "helpd",         "mdnsresponder", "mount_nfs",
        "mount_url", "ocspd",      "sntp",      "trustd",        "rapportd",      "identityservicesd",
        "securityd", "launchd",    "cloudd",    "nsurlsessiond", "sharingd",      "biometrickitd",
        "timed",     "geod",       "passd",
    };
    return names;
}

NetworkProcessMonitor& NetworkProcessMonitor::shared()
{
    // Never destroyed: a Guard task on a pool thread may still be using it while the
    // process runs its exit handlers.
    static NetworkProcessMonitor& monitor = *new NetworkProcessMonitor;
    return monitor;
}

NetworkProcessMonitor::NetworkProcessMonitor() : NetworkProcessMonitor(Environment::host()) {}

NetworkProcessMonitor::NetworkProcessMonitor(Environment environment) : m_environment(std::move(environment))
{
}

QStringList NetworkProcessMonitor::runLsofQuery() const
{
    const auto text =
        AuditorSupport::toolOutput(*m_environment.runner, m_environment.openFilesTool,
                                   {QStringLiteral("-i"), QStringLiteral("-n"), QStringLiteral("-P")});
    QStringList lines;
    if (!text)
        return lines;
    for (const QString& line : text->split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            lines.append(line);
    return lines;
}

std::optional<QString> NetworkProcessMonitor::resolveProcessPath(qint32 pid) const
{
    if (m_environment.processes) {
        const auto executable = platform::ProcessExecutable::of(*m_environment.processes, pid);
        return executable ? std::optional<QString>(executable->shownPath()) : std::nullopt;
    }
    const auto text = AuditorSupport::toolOutput(
        *m_environment.runner, processTool,
        {QStringLiteral("-p"), QString::number(pid), QStringLiteral("-o"), QStringLiteral("comm=")});
    if (!text)
        return std::nullopt;
    const QString path = text->trimmed();
    return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
}

NetworkProcessMonitor::ProcessFacts NetworkProcessMonitor::factsOf(qint32 pid, const QString& processName,
                                                                   CallCaches& caches) const
{
    ProcessFacts facts;
    const auto resolved = resolveProcessPath(pid);
    facts.pathKnown = resolved.has_value();
    facts.path = resolved.value_or(QStringLiteral("/usr/bin/") + processName);
    if (!resolved || !m_environment.processes)
        return facts;
    const auto executable = platform::ProcessExecutable::fromLinkText(*resolved);
    const QStringList arguments = m_environment.processes->arguments(pid).value_or(QStringList());
    facts.ruleNames = GuardProcessNames::namesForRules(executable.fileName(), QString(), arguments.value(0));
    facts.executableGone =
        executable.deleted && !AuditorSupport::exists(m_environment.paths, executable.path);
    if (!caches.ownProcesses)
        caches.ownProcesses.emplace(*m_environment.processes);
    facts.isOwn = caches.ownProcesses->contains(pid, executable.path);
    return facts;
}

std::pair<QString, qint64> NetworkProcessMonitor::parseHostAndPort(const QString& endpoint)
{
    const qsizetype colon = endpoint.lastIndexOf(QLatin1Char(':'));
    if (colon < 0)
        return {endpoint, 0};
    bool ok = false;
    const QString portText = endpoint.mid(colon + 1);
    qint64 port = 0;
    if (!portText.isEmpty() &&
        std::all_of(portText.cbegin(), portText.cend(), [](QChar c) { return c.isDigit(); }))
        port = portText.toLongLong(&ok);
    return {endpoint.left(colon), ok ? port : 0};
}

std::optional<NetworkConnectionItem> NetworkProcessMonitor::parseLsofLine(const QString& line,
                                                                          CallCaches& caches) const
{
    if (line.startsWith(QLatin1String("COMMAND")))
        return std::nullopt;
    const QStringList columns = AuditorSupport::splitAtWhiteSpace(line);
    if (columns.size() < 9)
        return std::nullopt;
    const auto pid = parsePid(columns[1]);
    if (!pid)
        return std::nullopt;

    NetworkConnectionItem item;
    item.pid = *pid;
    item.processName = columns[0];
    item.protocolType = columns[7].toUpper().contains(QLatin1String("UDP")) ? NetworkSocketProtocol::udp
                                                                            : NetworkSocketProtocol::tcp;
    item.state = stateOf(line);
    const QString endpoints = columns[8];
    if (endpoints.contains(QLatin1String("->"))) {
        const QStringList pieces = endpoints.split(QStringLiteral("->"));
        if (pieces.size() == 2) {
            std::tie(item.localAddress, item.localPort) = parseHostAndPort(pieces[0]);
            const auto [remoteHost, remotePort] = parseHostAndPort(pieces[1]);
            item.remoteAddress = remoteHost;
            item.remotePort = remotePort;
        }
    } else {
        std::tie(item.localAddress, item.localPort) = parseHostAndPort(endpoints);
    }
    return judged(std::move(item), caches);
}

NetworkConnectionItem NetworkProcessMonitor::itemOf(const platform::InternetSocket& socket)
{
    using platform::InternetSocketState;
    NetworkConnectionItem item;
    item.pid = socket.pid;
    item.processName = socket.command;
    item.protocolType = socket.protocol == platform::InternetSocketProtocol::udp ? NetworkSocketProtocol::udp
                                                                                 : NetworkSocketProtocol::tcp;
    // A datagram socket has no connection state to show, as in the open-files listing.
    if (item.protocolType == NetworkSocketProtocol::tcp) {
        switch (socket.state) {
        case InternetSocketState::listen: item.state = NetworkSocketState::listen; break;
        case InternetSocketState::established: item.state = NetworkSocketState::established; break;
        case InternetSocketState::timeWait: item.state = NetworkSocketState::timeWait; break;
        case InternetSocketState::closeWait: item.state = NetworkSocketState::closeWait; break;
        default: item.state = NetworkSocketState::other; break;
        }
    }
    item.localAddress = socket.localAddress;
    item.localPort = socket.localPort;
    if (socket.remoteAddress) {
        item.remoteAddress = socket.remoteAddress;
        item.remotePort = socket.remotePort;
    }
    return item;
}

void NetworkProcessMonitor::judgeProcess(ProcessFacts& facts, const QString& processName) const
{
    facts.judgedName = processName;
    facts.leadingReasons.clear();
    facts.trailingReasons.clear();
    QStringList shellNames{processName};
    shellNames += facts.ruleNames;
    const auto shell = std::find_if(shellNames.cbegin(), shellNames.cend(), [](const QString& name) {
        return suspiciousShellBinaries().contains(name.toLower());
    });
    if (shell != shellNames.cend())
        facts.leadingReasons.append(GuardSentence::of(GuardPhraseKind::reasonReverseShell, {*shell}));
    if (m_environment.temporaryPlaces.contains(facts.path))
        facts.leadingReasons.append(GuardSentence::of(GuardPhraseKind::reasonSocketFromTemporaryFolder, {facts.path}));
    if (facts.executableGone)
        facts.trailingReasons.append(GuardSentence::of(GuardPhraseKind::reasonSocketFromDeletedProgram, {facts.path}));
    else if (facts.report.status == CodeSignStatus::invalidSignature)
        facts.trailingReasons.append(GuardSentence::of(GuardPhraseKind::reasonSocketBrokenSignature));
    facts.calmVerdict = evaluateFirewallVerdict(processName, facts.path, facts.report, false, facts.pathKnown);
}

NetworkConnectionItem NetworkProcessMonitor::judged(NetworkConnectionItem item, CallCaches& caches) const
{
    // Everything but the ports depends on the process alone: it is found once for each
    // process however many sockets it holds.
    auto cachedFacts = caches.pidPathCache.find(item.pid);
    if (cachedFacts == caches.pidPathCache.end()) {
        ProcessFacts facts = factsOf(item.pid, item.processName, caches);
        // A removed program is judged by the path it had; its signature is read there only
        // when another file has taken its place, which then is what would run next.
        const QString program = platform::ProcessExecutable::fromLinkText(facts.path).path;
        auto cachedReport = caches.pathSignCache.constFind(program);
        if (cachedReport == caches.pathSignCache.constEnd())
            cachedReport = caches.pathSignCache.insert(program, m_environment.signatureOf(program));
        facts.report = *cachedReport;
        judgeProcess(facts, item.processName);
        cachedFacts = caches.pidPathCache.insert(item.pid, std::move(facts));
    } else if (cachedFacts->judgedName != item.processName) {
        judgeProcess(*cachedFacts, item.processName);
    }
    const ProcessFacts& facts = *cachedFacts;
    item.executablePath = facts.path;
    item.codeSignStatus = facts.report.status;

    QList<GuardSentence> reasons;
    if (!facts.isOwn) {
        reasons = facts.leadingReasons;
        if (item.remotePort && suspiciousPorts().contains(*item.remotePort))
            reasons.append(GuardSentence::of(GuardPhraseKind::reasonCommandAndControlPort,
                                              {QString::number(*item.remotePort)}));
        if (item.state == NetworkSocketState::listen && suspiciousPorts().contains(item.localPort))
            reasons.append(GuardSentence::of(GuardPhraseKind::reasonSuspiciousListeningPort,
                                              {QString::number(item.localPort)}));
        reasons += facts.trailingReasons;
    }

    item.isSuspicious = !reasons.isEmpty();
    item.suspiciousReasons = std::move(reasons);
    item.verdict = item.isSuspicious ? NetworkFirewallVerdict::suspiciousThreat : facts.calmVerdict;
    item.id = QString::number(item.pid) + QLatin1Char('_') + QString::number(item.localPort) +
              QLatin1Char('_') + QString::number(item.remotePort.value_or(0));
    return item;
}

NetworkFirewallVerdict NetworkProcessMonitor::evaluateFirewallVerdict(const QString& processName,
                                                                      const QString& execPath,
                                                                      const CodeSigningReport& codeReport,
                                                                      bool isSuspicious, bool pathKnown)
{
    if (isSuspicious)
        return NetworkFirewallVerdict::suspiciousThreat;
    if (codeReport.status == CodeSignStatus::appleSystem)
        return NetworkFirewallVerdict::trustedSystem;
    const QString lowerPath = execPath.toLower();
    const bool systemFolder = lowerPath.startsWith(QLatin1String("/system/")) ||
                              lowerPath.startsWith(QLatin1String("/usr/")) ||
                              lowerPath.startsWith(QLatin1String("/sbin/"));
    if (pathKnown && systemFolder && trustedAppleDaemons().contains(processName.toLower()))
        return NetworkFirewallVerdict::trustedSystem;
    if (codeReport.status == CodeSignStatus::appStore ||
        codeReport.status == CodeSignStatus::developerIDNotarized)
        return NetworkFirewallVerdict::trustedDeveloper;
    return NetworkFirewallVerdict::untrustedAlert;
}

QList<NetworkConnectionItem> NetworkProcessMonitor::inspectActiveSockets() const
{
    QList<NetworkConnectionItem> items;
    CallCaches caches;
    QList<NetworkConnectionItem> found;
    // The kernel's own table where it answers; the open-files tool otherwise.
    const auto sockets = m_environment.sockets ? m_environment.sockets->sockets() : std::nullopt;
    if (sockets) {
        found.reserve(qsizetype(sockets->size()));
        for (const platform::InternetSocket& socket : *sockets)
            found.append(judged(itemOf(socket), caches));
    } else {
        for (const QString& line : runLsofQuery())
            if (auto item = parseLsofLine(line, caches))
                found.append(std::move(*item));
    }
    // One row per process and endpoints: the same socket seen twice (the tool lists it once
    // for each descriptor) is one row.
    QSet<SocketIdentity> identities;
    identities.reserve(found.size());
    items.reserve(found.size());
    for (NetworkConnectionItem& item : found) {
        const SocketIdentity identity{item.pid,
                                      item.protocolType,
                                      item.localAddress,
                                      item.localPort,
                                      item.remoteAddress.value_or(QStringLiteral("*")),
                                      item.remotePort.value_or(0)};
        if (identities.contains(identity))
            continue;
        identities.insert(identity);
        items.append(std::move(item));
    }
    AuditorSupport::sortSuspiciousFirst(
        items, [](const NetworkConnectionItem& item) { return item.isSuspicious; },
        [](const NetworkConnectionItem& item) { return item.processName; });
    return items;
}

} // namespace zelvix
