#pragma once

#include "FindingCategory.h"
#include "ThreatEvidence.h"
#include "ThreatSeverity.h"

#include <QDateTime>
#include <QList>
#include <QUrl>
#include <QUuid>

namespace zelvix {

/// One object on the machine that a detector, auditor or sentinel judged worth showing.
/// Identified by `id` (new for every finding built); equality and hashing take all ten
/// fields, the two flags included. Only `isIgnored` and `isQuarantined` change after
/// construction (in place, inside `ScanSession::findings`).
struct GuardFinding
{
    QUuid id;
    /// Short Polish title; the vault's threat name when the finding is quarantined.
    QString title;
    /// The object the finding is about; quarantine moves this file.
    QUrl targetURL;
    std::optional<QUrl> executableURL;
    FindingCategory category = FindingCategory::userLaunchAgent;
    ThreatSeverity severity = ThreatSeverity::info;
    QDateTime detectedAt;
    ThreatEvidence evidence;
    bool isIgnored = false;
    bool isQuarantined = false;

    /// Members in field order; "executableURL" only when present; dates in `dateForm`.
    platform::JsonValue
    toJson(platform::JsonDateForm dateForm = platform::JsonDateForm::referenceSeconds) const;
    static GuardFinding fromJson(const QJsonValue& json, const GuardDecodingContext& context = {});

    friend bool operator==(const GuardFinding&, const GuardFinding&) = default;
};

size_t qHash(const GuardFinding& finding, size_t seed = 0) noexcept;

/// The rule every user of findings applies (engine count, recount, screen filters);
/// deliberately not a member of the record.
namespace GuardFindings {
/// Active while neither ignored nor quarantined.
bool isActive(const GuardFinding& finding);
/// The number of active findings in `findings`.
qint64 activeCount(const QList<GuardFinding>& findings);
} // namespace GuardFindings

} // namespace zelvix
