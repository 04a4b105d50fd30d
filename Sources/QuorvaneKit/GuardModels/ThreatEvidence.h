#pragma once

#include "CodeSigningReport.h"

namespace zelvix {

/// The evidence behind a finding's verdict: digests, size, signature, the rule and the
/// component that decided, the examined property list and the matched strings.
struct ThreatEvidence
{
    /// SHA-256 as hex, or a writer's placeholder ("none" for persistence entries).
    QString sha256;
    std::optional<QString> md5;
    /// Bytes of the examined file; 0 where no file was measured.
    qint64 fileSize = 0;
    CodeSigningReport codeSigning;
    /// The rule or check that produced the finding ("SUSPICIOUS_PROCESS_TREE_RCE").
    std::optional<QString> matchedRuleName;
    /// The deciding component ("Heuristic", "CodeSignIntegrity", ...).
    QString detectionEngine;
    std::optional<QMap<QString, QString>> rawPlistContent;
    /// Matched strings or the writer's reasons; may be empty.
    QStringList matchedStrings;

    /// Members in field order; absent optionals left out, `matchedStrings` always written.
    platform::JsonValue toJson() const;
    static ThreatEvidence fromJson(const QJsonValue& json, const GuardDecodingContext& context = {});

    friend bool operator==(const ThreatEvidence&, const ThreatEvidence&) = default;
};

size_t qHash(const ThreatEvidence& evidence, size_t seed = 0) noexcept;

} // namespace zelvix
