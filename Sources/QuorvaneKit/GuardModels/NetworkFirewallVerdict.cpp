/*
 * Maps each verdict to its fixed Polish label and back; the labels are stored in records, so
 * changing one makes records written with it unreadable.
 */
#include "NetworkFirewallVerdict.h"

#include <array>

namespace zelvix::NetworkFirewallVerdicts {

namespace {
// `fromRawValue` searches only this list; a case missing here could be written but not read back.
constexpr std::array<NetworkFirewallVerdict, 4> allCases = {
    NetworkFirewallVerdict::trustedSystem,
    NetworkFirewallVerdict::trustedDeveloper,
    NetworkFirewallVerdict::untrustedAlert,
    NetworkFirewallVerdict::suspiciousThreat,
};
} // namespace

QString rawValue(NetworkFirewallVerdict verdict)
{
    switch (verdict) {
    case NetworkFirewallVerdict::trustedSystem:
        return QStringLiteral("Zaufana usługa Apple");
    case NetworkFirewallVerdict::trustedDeveloper:
        return QStringLiteral("Podpisany Developer ID");
    case NetworkFirewallVerdict::untrustedAlert:
        return QStringLiteral("Niepodpisany program (Wymaga uwagi)");
    case NetworkFirewallVerdict::suspiciousThreat:
        return QStringLiteral("Zagrożenie sieciowe (Blokuj)");
    }
    // Reached only by a value outside the enum's four cases.
    return {};
}

std::optional<NetworkFirewallVerdict> fromRawValue(const QString& raw)
{
    for (NetworkFirewallVerdict verdict : allCases)
        if (rawValue(verdict) == raw)
            return verdict;
    return std::nullopt;
}

} // namespace zelvix::NetworkFirewallVerdicts
