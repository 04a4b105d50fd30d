#pragma once

#include "network/NetworkDoctorReport.h"
#include "design/Tint.h"

#include <QString>

#include <optional>
#include <vector>

namespace zelvix {

/// What the network doctor screen shows of a report, apart from its drawing: texts, tints by
/// threshold and which rows appear. The screen's texts are fixed Polish texts; numbers never
/// follow the user's locale. Pure; any thread.
class NetworkDoctorPresenter
{
public:
    /// Where a latency is shown: the gauges write an absent one "--", the rows "—".
    enum class LatencyPlace { gauge, row };

    /// One of the three ping gauges.
    struct Gauge
    {
        QString title;
        QString host;
        std::optional<double> latencyMs;
        /// The card's outline colour.
        Tint accent;
    };

    /// One of the three repairs.
    enum class Fix { flushDNS = 0, renewDHCP = 1, resetARP = 2 };
    struct FixButton
    {
        Fix fix;
        QString title;
        QString icon;
        QString helpText;
        /// What the screen says once the repair worked.
        QString confirmation;
    };

    /// Absent: secondary text colour; below 20 ms green, below 60 cyan, below 120 orange,
    /// else red.
    static Tint latencyTint(std::optional<double> latencyMs);
    /// "12.5 ms" (one decimal, a point whatever the locale); absent "--" or "—".
    static QString latencyText(std::optional<double> latencyMs, LatencyPlace place);
    /// The gateway, or "Brak" without one.
    static QString gatewayText(const std::optional<QString>& gatewayIP);
    /// The default route's interface, or "None" without a default route.
    static QString interfaceText(const std::optional<QString>& interfaceName);
    /// The name servers joined with ", ", or "Automatyczny" when there are none.
    static QString dnsServersText(const QStringList& dnsServers);
    /// The resolver's address as the report's benchmark lists it; empty when it is missing.
    static QString resolverAddress(const NetworkDoctorReport& report, const QString& id);
    /// LAN gateway, Cloudflare and Google, in that order.
    static std::vector<Gauge> gauges(const NetworkDoctorReport& report);

    /// Whether the row is the report's fastest resolver.
    static bool isFastest(const NetworkDoctorReport& report, const DNSServerBenchmarkItem& item);
    /// "Najszybszy: Cloudflare (12.5 ms)"; absent when no resolver answered.
    static std::optional<QString> fastestText(const NetworkDoctorReport& report);

    /// "866 Mbps".
    static QString linkRateText(int megabitsPerSecond);
    /// "SNR: " and the signal-to-noise sentence; absent without both figures.
    static std::optional<QString> snrText(const NetworkDoctorReport& report);
    /// The Wi-Fi card's third row shows with a security label or with both signal and noise.
    static bool showsSecurityRow(const NetworkDoctorReport& report);

    /// The three repairs in the screen's order.
    static std::vector<FixButton> fixButtons();
    static FixButton fixButton(Fix fix);
    /// The confirmation when the repair worked, else "Nie udało się: " and the button's title.
    static QString fixMessage(Fix fix, bool succeeded);
};

} // namespace zelvix
