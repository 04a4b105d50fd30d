#pragma once

#include <QString>

#include <optional>

namespace zelvix {

/// The kernel's memory pressure, with text raw values in this order.
enum class MemoryPressureLevel { normal, warning, critical, unknown };

namespace MemoryPressureLevels {
/// "normal", "warning", "critical", "unknown".
QString rawValue(MemoryPressureLevel level);
/// Exactly one of the four raw values; anything else (another letter case too) is absent.
std::optional<MemoryPressureLevel> fromRawValue(const QString& raw);
} // namespace MemoryPressureLevels

} // namespace zelvix
