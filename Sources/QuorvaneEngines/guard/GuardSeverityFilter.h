#pragma once

#include "ThreatSeverity.h"

#include <QObject>
#include <QString>

#include <optional>

namespace zelvix {

/// The severity the findings screen filters by, or none (QML: the namespace
/// `GuardSeverityFilters`, whose enumeration the severity chips carry and the findings list
/// takes, `GuardSeverityFilters.HIGH`).
namespace GuardSeverityFilters {
Q_NAMESPACE

/// `ALL` filters nothing; the others in the order of `ThreatSeverity`.
enum class GuardSeverityFilter { ALL, INFO, LOW, MEDIUM, HIGH, CRITICAL };
Q_ENUM_NS(GuardSeverityFilter)

/// The severity shown alone, or none for `ALL` (and for a number that is no case).
std::optional<ThreatSeverity> severity(GuardSeverityFilter filter);
GuardSeverityFilter filter(std::optional<ThreatSeverity> severity);
/// "all" or the severity's raw value ("high"), which names the filter's chip.
QString name(GuardSeverityFilter filter);
} // namespace GuardSeverityFilters

using GuardSeverityFilter = GuardSeverityFilters::GuardSeverityFilter;

} // namespace zelvix
