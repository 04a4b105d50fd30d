/*
 * Turns an optional network report into the DNS and hosts section, copying the resolvers and
 * making one card per threat in report order.
 */
#include "guard/DNSIntegrityPresenter.h"

#include "guard-texts/GuardKitTexts.h"
#include "texts/Text.h"

namespace zelvix::DNSIntegrityPresenter {

DNSIntegrityContent content(const std::optional<NetworkIntegrityReport>& report, bool isFlushing)
{
    DNSIntegrityContent c;
    c.isFlushing = isFlushing;
    // Without a report the struct's defaults stand: no status line, no resolvers and the clean
    // card showing. The flush flag is set before this return so it survives.
    if (!report)
        return c;
    c.statusLine =
        t("guardDNSStatus"_key,
          t(report->hostsFileClean ? "guardDNSHostsClean"_key : "guardDNSHostsModified"_key),
          report->activeDNSServers.size());
    c.resolvers = report->activeDNSServers;
    c.showsResolvers = !report->activeDNSServers.isEmpty();
    for (const NetworkIntegrityThreat& threat : report->threats)
        c.threats.append({threat.id, GuardKitTexts::worded(threat.title), GuardKitTexts::worded(threat.details),
                          PrivacyHubBadges::severityBadge(threat.severity)});
    c.showsCleanCard = c.threats.isEmpty();
    return c;
}

} // namespace zelvix::DNSIntegrityPresenter
