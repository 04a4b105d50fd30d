#pragma once

#include "GuardSentence.h"

#include "ThreatSeverity.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace zelvix {

/// One installed configuration profile as the profiles audit judged it. Identified by `id`
/// (its profile identifier, which two profiles may share); equality covers every field.
struct ConfigurationProfileItem
{
    QString id;
    QString profileIdentifier;
    QString profileName;
    std::optional<QString> organization;
    /// The payload types found, in payload order, as written.
    QStringList payloadTypes;
    /// Always true: nothing examines a profile's signature, so this states no signature
    /// state and must never be shown as one.
    bool isSigned = true;
    bool isSuspicious = false;
    ThreatSeverity severity = ThreatSeverity::low;
    /// One of the kit's sentences per payload rule that fired, in order of payloads and rules.
    QList<GuardSentence> suspiciousReasons;
    /// "path" (the source file, or "profiles_cli") and "org" (the organization or "Brak").
    QMap<QString, QString> rawMetadata;

    friend bool operator==(const ConfigurationProfileItem&, const ConfigurationProfileItem&) = default;
};

} // namespace zelvix
