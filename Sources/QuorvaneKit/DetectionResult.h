#pragma once

#include "GuardSentence.h"
#include "ThreatSeverity.h"

#include <QHashFunctions>
#include <QString>

namespace zelvix {

/// The answer of every matcher of the signature engine: which threat, how serious, which
/// matcher ("HashDatabase", "YARARules", "NamePatternMatcher") and rule, and the kit's
/// explanation as its sentence. A value.
struct DetectionResult
{
    QString threatName;
    ThreatSeverity severity = ThreatSeverity::info;
    QString engine;
    QString matchedRule;
    GuardSentence details;

    friend bool operator==(const DetectionResult&, const DetectionResult&) = default;
};

inline size_t qHash(const DetectionResult& result, size_t seed = 0) noexcept
{
    return qHashMulti(seed, result.threatName, int(result.severity), result.engine, result.matchedRule,
                      result.details.polish());
}

} // namespace zelvix
