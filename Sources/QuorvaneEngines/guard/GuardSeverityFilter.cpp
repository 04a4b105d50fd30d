/*
 * Converts between filter and severity by shifting the number by the place of INFO, which relies
 * on both enumerations keeping one order.
 */
#include "guard/GuardSeverityFilter.h"

namespace zelvix::GuardSeverityFilters {

std::optional<ThreatSeverity> severity(GuardSeverityFilter filter)
{
    // HIGH (4) less INFO (1) gives 3. ALL gives -1 and fails the range test.
    const int index = int(filter) - int(GuardSeverityFilter::INFO);
    if (index < 0 || index > int(ThreatSeverity::critical))
        return std::nullopt;
    return static_cast<ThreatSeverity>(index);
}

GuardSeverityFilter filter(std::optional<ThreatSeverity> severity)
{
    if (!severity)
        return GuardSeverityFilter::ALL;
    return static_cast<GuardSeverityFilter>(int(*severity) + int(GuardSeverityFilter::INFO));
}

QString name(GuardSeverityFilter filter)
{
    const std::optional<ThreatSeverity> shown = severity(filter);
    return shown ? ThreatSeverities::rawValue(*shown) : QStringLiteral("all");
}

} // namespace zelvix::GuardSeverityFilters
