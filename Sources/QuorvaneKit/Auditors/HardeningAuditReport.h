#pragma once

#include "GuardDecodingContext.h"
#include "GuardSentence.h"
#include "HardeningCategory.h"
#include "JsonValue.h"
#include "ThreatSeverity.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <algorithm>

namespace zelvix {

/// One of the seven posture checks and its outcome.
struct HardeningCheckItem
{
    /// One of the seven fixed identifiers ("hardening_sip", ...).
    QString id;
    /// The check's name, as the auditor's sentence.
    GuardSentence title;
    /// Stored as its English label ("System Core").
    HardeningCategory category = HardeningCategory::systemCore;
    bool isPassed = false;
    /// The outcome, as the auditor's sentence (plain where the check could not run).
    GuardSentence statusDescription;
    /// "Konfiguracja optymalna." when passed, else the check's advice, as the auditor's sentence.
    GuardSentence recommendation;
    /// Fixed per check, whatever the outcome.
    ThreatSeverity severity = ThreatSeverity::info;
    int weight = 0;
    /// False when the check could not run on this system: then it is neither passed nor
    /// failed and its weight does not count.
    bool isAvailable = true;

    /// Members named as the fields, in field order; `category` and `severity` as their raw
    /// values; "title", "statusDescription" and "recommendation" hold the Polish texts,
    /// "titleSentence", "statusSentence" and "recommendationSentence" their kinds and values,
    /// read back once from the texts in a report stored before.
    platform::JsonValue toJson() const;
    static HardeningCheckItem fromJson(const QJsonValue& json, const GuardDecodingContext& context = {});

    friend bool operator==(const HardeningCheckItem&, const HardeningCheckItem&) = default;
};

size_t qHash(const HardeningCheckItem& item, size_t seed = 0) noexcept;

/// The posture grade: the weights of the passed checks as a score and a letter.
struct HardeningAuditReport
{
    QDateTime timestamp;
    int score = 0;
    /// "A", "B", "C", "D" or "F".
    QString grade;
    /// Always all seven, in check order.
    QList<HardeningCheckItem> items;

    qsizetype passedCount() const
    {
        return std::count_if(items.cbegin(), items.cend(),
                             [](const HardeningCheckItem& i) { return i.isPassed; });
    }
    /// The checks that ran and did not pass.
    qsizetype failedCount() const { return items.size() - passedCount() - unavailableCount(); }
    /// The checks that could not run on this system.
    qsizetype unavailableCount() const
    {
        return std::count_if(items.cbegin(), items.cend(),
                             [](const HardeningCheckItem& i) { return !i.isAvailable; });
    }

    /// "timestamp", "score", "grade", "items"; the date in `dateForm`.
    platform::JsonValue
    toJson(platform::JsonDateForm dateForm = platform::JsonDateForm::referenceSeconds) const;
    static HardeningAuditReport fromJson(const QJsonValue& json, const GuardDecodingContext& context = {});

    friend bool operator==(const HardeningAuditReport&, const HardeningAuditReport&) = default;
};

} // namespace zelvix
