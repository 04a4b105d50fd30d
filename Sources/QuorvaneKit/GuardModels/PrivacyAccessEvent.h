#pragma once

#include "GuardDecodingContext.h"
#include "GuardSentence.h"
#include "JsonValue.h"
#include "PrivacyDeviceType.h"

#include <QDateTime>
#include <QJsonValue>
#include <QUuid>

namespace zelvix {

/// One observed change in the use of the camera or the microphone. Identified by `id`
/// (new for every event); equality covers all seven fields, `id` included.
struct PrivacyAccessEvent
{
    QUuid id;
    QDateTime timestamp;
    PrivacyDeviceType deviceType = PrivacyDeviceType::microphone;
    /// The capture device's own name as plain text, or the sentinel's label for the built-in
    /// microphone.
    GuardSentence deviceName;
    /// The process held responsible as plain text, or the sentinel's label when it knows none
    /// (or when a camera is connected or disconnected).
    GuardSentence processName;
    std::optional<qint32> pid;
    /// True when the device goes into use; false when it stops, or is connected or disconnected.
    bool isActive = false;

    /// Members in field order; "pid" only when present; "deviceName" and "processName" hold the
    /// Polish texts, "deviceNameSentence" and "processNameSentence" after each their kinds and
    /// values, read back once from the texts in an event stored before.
    platform::JsonValue
    toJson(platform::JsonDateForm dateForm = platform::JsonDateForm::referenceSeconds) const;
    static PrivacyAccessEvent fromJson(const QJsonValue& json, const GuardDecodingContext& context = {});

    friend bool operator==(const PrivacyAccessEvent&, const PrivacyAccessEvent&) = default;
};

size_t qHash(const PrivacyAccessEvent& event, size_t seed = 0) noexcept;

} // namespace zelvix
