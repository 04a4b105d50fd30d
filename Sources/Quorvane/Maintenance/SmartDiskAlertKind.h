#pragma once

#include <QString>

#include <array>
#include <optional>

namespace zelvix {

/// The alerts of the low-disk monitor; raw values equal the case names.
enum class SmartDiskAlertKind : unsigned char {
    /// Less than 15 GB free on the start-up volume.
    lowDiskSpace,
    /// More than 5 GB in the Trash.
    heavyTrash,
    /// Never raised; the banner still knows how to show it.
    criticalMemory,
};

namespace SmartDiskAlertKinds {
inline constexpr std::array<SmartDiskAlertKind, 3> allCases = {
    SmartDiskAlertKind::lowDiskSpace,
    SmartDiskAlertKind::heavyTrash,
    SmartDiskAlertKind::criticalMemory,
};
QString rawValue(SmartDiskAlertKind kind);
std::optional<SmartDiskAlertKind> fromRawValue(const QString& raw);
} // namespace SmartDiskAlertKinds

} // namespace zelvix
