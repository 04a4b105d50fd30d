/*
 * Converts a shield status to JSON and back and hashes it. `toJson` and `fromJson` share no key
 * table: each spells the member names itself, so a renamed key has to change in both. Only the
 * scan date depends on a caller's choice, the date form given to `toJson`.
 */
#include "GuardShieldStatus.h"

#include "GuardHasher.h"
#include "GuardJsonObject.h"

namespace zelvix {

platform::JsonValue GuardShieldStatus::toJson(platform::JsonDateForm dateForm) const
{
    platform::JsonObject object{
        {QStringLiteral("isPersistenceSentinelActive"), isPersistenceSentinelActive},
        {QStringLiteral("isDownloadsWatcherActive"), isDownloadsWatcherActive},
        {QStringLiteral("isClamAVSocketConnected"), isClamAVSocketConnected},
        {QStringLiteral("isPrivacySentinelActive"), isPrivacySentinelActive},
        {QStringLiteral("isNetworkMonitorActive"), isNetworkMonitorActive},
        {QStringLiteral("isRansomwareSentinelActive"), isRansomwareSentinelActive},
        {QStringLiteral("isUSBSentryActive"), isUSBSentryActive},
        {QStringLiteral("isQuarantineAuditorActive"), isQuarantineAuditorActive},
    };
    // Appended between the flags and the count to keep field order. A status with no completed
    // scan gets no member at all rather than a null.
    if (lastFullScanDate)
        object.emplace_back(QStringLiteral("lastFullScanDate"),
                            platform::JsonWriter::date(*lastFullScanDate, dateForm));
    object.emplace_back(QStringLiteral("activeThreatsCount"), qint64(activeThreatsCount));
    return object;
}

GuardShieldStatus GuardShieldStatus::fromJson(const QJsonValue& json, const GuardDecodingContext& context)
{
    const GuardJsonObject o(json, context);
    // Designated initialisers must follow the struct's declaration order, and they are evaluated
    // in that order, so the first unreadable member in field order is the one met first.
    return GuardShieldStatus{
        .isPersistenceSentinelActive = o.boolean(QStringLiteral("isPersistenceSentinelActive")),
        .isDownloadsWatcherActive = o.boolean(QStringLiteral("isDownloadsWatcherActive")),
        .isClamAVSocketConnected = o.boolean(QStringLiteral("isClamAVSocketConnected")),
        .isPrivacySentinelActive = o.boolean(QStringLiteral("isPrivacySentinelActive")),
        .isNetworkMonitorActive = o.boolean(QStringLiteral("isNetworkMonitorActive")),
        .isRansomwareSentinelActive = o.boolean(QStringLiteral("isRansomwareSentinelActive")),
        .isUSBSentryActive = o.boolean(QStringLiteral("isUSBSentryActive")),
        .isQuarantineAuditorActive = o.boolean(QStringLiteral("isQuarantineAuditorActive")),
        .lastFullScanDate = o.optionalDate(QStringLiteral("lastFullScanDate")),
        .activeThreatsCount = o.integer(QStringLiteral("activeThreatsCount")),
    };
}

// Covers the same ten fields as the defaulted equality, so equal statuses hash alike. A field
// added to the struct joins equality by itself but has to be added here by hand; leaving it out
// only causes more collisions.
size_t qHash(const GuardShieldStatus& status, size_t seed) noexcept
{
    return GuardHasher(seed)
        .add(status.isPersistenceSentinelActive)
        .add(status.isDownloadsWatcherActive)
        .add(status.isClamAVSocketConnected)
        .add(status.isPrivacySentinelActive)
        .add(status.isNetworkMonitorActive)
        .add(status.isRansomwareSentinelActive)
        .add(status.isUSBSentryActive)
        .add(status.isQuarantineAuditorActive)
        .add(status.lastFullScanDate)
        .add(status.activeThreatsCount)
        .result();
}

} // namespace zelvix
