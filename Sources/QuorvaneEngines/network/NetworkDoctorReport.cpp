/*
 * Turns the raw numbers of a finished diagnosis into texts and picks the quickest resolver.
 * Nothing is cached: each call works from the report's current fields.
 */
#include "network/NetworkDoctorReport.h"

#include "texts/Text.h"

namespace zelvix {

QString NetworkDoctorReport::wifiQualityDescription() const
{
    if (!wifiRSSI)
        return t("networkDoctorNoWiFiData"_key);
    const int s = *wifiRSSI;
    // Tested from the strongest limit down, so each step needs only its lower bound: -65 is very
    // good, -66 fair, -76 weak.
    const LocalizedKey label = s >= -50   ? "networkDoctorSignalExcellent"_key
                               : s >= -65 ? "networkDoctorSignalVeryGood"_key
                               : s >= -75 ? "networkDoctorSignalFair"_key
                                          : "networkDoctorSignalWeak"_key;
    return t(label, s);
}

std::optional<QString> NetworkDoctorReport::wifiSNRDescription() const
{
    if (!wifiRSSI || !wifiNoise)
        return std::nullopt;
    // Widened before subtracting so extreme values cannot overflow an int. A signal of -55 with
    // noise of -90 gives 35, which is very good.
    const long long margin = static_cast<long long>(*wifiRSSI) - *wifiNoise;
    const LocalizedKey label = margin >= 40   ? "networkDoctorNoiseExcellent"_key
                               : margin >= 25 ? "networkDoctorNoiseVeryGood"_key
                               : margin >= 15 ? "networkDoctorNoiseModerate"_key
                                              : "networkDoctorNoiseHigh"_key;
    return t(label, std::int64_t(margin));
}

std::optional<DNSServerBenchmarkItem> NetworkDoctorReport::fastestDNSServer() const
{
    std::optional<DNSServerBenchmarkItem> fastest;
    for (const DNSServerBenchmarkItem& item : dnsBenchmark) {
        // An item without a latency never becomes the fastest, so the stored one can be
        // dereferenced here.
        if (item.latencyMs && (!fastest || *item.latencyMs < *fastest->latencyMs))
            fastest = item;
    }
    return fastest;
}

} // namespace zelvix
