#pragma once

#include "Tint.h"

#include <QString>

#include <optional>

namespace zelvix {

/// The status card's header and mode line, which follow whether the helper is installed.
struct StatusCardHeader
{
    QString symbol;
    /// Colour of the symbol and of the mode line.
    Tint tint = Tint::orange;
    /// "Automation active" or "Basic mode".
    QString modeText;
    /// The "Protected" badge is shown.
    bool showsBadge = false;

    friend bool operator==(const StatusCardHeader&, const StatusCardHeader&) = default;
};

/// The status card's rules: header by helper state, message colour, uptime text and colour.
namespace StatusCardPresenter {

/// Uptimes above this many seconds (ten days) suggest a restart.
inline constexpr double restartSuggestionSeconds = 864000;

StatusCardHeader header(bool helperInstalled);
/// Red for an error message, else the secondary colour.
Tint messageTint(bool lastActionWasError);
/// "Uptime: 3h 12min" below a day, "Uptime: 4d 2h" from a day on (whole seconds, integer
/// divisions), with " · " and the restart suggestion above ten days; none without an uptime.
std::optional<QString> uptimeText(std::optional<double> uptimeSeconds);
/// Orange above ten days, else the secondary colour.
Tint uptimeTint(std::optional<double> uptimeSeconds);

} // namespace StatusCardPresenter

} // namespace zelvix
