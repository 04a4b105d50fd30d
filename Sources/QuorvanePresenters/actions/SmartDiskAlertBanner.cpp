#include "actions/SmartDiskAlertBanner.h"

#include "texts/Text.h"

namespace zelvix {

SmartDiskAlertBanner::Style SmartDiskAlertBanner::style(SmartDiskAlertKind kind)
{
    switch (kind) {
    case SmartDiskAlertKind::lowDiskSpace:
        return {Tint::red, QStringLiteral("exclamationmark.triangle.fill"),
                t("alertBannerClean"_key), Action::openCleanup};
    case SmartDiskAlertKind::heavyTrash:
        return {Tint::orange, QStringLiteral("trash.fill"), t("alertBannerEmpty"_key),
                Action::emptyTrash};
    case SmartDiskAlertKind::criticalMemory:
        return {Tint::orange, QStringLiteral("trash.fill"), t("alertBannerClean"_key),
                Action::openCleanup};
    }
    return {};
}

} // namespace zelvix
