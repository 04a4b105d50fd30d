/*
 * Converts pressure levels to their text form and back; the parser compares against the writer's
 * own output, so the two directions cannot disagree.
 */
#include "monitoring/MemoryPressureLevel.h"

namespace zelvix::MemoryPressureLevels {

QString rawValue(MemoryPressureLevel level)
{
    switch (level) {
    case MemoryPressureLevel::normal:
        return QStringLiteral("normal");
    case MemoryPressureLevel::warning:
        return QStringLiteral("warning");
    case MemoryPressureLevel::critical:
        return QStringLiteral("critical");
    case MemoryPressureLevel::unknown:
        break;
    }
    return QStringLiteral("unknown");
}

std::optional<MemoryPressureLevel> fromRawValue(const QString& raw)
{
    // A level added to the enum must be added to this list too, or its text will not parse.
    for (auto level : {MemoryPressureLevel::normal, MemoryPressureLevel::warning,
                       MemoryPressureLevel::critical, MemoryPressureLevel::unknown})
        if (raw == rawValue(level))
            return level;
    return std::nullopt;
}

} // namespace zelvix::MemoryPressureLevels
