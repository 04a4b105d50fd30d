/*
 * Carries a device access event to and from JSON and hashes it. The device and process names are
 * sentences, each stored as Polish text and, under a second key, in structured form.
 */
#include "PrivacyAccessEvent.h"

#include "GuardHasher.h"
#include "GuardJsonObject.h"

namespace zelvix {

platform::JsonValue PrivacyAccessEvent::toJson(platform::JsonDateForm dateForm) const
{
    // Both forms are written each time because `GuardSentence::stored` requires the Polish text
    // even when the structured one is present.
    platform::JsonObject object{
        {QStringLiteral("id"), GuardJson::uuidText(id)},
        {QStringLiteral("timestamp"), platform::JsonWriter::date(timestamp, dateForm)},
        {QStringLiteral("deviceType"), PrivacyDeviceTypes::rawValue(deviceType)},
        {QStringLiteral("deviceName"), deviceName.polish()},
        {QStringLiteral("deviceNameSentence"), deviceName.toJson()},
        {QStringLiteral("processName"), processName.polish()},
        {QStringLiteral("processNameSentence"), processName.toJson()},
    };
    // An event without a pid gets no such member.
    if (pid)
        object.emplace_back(QStringLiteral("pid"), *pid);
    object.emplace_back(QStringLiteral("isActive"), isActive);
    return object;
}

PrivacyAccessEvent PrivacyAccessEvent::fromJson(const QJsonValue& json, const GuardDecodingContext& context)
{
    const GuardJsonObject o(json, context);
    return PrivacyAccessEvent{
        .id = o.uuid(QStringLiteral("id")),
        .timestamp = o.date(QStringLiteral("timestamp")),
        .deviceType = o.enumeration(QStringLiteral("deviceType"), "PrivacyDeviceType",
                                    &PrivacyDeviceTypes::fromRawValue),
        .deviceName = GuardSentence::stored(o, QStringLiteral("deviceNameSentence"), QStringLiteral("deviceName")),
        .processName =
            GuardSentence::stored(o, QStringLiteral("processNameSentence"), QStringLiteral("processName")),
        .pid = o.optionalInt32(QStringLiteral("pid")),
        .isActive = o.boolean(QStringLiteral("isActive")),
    };
}

// The names enter as Polish text, so a name held as a phrase and the same wording held as plain
// text add the same value to the hash.
size_t qHash(const PrivacyAccessEvent& event, size_t seed) noexcept
{
    return GuardHasher(seed)
        .add(event.id)
        .add(event.timestamp)
        .add(event.deviceType)
        .add(event.deviceName.polish())
        .add(event.processName.polish())
        .add(event.pid)
        .add(event.isActive)
        .result();
}

} // namespace zelvix
