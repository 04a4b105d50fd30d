#include "network/NetworkDoctorPresenter.h"

#include "NumberFormat.h"
#include "texts/Text.h"

namespace zelvix {

Tint NetworkDoctorPresenter::latencyTint(std::optional<double> latencyMs)
{
    if (!latencyMs)
        return Tint::secondary;
    // This local hides the text function t() for the rest of the method, so no text can be looked
    // up by key below it.
    const double t = *latencyMs;
    // Ascending limits let each test check its upper bound alone. Each limit belongs to the next
    // tint: 20 is cyan, 60 orange and 120 red.
    if (t < 20)
        return Tint::green;
    if (t < 60)
        return Tint::cyan;
    if (t < 120)
        return Tint::orange;
    return Tint::red;
}

QString NetworkDoctorPresenter::latencyText(std::optional<double> latencyMs, LatencyPlace place)
{
    if (!latencyMs)
        return place == LatencyPlace::gauge ? QStringLiteral("--") : QString::fromUtf8("—");
    // The text is rounded but latencyTint is not: 19.96 reads "20.0 ms" and still gets green.
    return platform::NumberFormat::fixed(*latencyMs, 1) + QStringLiteral(" ms");
}

QString NetworkDoctorPresenter::gatewayText(const std::optional<QString>& gatewayIP)
{
    // The fallback covers an absent address only; one that is present but empty is shown empty.
    return gatewayIP.value_or(t("networkDoctorNone"_key));
}

QString NetworkDoctorPresenter::interfaceText(const std::optional<QString>& interfaceName)
{
    return interfaceName.value_or(t("networkDoctorNone"_key));
}

QString NetworkDoctorPresenter::dnsServersText(const QStringList& dnsServers)
{
    return dnsServers.isEmpty() ? t("networkDoctorDNSAutomatic"_key) : dnsServers.join(QStringLiteral(", "));
}

QString NetworkDoctorPresenter::resolverAddress(const NetworkDoctorReport& report, const QString& id)
{
    for (const DNSServerBenchmarkItem& item : report.dnsBenchmark) {
        // Ids must match exactly, letter case included, and the first match wins.
        if (item.id == id)
            return item.ip;
    }
    return {};
}

std::vector<NetworkDoctorPresenter::Gauge> NetworkDoctorPresenter::gauges(const NetworkDoctorReport& report)
{
    // The resolvers' addresses come from the benchmark list but their pings from separate report
    // fields, so a gauge can show a latency beside an empty host. The ids passed here must equal
    // those the benchmark uses.
    return {
        {t("networkDoctorGateway"_key), gatewayText(report.gatewayIP), report.gatewayPingMs,
         Tint::blue},
        {QStringLiteral("Cloudflare"), resolverAddress(report, QStringLiteral("cloudflare")),
         report.cloudflarePingMs, Tint::orange},
        {QStringLiteral("Google DNS"), resolverAddress(report, QStringLiteral("google")), report.googlePingMs,
         Tint::purple},
    };
}

bool NetworkDoctorPresenter::isFastest(const NetworkDoctorReport& report, const DNSServerBenchmarkItem& item)
{
    const auto fastest = report.fastestDNSServer();
    // Compares ids rather than whole items; without a fastest resolver no row is marked.
    return fastest && fastest->id == item.id;
}

std::optional<QString> NetworkDoctorPresenter::fastestText(const NetworkDoctorReport& report)
{
    const auto fastest = report.fastestDNSServer();
    // The second test keeps an entry without a latency from being announced with a dash in place
    // of its time.
    if (!fastest || !fastest->latencyMs)
        return std::nullopt;
    return t("networkDoctorFastest"_key, fastest->name, latencyText(fastest->latencyMs, LatencyPlace::row));
}

QString NetworkDoctorPresenter::linkRateText(int megabitsPerSecond)
{
    return QString::number(megabitsPerSecond) + QStringLiteral(" Mbps");
}

std::optional<QString> NetworkDoctorPresenter::snrText(const NetworkDoctorReport& report)
{
    const auto description = report.wifiSNRDescription();
    if (!description)
        return std::nullopt;
    return QStringLiteral("SNR: ") + *description;
}

bool NetworkDoctorPresenter::showsSecurityRow(const NetworkDoctorReport& report)
{
    return report.wifiSecurity || (report.wifiRSSI && report.wifiNoise);
}

std::vector<NetworkDoctorPresenter::FixButton> NetworkDoctorPresenter::fixButtons()
{
    return {fixButton(Fix::flushDNS), fixButton(Fix::renewDHCP), fixButton(Fix::resetARP)};
}

NetworkDoctorPresenter::FixButton NetworkDoctorPresenter::fixButton(Fix fix)
{
    switch (fix) {
    case Fix::flushDNS:
        return {fix, t("networkDoctorFlushDNS"_key), QStringLiteral("bolt.badge.clock.fill"),
                t("networkDoctorFlushDNSHelp"_key), t("networkDoctorFlushDNSDone"_key)};
    case Fix::renewDHCP:
        return {fix, t("networkDoctorRenewDHCP"_key), QStringLiteral("arrow.triangle.2.circlepath"),
                t("networkDoctorRenewDHCPHelp"_key), t("networkDoctorRenewDHCPDone"_key)};
    case Fix::resetARP:
        // resetARP shares the final return, which names that repair itself, so even a value
        // without a case gets a button whose action and texts agree.
        break;
    }
    return {Fix::resetARP, t("networkDoctorResetARP"_key), QStringLiteral("trash.circle"),
            t("networkDoctorResetARPHelp"_key), t("networkDoctorResetARPDone"_key)};
}

QString NetworkDoctorPresenter::fixMessage(Fix fix, bool succeeded)
{
    // Taking the texts from the button keeps the failure message in step with the title the user
    // pressed.
    const FixButton button = fixButton(fix);
    return succeeded ? button.confirmation : t("networkDoctorFixFailed"_key, button.title);
}

} // namespace zelvix
