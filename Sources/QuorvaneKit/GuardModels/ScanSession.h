#pragma once

#include "GuardFinding.h"

#include <QList>

namespace zelvix {

/// What one security scan produced. Identified by `id`; neither comparable nor hashable.
/// Only `findings` changes after construction: flags are set in place when a finding is
/// quarantined and a finding is removed when the user trusts its object. Nothing is derived:
/// `durationSeconds` and `itemsScannedCount` stay as stored.
struct ScanSession
{
    QUuid id;
    QDateTime startedAt;
    QDateTime completedAt;
    qint64 itemsScannedCount = 0;
    /// In the order the stages produced them.
    QList<GuardFinding> findings;
    /// Set by the engine to `completedAt` minus `startedAt` when it builds the session.
    double durationSeconds = 0.0;

    /// All six members in field order, dates in `dateForm`.
    platform::JsonValue
    toJson(platform::JsonDateForm dateForm = platform::JsonDateForm::referenceSeconds) const;
    static ScanSession fromJson(const QJsonValue& json, const GuardDecodingContext& context = {});
};

} // namespace zelvix
