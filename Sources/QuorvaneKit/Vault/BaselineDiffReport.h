#pragma once

#include "CodeSignStatus.h"
#include "GuardSentence.h"
#include "JsonValue.h"
#include "PersistenceScanItem.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace zelvix {

/// A persistence entry present in the baseline and now, whose file digest, signature
/// verdict or executable path changed. Identified by `currentItem.id`.
struct BaselineModifiedItem
{
    PersistenceScanItem currentItem;
    std::optional<QString> previousSHA256;
    std::optional<QString> currentSHA256;
    std::optional<CodeSignStatus> previousCodeSignStatus;
    std::optional<CodeSignStatus> currentCodeSignStatus;
    /// What changed, in order (digest, verdict, executable): the kit's sentences, which the
    /// screens word in the interface language.
    QList<GuardSentence> changes;

    /// The changes' Polish texts joined by "; ", as the JSON form keeps them.
    QString changeDescription() const;

    const QString& id() const { return currentItem.id; }
    /// Members in field order; absent optionals left out.
    platform::JsonValue toJson() const;

    friend bool operator==(const BaselineModifiedItem&, const BaselineModifiedItem&) = default;
};

/// What changed in the system's persistence since the baseline: entries added, removed and
/// modified, each list sorted by name.
struct BaselineDiffReport
{
    QDateTime baselineDate;
    QDateTime diffDate;
    /// List lengths, repeated ids counted.
    int totalBaselineItemsCount = 0;
    int totalCurrentItemsCount = 0;
    QList<PersistenceScanItem> addedItems;
    QList<PersistenceScanItem> removedItems;
    QList<BaselineModifiedItem> modifiedItems;

    bool hasChanges() const;
    /// One Polish line: "+2 dodanych, ~1 zmodyfikowanych, -3 usuniętych", or the no-change text.
    QString summary() const;
    /// Members in field order, dates in reference seconds.
    platform::JsonValue toJson() const;

    friend bool operator==(const BaselineDiffReport&, const BaselineDiffReport&) = default;
};

} // namespace zelvix
