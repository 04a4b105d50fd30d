/*
 * Turns an optional network integrity report into a status line, a resolver list and threat cards,
 * keeping no state between calls.
 */
#include "DNSIntegrityPresenter.h"

#include "NumberFormat.h"

namespace zelvix::DNSIntegrityPresenter {

DNSIntegrityContent content(const std::optional<NetworkIntegrityReport>& report, bool isFlushing)
{
    DNSIntegrityContent c;
    c.isFlushing = isFlushing;
    // Only the flushing flag is set without a report; the other fields keep their defaults, so no
    // clean verdict is computed before there is data.
    if (!report)
        return c;
    c.statusLine =
        QStringLiteral("Stan /etc/hosts: ") +
        (report->hostsFileClean ? QStringLiteral("Czysty") : QStringLiteral("Wykryto modyfikacje")) +
        QStringLiteral(" • Resolvery DNS: ") +
        platform::NumberFormat::integer(report->activeDNSServers.size());
    c.resolvers = report->activeDNSServers;
    c.showsResolvers = !report->activeDNSServers.isEmpty();
    for (const NetworkIntegrityThreat& threat : report->threats)
        c.threats.append(
            {threat.id, threat.title, threat.details, PrivacyHubBadges::severityBadge(threat.severity)});
    c.showsCleanCard = c.threats.isEmpty();
    return c;
}

} // namespace zelvix::DNSIntegrityPresenter
