#pragma once

#include "ThreatSeverity.h"
#include "design/Tint.h"

namespace zelvix::GuardSeverityTints {

/// The severity colour of the overview's alerts, the findings' chips and the finding cards:
/// `info` and `low` the accent, `medium` yellow, `high` orange, `critical` red.
Tint severity(ThreatSeverity severity);
/// The root screen's live alert rows: red for `high` alone, orange for every other severity
/// (`critical` included).
Tint rootAlert(ThreatSeverity severity);

} // namespace zelvix::GuardSeverityTints
