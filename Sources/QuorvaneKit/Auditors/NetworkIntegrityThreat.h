#pragma once

#include "FindingCategory.h"
#include "GuardSentence.h"
#include "ThreatSeverity.h"

#include <QString>

#include <optional>

namespace zelvix {

/// One sign of tampering with name resolution: a hosts entry for a security domain, a
/// resolver on this machine, or a spoofed neighbour table. Identified by `id`, which may
/// recur ("dns_loopback_proxy" for both loopback resolvers); equality covers every field.
struct NetworkIntegrityThreat
{
    QString id;
    /// The kit's sentences, which the screens word in the interface language.
    GuardSentence title;
    GuardSentence details;
    ThreatSeverity severity = ThreatSeverity::critical;
    FindingCategory category = FindingCategory::dnsIntegrityThreat;
    std::optional<QString> targetDomainOrIP;
    /// True for hosts-file entries only.
    bool canAutoRemediate = false;

    friend bool operator==(const NetworkIntegrityThreat&, const NetworkIntegrityThreat&) = default;
};

} // namespace zelvix
