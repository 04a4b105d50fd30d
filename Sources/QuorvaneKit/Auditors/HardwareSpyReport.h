#pragma once

#include "ThreatSeverity.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zelvix {

enum class HardwareDeviceType : unsigned char { camera, microphone };

namespace HardwareDeviceTypes {
inline QString rawValue(HardwareDeviceType type)
{
    return type == HardwareDeviceType::camera ? QStringLiteral("camera") : QStringLiteral("microphone");
}
inline std::optional<HardwareDeviceType> fromRawValue(const QString& raw)
{
    if (raw == QLatin1String("camera"))
        return HardwareDeviceType::camera;
    if (raw == QLatin1String("microphone"))
        return HardwareDeviceType::microphone;
    return std::nullopt;
}
inline QString displayName(HardwareDeviceType type)
{
    return type == HardwareDeviceType::camera ? QStringLiteral("Kamera wideo") : QStringLiteral("Mikrofon");
}
} // namespace HardwareDeviceTypes

/// A process not known as a call, browser or recording application that used a device.
struct HardwareSpyAlert
{
    /// "av_alert_", the process identifier, "_", the device type's raw value.
    QString id;
    HardwareDeviceType deviceType = HardwareDeviceType::camera;
    QString deviceName;
    std::optional<qint32> processPID;
    std::optional<QString> processName;
    std::optional<QString> processPath;
    bool isTrustedApp = false;
    ThreatSeverity severity = ThreatSeverity::high;
    QString details;

    friend bool operator==(const HardwareSpyAlert&, const HardwareSpyAlert&) = default;
};

struct HardwareSpyReport
{
    QList<HardwareSpyAlert> activeAlerts;
    QStringList connectedCameras;
    QStringList connectedMicrophones;
    /// At least one capture client was seen, trusted or not.
    bool isAnyDeviceActive = false;

    friend bool operator==(const HardwareSpyReport&, const HardwareSpyReport&) = default;
};

} // namespace zelvix
