#pragma once

#include "GuardDecodingContext.h"
#include "JsonValue.h"

#include <QDateTime>
#include <QJsonValue>

#include <optional>

namespace zelvix {

/// What the security dashboard shows: seven real-time shields, whether a local ClamAV daemon
/// is connected, the end of the last completed scan and the number of active threats.
/// Every field can change; there are no defaults and no derived members.
struct GuardShieldStatus
{
    bool isPersistenceSentinelActive = false;
    bool isDownloadsWatcherActive = false;
    bool isClamAVSocketConnected = false;
    bool isPrivacySentinelActive = false;
    bool isNetworkMonitorActive = false;
    bool isRansomwareSentinelActive = false;
    bool isUSBSentryActive = false;
    bool isQuarantineAuditorActive = false;
    /// End of the last completed scan of any scope; none until one completes.
    std::optional<QDateTime> lastFullScanDate;
    /// Active findings of the latest session, as the engine last counted them.
    qint64 activeThreatsCount = 0;

    /// Members in field order; "lastFullScanDate" only when present.
    platform::JsonValue
    toJson(platform::JsonDateForm dateForm = platform::JsonDateForm::referenceSeconds) const;
    static GuardShieldStatus fromJson(const QJsonValue& json, const GuardDecodingContext& context = {});

    friend bool operator==(const GuardShieldStatus&, const GuardShieldStatus&) = default;
};

size_t qHash(const GuardShieldStatus& status, size_t seed = 0) noexcept;

} // namespace zelvix
