/*
 * Maps severities to tints on two separate scales, so one severity can differ between them.
 */
#include "guard/GuardSeverityTints.h"

namespace zelvix::GuardSeverityTints {

Tint severity(ThreatSeverity severity)
{
    switch (severity) {
    case ThreatSeverity::info:
    case ThreatSeverity::low:
        return Tint::accent;
    case ThreatSeverity::medium:
        return Tint::yellow;
    case ThreatSeverity::high:
        return Tint::orange;
    case ThreatSeverity::critical:
        return Tint::red;
    }
    // Reached for a number that is no case, which would otherwise leave the function without a
    // return value.
    return Tint::accent;
}

Tint rootAlert(ThreatSeverity severity)
{
    return severity == ThreatSeverity::high ? Tint::red : Tint::orange;
}

} // namespace zelvix::GuardSeverityTints
