#pragma once

#include "ThreatSeverity.h"

#include <QHashFunctions>
#include <QString>

namespace zelvix {

/// The answer of every matcher of the signature engine: which threat, how serious, which
/// matcher ("HashDatabase", "YARARules", "NamePatternMatcher") and rule, and a Polish
/// explanation. A value.
struct DetectionResult
{
    QString threatName;
    ThreatSeverity severity = ThreatSeverity::info;
    QString engine;
    QString matchedRule;
    QString details;

    friend bool operator==(const DetectionResult&, const DetectionResult&) = default;
};

inline size_t qHash(const DetectionResult& result, size_t seed = 0) noexcept
{
    return qHashMulti(seed, result.threatName, int(result.severity), result.engine, result.matchedRule,
                      result.details);
}

} // namespace zelvix
