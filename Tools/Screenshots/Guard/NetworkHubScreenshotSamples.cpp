#include "NetworkHubScreenshotSamples.h"

#include "GuardNetworkScreen.h"

#include "guard/BlockedAddressRecord.h"
#include "PrivacyHubSampleController.h"
#include "helperlink/PrivilegedOperations.h"

#include <QDir>
#include <QFile>

namespace zelvix::NetworkHubScreenshotSamples {
namespace {

/// Nothing is changed in a screenshot run.
class InertOperations final : public PrivilegedOperations
{
public:
    Outcome perform(HelperProtocol::Method, const QStringList&) override { return Outcome::failed(std::nullopt); }
};

NetworkConnectionItem socket(qint32 pid, const char* process, const char* path,
                             NetworkSocketProtocol protocol, const char* local, qint64 localPort,
                             const char* remote, qint64 remotePort, NetworkSocketState state,
                             NetworkFirewallVerdict verdict, CodeSignStatus status)
{
    NetworkConnectionItem item;
    item.pid = pid;
    item.id = QStringLiteral("%1_%2_%3").arg(pid).arg(localPort).arg(remotePort);
    item.processName = QString::fromUtf8(process);
    item.executablePath = QString::fromUtf8(path);
    item.protocolType = protocol;
    item.localAddress = QString::fromUtf8(local);
    item.localPort = localPort;
    if (remote) {
        item.remoteAddress = QString::fromUtf8(remote);
        item.remotePort = remotePort;
    }
    item.state = state;
    item.verdict = verdict;
    item.codeSignStatus = status;
    return item;
}

ProcessTreeNode node(qint32 pid, qint32 ppid, const char* name, const char* path, double cpu, qint64 memory,
                     const char* parent, CodeSignStatus status, QStringList reasons = {},
                     QStringList arguments = {})
{
    ProcessTreeNode n;
    n.pid = pid;
    n.ppid = ppid;
    n.name = QString::fromUtf8(name);
    n.executablePath = QString::fromUtf8(path);
    n.cpuUsage = cpu;
    n.memoryMB = memory;
    if (parent)
        n.parentName = QString::fromUtf8(parent);
    n.codeSignStatus = status;
    n.isSuspicious = !reasons.isEmpty();
    for (const QString& reason : reasons)
        n.suspiciousReasons.append(GuardSentence::fromPolish(reason));
    n.arguments = std::move(arguments);
    return n;
}

void write(const QString& path, const QByteArray& contents)
{
    QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(contents);
}

} // namespace

void fill(PrivacyHubSampleController& c)
{
    using P = NetworkSocketProtocol;
    using S = NetworkSocketState;
    using V = NetworkFirewallVerdict;
    using C = CodeSignStatus;
    NetworkConnectionItem miner =
        socket(4242, "xmrig-helper", "/tmp/.cache/xmrig-helper", P::tcp, "192.168.1.24", 51544,
               "45.155.205.233", 3333, S::established, V::suspiciousThreat, C::unsigned_);
    miner.isSuspicious = true;
    miner.suspiciousReasons = QList<GuardSentence>{GuardSentence::fromPolish(
        QStringLiteral("Niepodpisany program z katalogu tymczasowego łączy się z portem "
                       "znanym z koparek kryptowalut."))};
    c.activeNetworkSockets = GuardNetworkSocketList(QList<NetworkConnectionItem>{
        miner,
        socket(1830, "firefox-esr", "/usr/lib/firefox-esr/firefox-esr", P::tcp, "192.168.1.24", 43218,
               "[2a00:1450:401b:80e::200e]", 443, S::established, V::trustedDeveloper,
               C::developerIDNotarized),
        socket(912, "sshd", "/usr/sbin/sshd", P::tcp, "0.0.0.0", 22, nullptr, 0, S::listen, V::trustedSystem,
               C::appleSystem),
        socket(655, "avahi-daemon", "/usr/sbin/avahi-daemon", P::udp, "0.0.0.0", 5353, "*", 0, S::other,
               V::untrustedAlert, C::unsigned_),
    });

    NetworkIntegrityReport report;
    report.hostsFileClean = false;
    report.activeDNSServers = {QStringLiteral("127.0.0.2"), QStringLiteral("127.0.0.3")};
    NetworkIntegrityThreat hijack;
    hijack.id = QStringLiteral("hosts_update.microsoft.com");
    hijack.title = GuardSentence::fromPolish(QStringLiteral("Przekierowanie domeny bezpieczeństwa w pliku hosts"));
    hijack.details = GuardSentence::fromPolish(QStringLiteral(
        "Wpis „10.13.37.1 update.microsoft.com” kieruje aktualizacje na nieznany serwer."));
    hijack.severity = ThreatSeverity::critical;
    report.threats = {hijack};
    c.network()->setNetworkIntegrityReport(report);

    c.processTreeNodes = GuardProcessNodeList(QList<ProcessTreeNode>{
        node(4242, 4100, "xmrig-helper", "/tmp/.cache/xmrig-helper", 87.4, 1310, "bash", C::unsigned_,
             {QStringLiteral("Program uruchomiony z katalogu tymczasowego."),
              QStringLiteral("Stałe, wysokie użycie procesora typowe dla koparek kryptowalut.")},
             {QStringLiteral("--donate-level=0"), QStringLiteral("-o"), QStringLiteral("pool.example:3333")}),
        node(4100, 1, "bash", "/usr/bin/bash", 0, 4, "systemd", C::unsigned_,
             {QStringLiteral("Powłoka uruchomiona przez usługę sieciową (możliwe RCE).")}),
        node(1830, 1402, "firefox-esr", "/usr/lib/firefox-esr/firefox-esr", 12.6, 842, "gnome-shell",
             C::developerIDNotarized),
        node(1402, 1, "gnome-shell", "/usr/bin/gnome-shell", 3.1, 310, "systemd", C::appleSystem),
        node(88, 2, "kworker/u16:3", "", 0, 0, "kthreadd", C::unsigned_),
        node(1, 0, "systemd", "/usr/lib/systemd/systemd", 0.2, 12, nullptr, C::appleSystem),
    });
}

BlockerFixture::BlockerFixture() : m_privileged(std::make_unique<InertOperations>())
{
    const QString root = m_root.path();
    write(root + QStringLiteral("/etc/hosts"), "127.0.0.1 localhost\n"
                                               "0.0.0.0 telemetry.example.com # Zelvix Guard\n"
                                               "0.0.0.0 ads.tracker-network.example # Zelvix Guard\n");
    write(root + QStringLiteral("/usr/sbin/nft"), "");
    const QByteArray boot = "5f2d9c1e-screenshots";
    write(root + QStringLiteral("/proc/sys/kernel/random/boot_id"), boot + '\n');
    const QString record = root + QStringLiteral("/data/blocked_addresses.json");
    BlockedAddressRecord::save(record, QString::fromLatin1(boot), {{QStringLiteral("45.155.205.233")}, {}});
    m_configuration = std::make_unique<HostBlockerConfiguration>(HostBlockerEnvironment{
        platform::HostPaths(root, QStringLiteral("/nonexistent")), m_privileged.get(), record});
}

BlockerFixture::~BlockerFixture() = default;

} // namespace zelvix::NetworkHubScreenshotSamples
