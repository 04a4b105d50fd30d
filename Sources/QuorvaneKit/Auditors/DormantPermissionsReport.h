#pragma once

#include "TCCPermissionCategory.h"
#include "ThreatSeverity.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace zelvix {

/// A privacy grant still in force for an application not opened for a while.
struct DormantPermissionItem
{
    /// The service's raw value, "_", the client identifier.
    QString id;
    QString clientIdentifier;
    /// The located application's name without its extension; the identifier when not located.
    QString appName;
    /// The located application's logical path.
    std::optional<QString> appPath;
    TCCPermissionCategory service = TCCPermissionCategory::camera;
    std::optional<QDateTime> lastUsedDate;
    /// Whole days since `lastUsedDate`; 90 when it is not known.
    int daysSinceLastUse = 0;
    ThreatSeverity severity = ThreatSeverity::medium;
    /// Fixed Polish advice naming the days and the service.
    QString recommendation;

    friend bool operator==(const DormantPermissionItem&, const DormantPermissionItem&) = default;
};

struct DormantPermissionsReport
{
    /// In the order of the privacy audit's entries.
    QList<DormantPermissionItem> dormantItems;
    /// Every entry the privacy audit returned, of every service, dormant or not.
    int totalAuditedEntries = 0;

    bool hasHighRiskDormantPermissions() const
    {
        for (const DormantPermissionItem& item : dormantItems) {
            if (item.severity > ThreatSeverity::medium)
                return true;
        }
        return false;
    }
};

} // namespace zelvix
