#pragma once

#include "FindingCategory.h"
#include "GuardDecodingContext.h"
#include "GuardSentence.h"
#include "JsonValue.h"
#include "PrivacyDeviceType.h"
#include "ThreatSeverity.h"

#include <QDateTime>
#include <QJsonValue>
#include <QStringList>
#include <QUrl>
#include <QUuid>

#include <optional>

namespace zelvix {

/// One alert the security controller raises while it watches the machine. Identified by `id`
/// (new for every alert); equality covers all eight fields, `id` included.
struct RealTimeSecurityAlert
{
    QUuid id;
    QDateTime timestamp;
    /// Short headline, a sentence of the kit's for its own alerts.
    GuardSentence title;
    /// What was detected and where.
    GuardSentence message;
    /// The file the alert is about; none when it is about no file (then quarantine only dismisses).
    std::optional<QUrl> targetURL;
    /// Used when the alert is turned into a finding.
    FindingCategory category = FindingCategory::userLaunchAgent;
    ThreatSeverity severity = ThreatSeverity::info;
    bool canQuarantine = false;

    /// Members in field order; "targetURL" only when present. "title" and "message" are the Polish
    /// texts, as readers of the earlier form expect, the sentences following as "titleSentence" and
    /// "messageSentence"; a record without them reads each from its text once.
    platform::JsonValue
    toJson(platform::JsonDateForm dateForm = platform::JsonDateForm::referenceSeconds) const;
    static RealTimeSecurityAlert fromJson(const QJsonValue& json, const GuardDecodingContext& context = {});

    friend bool operator==(const RealTimeSecurityAlert&, const RealTimeSecurityAlert&) = default;
};

size_t qHash(const RealTimeSecurityAlert& alert, size_t seed = 0) noexcept;

/// The three kinds of alert the controller raises, with their fixed Polish texts.
/// The file name in a message is the last path component of the file.
namespace RealTimeSecurityAlerts {
/// A file in a watched folder matched a signature rule or carries an invalid signature.
RealTimeSecurityAlert threatDetected(const QUuid& id, const QDateTime& timestamp, const QUrl& file);
/// An installer package in a watched folder was judged suspicious; `reasons` are the
/// inspection's reasons, of which the message quotes the first (nothing when there is none).
RealTimeSecurityAlert suspiciousInstaller(const QUuid& id, const QDateTime& timestamp, const QUrl& package,
                                          ThreatSeverity severity, const QList<GuardSentence>& reasons);
/// An application started using the camera or the microphone (named as
/// `PrivacyDeviceTypes::deviceLabel` names it) by the process the watch named; no file, so no
/// quarantine.
RealTimeSecurityAlert deviceAccess(const QUuid& id, const QDateTime& timestamp, PrivacyDeviceType device,
                                   const QString& deviceName, const GuardSentence& processName);
} // namespace RealTimeSecurityAlerts

} // namespace zelvix
