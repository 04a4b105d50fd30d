#pragma once

#include <QString>

#include <optional>

namespace zelvix {

/// The firewall-style verdict on an open socket.
enum class NetworkFirewallVerdict : unsigned char {
    trustedSystem,
    trustedDeveloper,
    untrustedAlert,
    suspiciousThreat
};

namespace NetworkFirewallVerdicts {
/// The coded form: the fixed Polish label screens show ("Zagrożenie sieciowe (Blokuj)"); case names are not
/// accepted.
QString rawValue(NetworkFirewallVerdict verdict);
/// The case whose raw value equals `raw` exactly (case-sensitive, no trimming), or nothing.
std::optional<NetworkFirewallVerdict> fromRawValue(const QString& raw);
} // namespace NetworkFirewallVerdicts

} // namespace zelvix
