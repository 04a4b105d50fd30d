#pragma once

#include "GuardSentence.h"

#include "CodeSigningReport.h"
#include "ThreatSeverity.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUuid>

#include <optional>

namespace zelvix {

/// One entry marked by the download quarantine, with what its mark, the download events
/// and its signature say.
struct QuarantineAuditItem
{
    QUuid id;
    QUrl url;
    QString fileName;
    /// The attribute's text as read.
    QString quarantineRawString;
    std::optional<QString> quarantineFlags;
    std::optional<QDateTime> downloadDate;
    std::optional<QString> agentName;
    std::optional<QString> eventUUID;
    std::optional<QString> originURL;
    std::optional<QString> dataURL;
    CodeSigningReport codeSigning;
    bool isSuspicious = false;
    /// The kit's sentences, in rule order.
    QList<GuardSentence> suspiciousReasons;
    ThreatSeverity severity = ThreatSeverity::info;
};

/// The four fields of a quarantine attribute.
struct ParsedQuarantineAttribute
{
    std::optional<QString> flags;
    std::optional<QDateTime> date;
    std::optional<QString> agent;
    std::optional<QString> uuid;
};

/// One row of the download-events database.
struct QuarantineEvent
{
    std::optional<QString> originURL;
    std::optional<QString> dataURL;
    std::optional<QString> senderName;
};

} // namespace zelvix
