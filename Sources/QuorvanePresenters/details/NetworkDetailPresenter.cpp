/*
 * Formats the network page's values and filters its listening ports. Missing values share the
 * placeholders of infoValue, and rates go through the network tile's formatter, so both views read
 * alike.
 */
#include "details/NetworkDetailPresenter.h"

#include "cards/NetworkSectionPresenter.h"
#include "NumberFormat.h"
#include "texts/Text.h"

#include <cmath>

namespace zelvix::NetworkDetailPresenter {

QString rateText(double bytesPerSecond)
{
    // The shared formatter turns NaN into 0 but clamps infinity to a huge rate; here infinity
    // becomes 0 too.
    return NetworkSectionPresenter::rateText(std::isfinite(bytesPerSecond) ? bytesPerSecond : 0.0);
}

QString infoValue(const std::optional<QString>& value, bool fetched)
{
    // Checked before the value, so a value passed in before the fetch is done still reads as
    // calculating.
    if (!fetched)
        return t("calculating"_key);
    if (!value || value->isEmpty())
        return t("unavailable"_key);
    return *value;
}

QString dnsText(const QStringList& servers, bool fetched)
{
    // The fetched flag matters only without servers; a filled list is shown either way.
    if (servers.isEmpty())
        return infoValue(std::nullopt, fetched);
    return servers.join(QStringLiteral(", "));
}

QString pingText(const std::optional<double>& milliseconds)
{
    if (!milliseconds)
        return t("unavailable"_key);
    return platform::NumberFormat::fixed(*milliseconds, 0) + QStringLiteral(" ms");
}

QString mbpsText(double mbps)
{
    return platform::NumberFormat::fixed(mbps, 1) + QStringLiteral(" Mbps");
}

QString responsivenessLevel(std::int64_t rpm)
{
    // Limits belong to the higher level: 399 is low, 400 medium, 800 high.
    if (rpm < 400)
        return t("networkQualityLow"_key);
    if (rpm < 800)
        return t("networkQualityMedium"_key);
    return t("networkQualityHigh"_key);
}

QString responsivenessText(std::int64_t rpm)
{
    return platform::NumberFormat::integer(rpm) + QStringLiteral(" RPM (") + responsivenessLevel(rpm) +
           QLatin1Char(')');
}

std::vector<ListeningPortEntry> filteredPorts(const std::vector<ListeningPortEntry>& ports,
                                              const QString& query)
{
    const QString needle = query.trimmed().toLower();
    if (needle.isEmpty())
        return ports;
    std::vector<ListeningPortEntry> matches;
    for (const ListeningPortEntry& entry : ports) {
        // Ports match as text anywhere in the number, so "80" finds 80, 8080 and 1800. Needle and
        // names are both lowercased, which makes the match ignore case.
        if (QString::number(entry.port).contains(needle) || entry.processName.toLower().contains(needle) ||
            entry.address.toLower().contains(needle))
            matches.push_back(entry);
    }
    return matches;
}

} // namespace zelvix::NetworkDetailPresenter
