#pragma once

#include "CodeSigningReport.h"
#include "GuardSentence.h"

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
    /// What matched, one entry per item: the kit's sentence (a rule's details, an inspector's or
    /// a startup entry's reason) or a string matched in a file, kept as plain text and shown as
    /// it is; may be empty.
    QList<GuardSentence> matched;

    /// Each entry's Polish text or plain string, as the earlier records kept them; what the
    /// finding's hash covers, so a finding keeps its identity across the change of form.
    QStringList matchedStrings() const { return GuardSentences::polish(matched); }

    /// Members in field order; absent optionals left out; "matchedStrings" (the texts, as the
    /// earlier readers expect) always written, followed by the entries themselves as
    /// "matchedSentences". A record without them (the earlier form) reads each text back once.
    platform::JsonValue toJson() const;
    static ThreatEvidence fromJson(const QJsonValue& json, const GuardDecodingContext& context = {});

    friend bool operator==(const ThreatEvidence&, const ThreatEvidence&) = default;
};

size_t qHash(const ThreatEvidence& evidence, size_t seed = 0) noexcept;

} // namespace zelvix
