/*
 * Turns a network report into the Polish texts, colour names and button descriptions that the
 * network doctor's screen shows. The functions keep no state: each result depends only on the
 * arguments. Absent measurements become placeholder texts or absent results, and the
 * fastest-server texts rely on the report's own choice of server.
 */
#include "NetworkDoctorPresenter.h"

#include "NumberFormat.h"

namespace zelvix {

QString NetworkDoctorPresenter::latencyColor(std::optional<double> latencyMs)
{
    if (!latencyMs)
        return QStringLiteral("secondaryLabel");
    const double t = *latencyMs;
    // Each limit belongs to the slower band: 19.9 is green, 20 is cyan, 60 is orange and 120 is
    // red.
    if (t < 20)
        return QStringLiteral("green");
    if (t < 60)
        return QStringLiteral("cyan");
    if (t < 120)
        return QStringLiteral("orange");
    return QStringLiteral("red");
}

QString NetworkDoctorPresenter::latencyText(std::optional<double> latencyMs, LatencyPlace place)
{
    // A missing latency looks different in the two places: two hyphens in a gauge, a dash in a
    // table row.
    if (!latencyMs)
        return place == LatencyPlace::gauge ? QStringLiteral("--") : QString::fromUtf8("—");
    return platform::NumberFormat::fixed(*latencyMs, 1) + QStringLiteral(" ms");
}

QString NetworkDoctorPresenter::gatewayText(const std::optional<QString>& gatewayIP)
{
    return gatewayIP.value_or(QStringLiteral("Brak"));
}

QString NetworkDoctorPresenter::dnsServersText(const QStringList& dnsServers)
{
    return dnsServers.isEmpty() ? QStringLiteral("Automatyczny") : dnsServers.join(QStringLiteral(", "));
}

QString NetworkDoctorPresenter::resolverAddress(const NetworkDoctorReport& report, const QString& id)
{
    // The first entry with the id wins; without one the address is empty, and the gauge then shows
    // no host.
    for (const DNSServerBenchmarkItem& item : report.dnsBenchmark) {
        if (item.id == id)
            return item.ip;
    }
    return {};
}

std::vector<NetworkDoctorPresenter::Gauge> NetworkDoctorPresenter::gauges(const NetworkDoctorReport& report)
{
    // The ids "cloudflare" and "google" must equal those in the report's benchmark list. The ping
    // times come from separate report fields, so a gauge can have a latency even when its address
    // is empty.
    return {
        {QStringLiteral("Brama LAN"), gatewayText(report.gatewayIP), report.gatewayPingMs,
         QStringLiteral("blue")},
        {QStringLiteral("Cloudflare"), resolverAddress(report, QStringLiteral("cloudflare")),
         report.cloudflarePingMs, QStringLiteral("orange")},
        {QStringLiteral("Google DNS"), resolverAddress(report, QStringLiteral("google")), report.googlePingMs,
         QStringLiteral("purple")},
    };
}

bool NetworkDoctorPresenter::isFastest(const NetworkDoctorReport& report, const DNSServerBenchmarkItem& item)
{
    const auto fastest = report.fastestDNSServer();
    // Compared by id, so entries sharing the winner's id would all be marked. With nothing
    // measured, no entry is the fastest.
    return fastest && fastest->id == item.id;
}

std::optional<QString> NetworkDoctorPresenter::fastestText(const NetworkDoctorReport& report)
{
    const auto fastest = report.fastestDNSServer();
    if (!fastest || !fastest->latencyMs)
        return std::nullopt;
    // A server named X at 12.3 ms gives "Najszybszy: X (12.3 ms)".
    return QStringLiteral("Najszybszy: ") + fastest->name + QStringLiteral(" (") +
           latencyText(fastest->latencyMs, LatencyPlace::row) + QStringLiteral(")");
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
    // The second half is the condition under which wifiSNRDescription() has a value, so the row
    // appears when there is a security name or an SNR to put in it. Change the two together.
    return report.wifiSecurity || (report.wifiRSSI && report.wifiNoise);
}

std::vector<NetworkDoctorPresenter::FixButton> NetworkDoctorPresenter::fixButtons()
{
    // The screen model copies the buttons in this order.
    return {fixButton(Fix::flushDNS), fixButton(Fix::renewDHCP), fixButton(Fix::resetARP)};
}

NetworkDoctorPresenter::FixButton NetworkDoctorPresenter::fixButton(Fix fix)
{
    switch (fix) {
    case Fix::flushDNS:
        return {fix, QString::fromUtf8("Wyczyść DNS"), QStringLiteral("bolt.badge.clock.fill"),
                QString::fromUtf8("Wyczyść pamięć podręczną DNS i zrestartuj responder mDNS"),
                QString::fromUtf8("Pamięć podręczna DNS została wyczyszczona")};
    case Fix::renewDHCP:
        return {fix, QString::fromUtf8("Odnów DHCP"), QStringLiteral("arrow.triangle.2.circlepath"),
                QString::fromUtf8("Wyślij zapytanie do routera o ponowne przydzielenie adresu IP"),
                QString::fromUtf8("Wysłano żądanie odnowienia DHCP")};
    case Fix::resetARP:
        // Leaves the switch for the return below, which also gives the function a result for a
        // value outside the enum.
        break;
    }
    return {Fix::resetARP, QStringLiteral("Zresetuj ARP"), QStringLiteral("trash.circle"),
            QString::fromUtf8("Wyczyść tablicę mapowania adresów IP na adresy MAC w sieci lokalnej"),
            QStringLiteral("Wyczyszczono wpisy tablicy ARP")};
}

QString NetworkDoctorPresenter::fixMessage(Fix fix, bool succeeded)
{
    const FixButton button = fixButton(fix);
    // A failure is built from the button's title, for example "Nie udało się: Odnów DHCP"; a
    // success uses the button's own confirmation.
    return succeeded ? button.confirmation : QString::fromUtf8("Nie udało się: ") + button.title;
}

} // namespace zelvix
