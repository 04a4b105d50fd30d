#pragma once

#include "ThreatSeverity.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zelvix {

/// What the audit report shows of the camera and microphone watch: the devices and the
/// processes caught using them. The privacy watch fills it from its own report.
struct AuditHardwareShieldSummary
{
    struct Alert
    {
        QString deviceName;
        std::optional<QString> processName;
        std::optional<qint32> processPID;
        ThreatSeverity severity = ThreatSeverity::high;
    };

    QStringList connectedCameras;
    QStringList connectedMicrophones;
    QList<Alert> activeAlerts;
};

} // namespace zelvix
