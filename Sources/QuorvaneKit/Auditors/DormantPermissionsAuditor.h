#pragma once

#include "DormantPermissionsReport.h"
#include "TCCAuditor.h"

#include <QDateTime>

#include <functional>

namespace zelvix {

namespace platform {
class ToolRunner;
}

/// Finds camera, microphone, screen-recording, full-disk, accessibility and input-monitoring
/// grants of applications idle for at least a given number of days, and withdraws one through
/// the system's reset tool. No state; any thread; blocks while it reads and runs the tool.
class DormantPermissionsAuditor
{
public:
    /// The application's last use as the system records it (logical path); absent when unknown.
    using LastUsedSource = std::function<std::optional<QDateTime>(const QString& appPath)>;
    using Clock = std::function<QDateTime()>;

    static DormantPermissionsAuditor& shared();

    DormantPermissionsAuditor();
    DormantPermissionsAuditor(const TCCAuditor& auditor, platform::ToolRunner& runner, Clock now,
                              LastUsedSource lastUsed);

    DormantPermissionsReport auditDormantPermissions(int thresholdDays) const;
    /// True when the tool ran and exited with status 0; a blank identifier or one that would
    /// read as an option runs nothing and answers false.
    bool resetPermission(TCCPermissionCategory service, const QString& clientIdentifier) const;

    /// This system keeps no record of when an application was last opened.
    static std::optional<QDateTime> noLastUsedRecord(const QString& appPath);

private:
    std::optional<QString> resolveAppPath(const QString& clientIdentifier) const;
    std::optional<QDateTime> determineLastUsedDate(const std::optional<QString>& appPath) const;

    const TCCAuditor* m_auditor;
    platform::ToolRunner* m_runner;
    Clock m_now;
    LastUsedSource m_lastUsed;
};

} // namespace zelvix
