/*
 * Derives readable Wi-Fi ratings and the fastest DNS server from the values stored in a report,
 * leaving the report unchanged.
 */
#include "NetworkDoctorReport.h"

namespace zelvix {

QString NetworkDoctorReport::wifiQualityDescription() const
{
    if (!wifiRSSI)
        return QString::fromUtf8("Brak danych Wi-Fi");
    const int s = *wifiRSSI;
    // The limits belong to the better band: -50 is still "Doskonały", -51 to -65 "Bardzo dobry",
    // -66 to -75 "Średni".
    const char* label = s >= -50   ? "Doskonały sygnał ("
                        : s >= -65 ? "Bardzo dobry sygnał ("
                        : s >= -75 ? "Średni sygnał ("
                                   : "Słaby sygnał (";
    return QString::fromUtf8(label) + QString::number(s) + QStringLiteral(" dBm)");
}

std::optional<QString> NetworkDoctorReport::wifiSNRDescription() const
{
    if (!wifiRSSI || !wifiNoise)
        return std::nullopt;
    // Signal minus noise: -55 and -90 give 35, which reads "Bardzo dobry (35 dB)". Widening first
    // keeps extreme values from overflowing int.
    const long long margin = static_cast<long long>(*wifiRSSI) - *wifiNoise;
    const char* label = margin >= 40   ? "Znakomity ("
                        : margin >= 25 ? "Bardzo dobry ("
                        : margin >= 15 ? "Umiarkowany ("
                                       : "Wysokie zakłócenia (";
    return QString::fromUtf8(label) + QString::number(margin) + QStringLiteral(" dB)");
}

std::optional<DNSServerBenchmarkItem> NetworkDoctorReport::fastestDNSServer() const
{
    std::optional<DNSServerBenchmarkItem> fastest;
    for (const DNSServerBenchmarkItem& item : dnsBenchmark) {
        // Entries without a latency are skipped. The strict comparison keeps the earlier entry on
        // a tie.
        if (item.latencyMs && (!fastest || *item.latencyMs < *fastest->latencyMs))
            fastest = item;
    }
    return fastest;
}

} // namespace zelvix
