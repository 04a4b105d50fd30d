#pragma once

#include "CodeSigningReport.h"
#include "GuardSentence.h"
#include "TCCPermissionCategory.h"

#include <QUuid>

namespace zelvix {

/// One privacy grant of one client program for one of the eight audited services.
/// Identified by `id` (new for every entry built); equality covers all eight fields.
struct TCCPermissionEntry
{
    QUuid id;
    TCCPermissionCategory service = TCCPermissionCategory::camera;
    /// A bundle identifier, or an absolute path (text beginning with "/").
    QString clientIdentifier;
    /// The database's client-type value, as read.
    qint64 clientType = 0;
    bool isAllowed = false;
    /// The code-signature report of the client's program.
    CodeSigningReport codeSigning;
    bool isSuspicious = false;
    /// The auditor's explanation when it judged the grant suspicious.
    std::optional<GuardSentence> suspiciousReason;

    /// Members in field order; "service" holds the raw value ("kTCCServiceCamera"); the reason as
    /// its Polish text under "suspiciousReason" and its kind and values under
    /// "suspiciousReasonSentence".
    platform::JsonValue toJson() const;
    static TCCPermissionEntry fromJson(const QJsonValue& json, const GuardDecodingContext& context = {});

    friend bool operator==(const TCCPermissionEntry&, const TCCPermissionEntry&) = default;
};

size_t qHash(const TCCPermissionEntry& entry, size_t seed = 0) noexcept;

} // namespace zelvix
