#pragma once

#include "maintenance/SmartDiskAlertKind.h"
#include "design/Tint.h"

#include <QString>

namespace zelvix {

/// The look and the action of the low-disk banner for each alert kind.
class SmartDiskAlertBanner
{
public:
    /// What the banner's action button does.
    enum class Action : unsigned char {
        /// "Opróżnij": empty the Trash through the monitor.
        emptyTrash,
        /// "Oczyść": show the cleanup tab; the alert stays.
        openCleanup,
    };

    struct Style
    {
        Tint accent;
        QString symbol;
        /// The button's label in the interface language.
        QString actionTitle;
        Action action;

        friend bool operator==(const Style&, const Style&) = default;
    };

    static Style style(SmartDiskAlertKind kind);
};

} // namespace zelvix
