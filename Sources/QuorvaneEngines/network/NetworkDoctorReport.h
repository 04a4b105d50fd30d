#pragma once

#include "network/DNSServerBenchmarkItem.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace zelvix {

/// The result of one network diagnosis. Set once when made; the labels it builds are fixed
/// Polish texts.
struct NetworkDoctorReport
{
    /// The default gateway's address as the route source gave it; absent without a default
    /// route (an empty text counts as present).
    std::optional<QString> gatewayIP;
    /// Average ping time to the gateway in milliseconds.
    std::optional<double> gatewayPingMs;
    /// The same as the Cloudflare entry's latency in `dnsBenchmark`.
    std::optional<double> cloudflarePingMs;
    /// The same as the Google entry's latency in `dnsBenchmark`.
    std::optional<double> googlePingMs;
    /// The interface the kernel's default route leaves by; absent without one (each screen
    /// words that itself).
    std::optional<QString> activeInterface;
    std::optional<QString> wifiSSID;
    std::optional<QString> wifiPHYMode;
    std::optional<QString> wifiChannel;
    /// Signal strength in dBm.
    std::optional<int> wifiRSSI;
    /// Noise level in dBm.
    std::optional<int> wifiNoise;
    /// Link rate in whole Mbit/s.
    std::optional<int> wifiTxRate;
    /// The name servers of the system resolver configuration, in file order, without repeats.
    QStringList dnsServers;
    /// True exactly when `gatewayIP` is present.
    bool isConnected = false;
    std::optional<QString> wifiSecurity;
    /// The five resolvers, ranked by latency (absent last; ties keep the table's order).
    std::vector<DNSServerBenchmarkItem> dnsBenchmark;

    bool operator==(const NetworkDoctorReport&) const = default;

    /// "Brak danych Wi-Fi" without a signal, else a quality label, the signal and " dBm)".
    QString wifiQualityDescription() const;
    /// A label by the signal-to-noise margin, the margin and " dB)"; absent unless both the
    /// signal and the noise are present.
    std::optional<QString> wifiSNRDescription() const;
    /// The entry with the smallest present latency, the first of equals; absent when none
    /// has a latency.
    std::optional<DNSServerBenchmarkItem> fastestDNSServer() const;
};

} // namespace zelvix
