/*
 * Converts alert kinds to text and back; `fromRawValue` compares against `rawValue` for each
 * member of `allCases`, so a kind left out of that array could be written but not read back.
 */
#include "maintenance/SmartDiskAlertKind.h"

namespace zelvix::SmartDiskAlertKinds {

QString rawValue(SmartDiskAlertKind kind)
{
    switch (kind) {
    case SmartDiskAlertKind::lowDiskSpace:
        return QStringLiteral("lowDiskSpace");
    case SmartDiskAlertKind::heavyTrash:
        return QStringLiteral("heavyTrash");
    case SmartDiskAlertKind::criticalMemory:
        return QStringLiteral("criticalMemory");
    }
    return {};
}

std::optional<SmartDiskAlertKind> fromRawValue(const QString& raw)
{
    for (SmartDiskAlertKind kind : allCases) {
        if (rawValue(kind) == raw)
            return kind;
    }
    return std::nullopt;
}

} // namespace zelvix::SmartDiskAlertKinds
