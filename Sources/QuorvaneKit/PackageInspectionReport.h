#pragma once

#include "GuardDecodingContext.h"
#include "GuardSentence.h"
#include "JsonValue.h"
#include "ThreatSeverity.h"

#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace zelvix {

/// What `InstallerPackageInspector` found in one flat installer package: its signature, what
/// it installs where, and the Polish reasons why it is suspicious. A value; equality and
/// hashing over every field; coded with the field names as keys.
struct PackageInspectionReport
{
    /// The inspected file as it was passed in.
    QUrl packageURL;
    QString packageName;
    bool isSigned = false;
    /// The first certificate of the signing chain as printed; absent when none was found.
    std::optional<QString> signatureAuthority;
    /// Signed by a Developer ID installer certificate or by Apple.
    bool isTrusted = false;
    /// Payload paths as listed, in their order.
    QStringList installedPaths;
    bool isSuspicious = false;
    /// The inspector's reasons as its sentences, in the order found.
    QList<GuardSentence> suspiciousReasons;
    ThreatSeverity severity = ThreatSeverity::info;
    /// Why the payload was listed only in part (a bound of entries, unpacked bytes or time
    /// was reached), as the inspector's sentence; absent when it was listed whole.
    std::optional<GuardSentence> incompleteReason;

    /// Members in field order; "signatureAuthority" and "incompleteReason" only when present;
    /// "suspiciousReasons" holds the Polish texts, "suspiciousReasonSentences" after it the
    /// sentences, read back once from the texts in a report stored before; likewise
    /// "incompleteReason" and, after it, "incompleteReasonSentence".
    platform::JsonValue toJson() const;
    /// Every key required but "signatureAuthority" and "incompleteReason"; throws
    /// `GuardModelDecodingError`.
    static PackageInspectionReport fromJson(const QJsonValue& json, const GuardDecodingContext& context = {});

    friend bool operator==(const PackageInspectionReport&, const PackageInspectionReport&) = default;
};

size_t qHash(const PackageInspectionReport& report, size_t seed = 0) noexcept;

} // namespace zelvix
