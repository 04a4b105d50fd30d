#pragma once

#include "monitoring/BatteryStats.h"
#include "design/Tint.h"
#include "TintColor.h"

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zelvix {

/// What the battery card shows; without a battery it says so in secondary colour.
struct BatteryCardContent
{
    Q_GADGET
    QML_VALUE_TYPE(batteryCardContent)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
    Q_PROPERTY(QColor accent READ accentColor CONSTANT)
    Q_PROPERTY(QString statusText MEMBER statusText CONSTANT)
    Q_PROPERTY(double ringValue MEMBER ringValue CONSTANT)
    /// A string, or null without a battery.
    Q_PROPERTY(QString ringLabel READ ringLabelValue CONSTANT)
    Q_PROPERTY(bool hasBattery MEMBER hasBattery CONSTANT)
    Q_PROPERTY(int percentage MEMBER percentage CONSTANT)

public:
    QString symbol;
    Tint accent = Tint::secondary;
    /// Header value and body line: the status text, or "No battery".
    QString statusText;
    /// percentage ÷ 100 (0 without a battery).
    double ringValue = 0;
    /// "57%"; absent without a battery.
    std::optional<QString> ringLabel;
    bool hasBattery = false;
    int percentage = 0;

    QColor accentColor() const { return Tints::color(accent); }
    QString ringLabelValue() const { return ringLabel.value_or(QString()); }

    friend bool operator==(const BatteryCardContent&, const BatteryCardContent&) = default;
};

/// The battery card's rules: symbol by level, colour, status and remaining-time texts.
namespace BatteryCardPresenter {

/// "battery.0" without a battery; "battery.100.bolt" while charging; then by level:
/// ≤ 14 "battery.0", 15–39 "battery.25", 40–69 "battery.50", 70–94 "battery.75",
/// 95 and above "battery.100".
QString symbol(const std::optional<BatteryStats>& stats);
/// Secondary without a battery; red below 20 % (charging or not); else the accent.
Tint tint(const std::optional<BatteryStats>& stats);
/// "No battery", "Charging", the remaining time, "Fully charged" above 99 %, else "Calculating…".
QString statusText(const std::optional<BatteryStats>& stats);
/// "%dmin remaining" below 60 minutes, else "%dh %dmin remaining".
QString timeRemainingText(int minutes);
BatteryCardContent content(const std::optional<BatteryStats>& stats);

} // namespace BatteryCardPresenter

} // namespace zelvix
