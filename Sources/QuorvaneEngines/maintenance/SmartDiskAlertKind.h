#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <optional>

namespace zelvix {

/// The low-disk monitor's alerts (QML: the namespace `SmartDiskAlertKinds`, whose enumeration
/// the monitor publishes and the banner asks its look for).
namespace SmartDiskAlertKinds {
Q_NAMESPACE

/// The alerts of the low-disk monitor; raw values equal the case names.
enum class SmartDiskAlertKind {
    /// Less than 15 GB free on the start-up volume.
    lowDiskSpace,
    /// More than 5 GB in the Trash.
    heavyTrash,
    /// Never raised; the banner still knows how to show it.
    criticalMemory,
};
Q_ENUM_NS(SmartDiskAlertKind)

inline constexpr std::array<SmartDiskAlertKind, 3> allCases = {
    SmartDiskAlertKind::lowDiskSpace,
    SmartDiskAlertKind::heavyTrash,
    SmartDiskAlertKind::criticalMemory,
};
QString rawValue(SmartDiskAlertKind kind);
std::optional<SmartDiskAlertKind> fromRawValue(const QString& raw);
} // namespace SmartDiskAlertKinds

using SmartDiskAlertKind = SmartDiskAlertKinds::SmartDiskAlertKind;

} // namespace zelvix
