#include "network/NetworkDoctorReport.h"

#include "texts/Text.h"

namespace zelvix {

QString NetworkDoctorReport::wifiQualityDescription() const
{
    if (!wifiRSSI)
        return t(LocalizedKey::networkDoctorNoWiFiData);
    const int s = *wifiRSSI;
    const LocalizedKey label = s >= -50   ? LocalizedKey::networkDoctorSignalExcellent
                               : s >= -65 ? LocalizedKey::networkDoctorSignalVeryGood
                               : s >= -75 ? LocalizedKey::networkDoctorSignalFair
                                          : LocalizedKey::networkDoctorSignalWeak;
    return t(label, s);
}

std::optional<QString> NetworkDoctorReport::wifiSNRDescription() const
{
    if (!wifiRSSI || !wifiNoise)
        return std::nullopt;
    const long long margin = static_cast<long long>(*wifiRSSI) - *wifiNoise;
    const LocalizedKey label = margin >= 40   ? LocalizedKey::networkDoctorNoiseExcellent
                               : margin >= 25 ? LocalizedKey::networkDoctorNoiseVeryGood
                               : margin >= 15 ? LocalizedKey::networkDoctorNoiseModerate
                                              : LocalizedKey::networkDoctorNoiseHigh;
    return t(label, std::int64_t(margin));
}

std::optional<DNSServerBenchmarkItem> NetworkDoctorReport::fastestDNSServer() const
{
    std::optional<DNSServerBenchmarkItem> fastest;
    for (const DNSServerBenchmarkItem& item : dnsBenchmark) {
        if (item.latencyMs && (!fastest || *item.latencyMs < *fastest->latencyMs))
            fastest = item;
    }
    return fastest;
}

} // namespace zelvix
