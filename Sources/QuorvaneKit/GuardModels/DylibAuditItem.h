#pragma once

#include "CodeSigningReport.h"
#include "GuardSentence.h"
#include "DylibThreatCategory.h"
#include "ThreatSeverity.h"

#include <QUuid>

namespace zelvix {

/// One library reference the dylib injection audit reports. Identified by `id` (new for every
/// item); equality covers all eleven fields, `id` included.
struct DylibAuditItem
{
    QUuid id;
    /// "<plist or app> → <variable>" as plain text, or the auditor's name for a loaded library's
    /// problem with the library's file name.
    GuardSentence name;
    QString dylibPath;
    /// A process that has the library loaded; the auditor leaves it absent.
    std::optional<qint32> processPID;
    /// The job's label or the application's name; none for loaded libraries.
    std::optional<QString> processName;
    /// The property list that sets the variable; none for loaded libraries.
    std::optional<QString> sourceConfigPath;
    DylibThreatCategory category = DylibThreatCategory::envInsertLaunchItem;
    ThreatSeverity severity = ThreatSeverity::info;
    /// The library file's report; `CodeSigningReport::unsignedDefault()` when the file is missing.
    CodeSigningReport codeSigning;
    bool isSuspicious = false;
    /// The auditor's explanation.
    GuardSentence details;

    /// Members in field order; absent optionals left out; "name" and "details" hold the Polish
    /// texts, "nameSentence" and "detailsSentence" beside them their kinds and values.
    platform::JsonValue toJson() const;
    static DylibAuditItem fromJson(const QJsonValue& json, const GuardDecodingContext& context = {});

    friend bool operator==(const DylibAuditItem&, const DylibAuditItem&) = default;
};

size_t qHash(const DylibAuditItem& item, size_t seed = 0) noexcept;

} // namespace zelvix
