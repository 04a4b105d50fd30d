/*
 * Maps each alert kind to the fixed look and button of its banner: colour name, symbol, Polish
 * title and action. The lookup holds no state.
 */
#include "SmartDiskAlertBanner.h"

namespace zelvix {

SmartDiskAlertBanner::Style SmartDiskAlertBanner::style(SmartDiskAlertKind kind)
{
    switch (kind) {
    case SmartDiskAlertKind::lowDiskSpace:
        return {QStringLiteral("red"), QStringLiteral("exclamationmark.triangle.fill"),
                QStringLiteral("Oczyść"), Action::openCleanup};
    case SmartDiskAlertKind::heavyTrash:
        return {QStringLiteral("orange"), QStringLiteral("trash.fill"), QStringLiteral("Opróżnij"),
                Action::emptyTrash};
    case SmartDiskAlertKind::criticalMemory:
        return {QStringLiteral("orange"), QStringLiteral("trash.fill"), QStringLiteral("Oczyść"),
                Action::openCleanup};
    }
    // Reached only when the value matches no case; the caller then gets a value-initialised style.
    return {};
}

} // namespace zelvix
