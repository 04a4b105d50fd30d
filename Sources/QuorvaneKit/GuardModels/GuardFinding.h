#pragma once

#include "FileIdentity.h"
#include "FindingCategory.h"
#include "FindingRule.h"
#include "FindingSubject.h"
#include "GuardSentence.h"
#include "NativePath.h"
#include "ThreatEvidence.h"
#include "ThreatSeverity.h"

#include <QDateTime>
#include <QList>
#include <QUrl>
#include <QUuid>

namespace zelvix {

/// One object on the machine that a detector, auditor or sentinel judged worth showing.
/// Identified by `id` (new for every finding built); equality takes all fields, hashing
/// the ten coded ones, the two flags included. Only `isIgnored` and `isQuarantined` change after
/// construction (in place, inside `ScanSession::findings`).
struct GuardFinding
{
    QUuid id;
    /// Short title as its kind and values, which the screens word in the interface language; its
    /// Polish text (`title.polish()`) is the vault's threat name and what the findings export writes.
    GuardSentence title;
    /// The object the finding is about; quarantine moves this file.
    QUrl targetURL;
    std::optional<QUrl> executableURL;
    FindingCategory category = FindingCategory::userLaunchAgent;
    ThreatSeverity severity = ThreatSeverity::info;
    QDateTime detectedAt;
    ThreatEvidence evidence;
    bool isIgnored = false;
    bool isQuarantined = false;
    /// The allowlist entry that keeps this finding away, when it is not the target's path
    /// (a persistence, extension, profile or DNS threat identifier, a privacy client). Not
    /// coded; empty for records read from a file.
    QString allowlistKey{};
    /// Whether the target is the one file the finding is about, so that moving it into the
    /// vault removes the threat. Not coded; false for records read from a file.
    bool isQuarantinable = false;
    /// The bytes of `targetURL`'s path as the file system stores them, and the file the finding
    /// read there (device and inode), for a finding about one file it read; quarantine moves
    /// that file and no other. Not coded; empty for records read from a file.
    platform::NativePath targetPath{};
    std::optional<platform::FileIdentity> targetIdentity{};
    /// What the target is: a program judged by its signature, or the text file that declares
    /// an entry. Not coded; `program` for records read from a file.
    FindingSubject subject = FindingSubject::program;
    /// The start-up entry judge's rule that decided; `named` for every other finding (its rule
    /// is `evidence.matchedRuleName`). Not coded.
    FindingRule rule = FindingRule::named;

    /// Members in field order; "executableURL" only when present; dates in `dateForm`. "title" is
    /// the Polish text, as readers of the earlier form expect; the sentence itself follows it as
    /// "titleSentence". A record without it (the earlier form) reads its title from that text once.
    platform::JsonValue
    toJson(platform::JsonDateForm dateForm = platform::JsonDateForm::referenceSeconds) const;
    static GuardFinding fromJson(const QJsonValue& json, const GuardDecodingContext& context = {});

    friend bool operator==(const GuardFinding&, const GuardFinding&) = default;
};

size_t qHash(const GuardFinding& finding, size_t seed = 0) noexcept;

/// The rule every user of findings applies (engine count, recount, screen filters);
/// deliberately not a member of the record.
namespace GuardFindings {
/// The string the allowlist holds to keep `finding` away: its key, else its target's path.
QString allowlistKeyOf(const GuardFinding& finding);
/// Active while neither ignored nor quarantined.
bool isActive(const GuardFinding& finding);
/// The number of active findings in `findings`.
qint64 activeCount(const QList<GuardFinding>& findings);
} // namespace GuardFindings

} // namespace zelvix
