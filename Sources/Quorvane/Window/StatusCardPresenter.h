#pragma once

#include "design/Tint.h"
#include "TintColor.h"

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zelvix {

/// The status card's header and mode line, which follow whether the helper is installed.
struct StatusCardHeader
{
    Q_GADGET
    QML_VALUE_TYPE(statusCardHeader)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
    Q_PROPERTY(QColor color READ color CONSTANT)
    Q_PROPERTY(QString modeText MEMBER modeText CONSTANT)
    Q_PROPERTY(bool showsBadge MEMBER showsBadge CONSTANT)

public:
    QString symbol;
    /// Colour of the symbol and of the mode line.
    Tint tint = Tint::orange;
    /// "Automation active" or "Basic mode".
    QString modeText;
    /// The "Protected" badge is shown.
    bool showsBadge = false;

    QColor color() const { return Tints::color(tint); }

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
