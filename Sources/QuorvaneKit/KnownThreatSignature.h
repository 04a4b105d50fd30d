#pragma once

#include "FindingCategory.h"
#include "GuardSentence.h"
#include "ThreatSeverity.h"

#include <QHashFunctions>
#include <QString>

namespace zelvix {

/// One record of the signature engine's digest table: the SHA-256 of a threat sample and
/// what a hit reports. A value.
struct KnownThreatSignature
{
    /// 64 lower-case hexadecimal digits.
    QString sha256;
    QString threatName;
    ThreatSeverity severity = ThreatSeverity::info;
    /// Carried in the table; not copied into a `DetectionResult`.
    FindingCategory category = FindingCategory::malwareSignature;
    /// The kit's explanation, reported as the result's details.
    GuardSentence description;

    friend bool operator==(const KnownThreatSignature&, const KnownThreatSignature&) = default;
};

inline size_t qHash(const KnownThreatSignature& signature, size_t seed = 0) noexcept
{
    return qHashMulti(seed, signature.sha256, signature.threatName, int(signature.severity),
                      int(signature.category), signature.description.polish());
}

} // namespace zelvix
