#include "ThreatSeverity.h"

namespace zelvix::ThreatSeverities {

QString rawValue(ThreatSeverity severity)
{
    switch (severity) {
    case ThreatSeverity::info:
        return QStringLiteral("info");
    case ThreatSeverity::low:
        return QStringLiteral("low");
    case ThreatSeverity::medium:
        return QStringLiteral("medium");
    case ThreatSeverity::high:
        return QStringLiteral("high");
    case ThreatSeverity::critical:
        return QStringLiteral("critical");
    }
    return {};
}

std::optional<ThreatSeverity> fromRawValue(const QString& raw)
{
    for (ThreatSeverity severity : allCases)
        if (rawValue(severity) == raw)
            return severity;
    return std::nullopt;
}

QString displayName(ThreatSeverity severity)
{
    switch (severity) {
    case ThreatSeverity::info:
        return QStringLiteral("Informacja");
    case ThreatSeverity::low:
        return QStringLiteral("Niski");
    case ThreatSeverity::medium:
        return QStringLiteral("Średni");
    case ThreatSeverity::high:
        return QStringLiteral("Wysoki");
    case ThreatSeverity::critical:
        return QStringLiteral("Krytyczny");
    }
    return {};
}

} // namespace zelvix::ThreatSeverities
