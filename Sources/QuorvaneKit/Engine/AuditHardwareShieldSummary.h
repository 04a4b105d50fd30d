#pragma once

#include "HardwareSpyReport.h"
#include "ThreatSeverity.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zelvix {

/// What the audit report shows of the camera and microphone watch: the devices and the
/// processes caught using them, taken from the hardware spy auditor's report.
struct AuditHardwareShieldSummary
{
    struct Alert
    {
        QString deviceName;
        std::optional<QString> processName;
        std::optional<qint32> processPID;
        ThreatSeverity severity = ThreatSeverity::high;
        /// Set when `deviceName` is the kind's own name rather than a device's: the report
        /// then names the kind in its language.
        std::optional<HardwareDeviceType> namedKind;
    };

    QStringList connectedCameras;
    QStringList connectedMicrophones;
    QList<Alert> activeAlerts;

    /// The auditor's devices and every alert of its report, in order.
    static AuditHardwareShieldSummary from(const HardwareSpyReport& report)
    {
        AuditHardwareShieldSummary summary;
        summary.connectedCameras = report.connectedCameras;
        summary.connectedMicrophones = report.connectedMicrophones;
        for (const HardwareSpyAlert& alert : report.activeAlerts) {
            const bool kindName = alert.deviceName == HardwareDeviceTypes::displayName(alert.deviceType);
            summary.activeAlerts.append({alert.deviceName, alert.processName, alert.processPID, alert.severity,
                                         kindName ? std::optional(alert.deviceType) : std::nullopt});
        }
        return summary;
    }
};

} // namespace zelvix
