#include "NetworkIntegrityAuditor.h"

#include "AuditorSupport.h"
#include "DnsCacheFlush.h"
#include "GuardPhrase.h"
#include "NameResolverService.h"
#include "PackageSourceHosts.h"
#include "PlainText.h"
#include "SpacesAndTabs.h"
#include "ToolRunner.h"

#include <QHash>

namespace zelvix {

namespace {

bool isBlockingAddress(const QString& address)
{
    return address == QLatin1String("127.0.0.1") || address == QLatin1String("0.0.0.0") ||
           address == QLatin1String("::1");
}

std::optional<QString> readUtf8(const platform::HostPaths& paths, const QString& file)
{
    const auto bytes = AuditorSupport::readWholeFile(paths, file);
    return bytes ? platform::PlainText::decodeUtf8Strictly(*bytes) : std::nullopt;
}

} // namespace

NetworkIntegrityAuditor::Environment NetworkIntegrityAuditor::Environment::host()
{
    return {platform::HostPaths(), &platform::ToolRunner::system(), &platform::NameResolverService::system(),
            true};
}

const QSet<QString>& NetworkIntegrityAuditor::criticalSecurityDomains()
{
    static const QSet<QString> domains = {
        QStringLiteral("apple.com"),
        QStringLiteral("swscan.apple.com"),
        QStringLiteral("mesu.apple.com"),
        QStringLiteral("ocsp.apple.com"),
        QStringLiteral("api.apple-cloudkit.com"),
        QStringLiteral("safebrowsing.googleapis.com"),
        QStringLiteral("virustotal.com"),
        QStringLiteral("malwarebytes.com"),
        QStringLiteral("objective-see.org"),
        QStringLiteral("intego.com"),
        QStringLiteral("clamav.net"),
    };
    return domains;
}

NetworkIntegrityAuditor& NetworkIntegrityAuditor::shared()
{
    // Never destroyed: a Guard task on a pool thread may still be using it while the
    // process runs its exit handlers.
    static NetworkIntegrityAuditor& auditor = *new NetworkIntegrityAuditor;
    return auditor;
}

NetworkIntegrityAuditor::NetworkIntegrityAuditor() : NetworkIntegrityAuditor(Environment::host()) {}

NetworkIntegrityAuditor::NetworkIntegrityAuditor(Environment environment)
    : m_environment(std::move(environment))
{
}

QList<NetworkIntegrityThreat> NetworkIntegrityAuditor::auditHostsFile(const QString& path) const
{
    QList<NetworkIntegrityThreat> threats;
    const auto text = readUtf8(m_environment.paths, path);
    if (!text)
        return threats;
    // The distribution's own update and security servers count as the maker's update hosts.
    QSet<QString> domains = criticalSecurityDomains();
    domains.unite(PackageSourceHosts::read(m_environment.paths));
    const QStringList lines = text->split(QLatin1Char('\n'));
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QString line = platform::SpacesAndTabs::trimmed(lines[index]);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList columns = AuditorSupport::splitAtWhiteSpace(line);
        if (columns.size() < 2)
            continue;
        const QString& address = columns.constFirst();
        for (qsizetype c = 1; c < columns.size(); ++c) {
            const QString name = columns[c].toLower();
            const bool matches = std::any_of(domains.cbegin(), domains.cend(), [&](const QString& domain) {
                return name == domain || name.endsWith(QLatin1Char('.') + domain);
            });
            if (!matches)
                continue;
            NetworkIntegrityThreat threat;
            threat.id = QStringLiteral("hosts_line_") + QString::number(index) + QLatin1Char('_') + name;
            threat.title = isBlockingAddress(address)
                               ? GuardSentence::of(GuardPhraseKind::titleBlockedSecurityDomain, {name})
                               : GuardSentence::of(GuardPhraseKind::titleRedirectedSecurityDomain, {name, address});
            threat.details = GuardSentence::of(GuardPhraseKind::detailsRedirectedDomain,
                                                {path, QString::number(index + 1), name, address});
            threat.severity = ThreatSeverity::critical;
            threat.targetDomainOrIP = name;
            threat.canAutoRemediate = true;
            threats.append(threat);
        }
    }
    return threats;
}

QStringList NetworkIntegrityAuditor::queryConfiguredDNSServers() const
{
    QSet<QString> servers;
    if (const auto text = readUtf8(m_environment.paths, resolverFile)) {
        for (const QString& raw : text->split(QLatin1Char('\n'))) {
            const QString line = platform::SpacesAndTabs::trimmed(raw);
            if (!line.startsWith(QLatin1String("nameserver")))
                continue;
            const QStringList pieces = AuditorSupport::splitAtWhiteSpace(line);
            if (pieces.size() >= 2)
                servers.insert(pieces[1]);
        }
    }
    if (m_environment.resolver) {
        if (const auto listed = m_environment.resolver->dnsServers())
            for (const QString& server : *listed)
                servers.insert(server);
    } else if (const auto text = AuditorSupport::toolOutput(*m_environment.runner, resolverTool,
                                                            {QStringLiteral("--dns")})) {
        for (const QString& raw : text->split(QLatin1Char('\n'))) {
            const QString line = platform::SpacesAndTabs::trimmed(raw);
            if (!line.startsWith(QLatin1String("nameserver[")))
                continue;
            const QString value =
                platform::SpacesAndTabs::trimmed(line.mid(line.indexOf(QLatin1Char(':')) + 1));
            if (line.contains(QLatin1Char(':')) && !value.isEmpty())
                servers.insert(value);
        }
    }
    QStringList sorted(servers.cbegin(), servers.cend());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

QList<NetworkIntegrityThreat> NetworkIntegrityAuditor::evaluateDNSServers(const QStringList& servers)
{
    QList<NetworkIntegrityThreat> threats;
    for (const QString& server : servers) {
        if (server != QLatin1String("127.0.0.1") && server != QLatin1String("::1"))
            continue;
        NetworkIntegrityThreat threat;
        threat.id = QStringLiteral("dns_loopback_proxy");
        threat.title = GuardSentence::of(GuardPhraseKind::titleLoopbackDNSServer, {server});
        threat.details = GuardSentence::of(GuardPhraseKind::detailsLoopbackDNS);
        threat.severity = ThreatSeverity::medium;
        threat.targetDomainOrIP = server;
        threat.canAutoRemediate = false;
        threats.append(threat);
    }
    return threats;
}

QStringList NetworkIntegrityAuditor::hardwareAddressesFromArpOutput(const QString& text)
{
    QStringList addresses;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const qsizetype at = line.indexOf(QLatin1String(" at "));
        if (at < 0)
            continue;
        const QStringList pieces = AuditorSupport::splitAtWhiteSpace(line.mid(at + 4));
        if (pieces.isEmpty())
            continue;
        const QString address = pieces.constFirst().toLower();
        if (!address.contains(QLatin1Char(':')) || address == QLatin1String("(incomplete)") ||
            address == QLatin1String("ff:ff:ff:ff:ff:ff"))
            continue;
        addresses.append(address);
    }
    return addresses;
}

QStringList NetworkIntegrityAuditor::hardwareAddressesFromKernelTable(const QString& text)
{
    // IP address, HW type, Flags, HW address, Mask, Device; the first line is the header.
    QStringList addresses;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList columns = AuditorSupport::splitAtWhiteSpace(lines[i]);
        if (columns.size() < 4)
            continue;
        bool ok = false;
        const uint flags = columns[2].toUInt(&ok, 16);
        const QString address = (ok && (flags & 0x2)) ? columns[3].toLower() : QStringLiteral("(incomplete)");
        if (!address.contains(QLatin1Char(':')) || address == QLatin1String("ff:ff:ff:ff:ff:ff"))
            continue;
        addresses.append(address);
    }
    return addresses;
}

bool NetworkIntegrityAuditor::hasSpoofedNeighbour(const QStringList& hardwareAddresses)
{
    QHash<QString, int> counts;
    for (const QString& address : hardwareAddresses)
        if (++counts[address] >= 3)
            return true;
    return false;
}

bool NetworkIntegrityAuditor::checkARPDuplicates() const
{
    if (m_environment.neighboursFromKernel) {
        const auto text = readUtf8(m_environment.paths, kernelNeighbourTable);
        return text && hasSpoofedNeighbour(hardwareAddressesFromKernelTable(*text));
    }
    const auto text = AuditorSupport::toolOutput(*m_environment.runner, arpTool, {QStringLiteral("-a")});
    return text && hasSpoofedNeighbour(hardwareAddressesFromArpOutput(*text));
}

NetworkIntegrityReport NetworkIntegrityAuditor::auditNetworkIntegrity() const
{
    NetworkIntegrityReport report;
    report.threats = auditHostsFile(hostsFile);
    report.hostsFileClean = report.threats.isEmpty();
    report.activeDNSServers = queryConfiguredDNSServers();
    report.threats += evaluateDNSServers(report.activeDNSServers);
    report.isARPSpoofed = checkARPDuplicates();
    if (report.isARPSpoofed) {
        NetworkIntegrityThreat threat;
        threat.id = QStringLiteral("arp_duplicate_gateway");
        threat.title = GuardSentence::of(GuardPhraseKind::titleARPAnomaly);
        threat.details = GuardSentence::of(GuardPhraseKind::detailsARPAnomaly);
        threat.severity = ThreatSeverity::critical;
        threat.canAutoRemediate = false;
        report.threats.append(threat);
    }
    return report;
}

bool NetworkIntegrityAuditor::flushDNSCache() const
{
    return DnsCacheFlush::run(*m_environment.runner, m_environment.paths).flushed();
}

} // namespace zelvix
