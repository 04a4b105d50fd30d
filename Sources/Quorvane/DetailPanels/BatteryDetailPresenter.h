#pragma once

#include "monitoring/BatteryHealth.h"
#include "monitoring/BatteryStats.h"
#include "FlowStep.h"
#include "InsightCardContent.h"
#include "design/Tint.h"
#include "TintColor.h"

#include <QColor>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zelvix {

/// A figure of the battery page drawn as text over a bar: "312 / 1000" over the cycle share.
struct BatteryBarRow
{
    Q_GADGET
    QML_VALUE_TYPE(batteryBarRow)
    Q_PROPERTY(QString valueText MEMBER valueText CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(double ratio MEMBER ratio CONSTANT)
    Q_PROPERTY(QColor color READ color CONSTANT)
    /// False only for the empty row a page reads where the figure is absent.
    Q_PROPERTY(bool available MEMBER available CONSTANT)

public:
    QColor color() const { return Tints::color(tint); }

    QString valueText;
    QString title;
    /// The bar's fill, 0 to 1 once drawn (the bar clamps it).
    double ratio = 0;
    Tint tint = Tint::accent;
    bool available = true;

    friend bool operator==(const BatteryBarRow&, const BatteryBarRow&) = default;
};

/// The momentary power: "18.0 W" behind an arrow that says which way the charge flows.
struct BatteryPowerRow
{
    Q_GADGET
    QML_VALUE_TYPE(batteryPowerRow)
    Q_PROPERTY(QString valueText MEMBER valueText CONSTANT)
    Q_PROPERTY(QString arrow MEMBER arrow CONSTANT)
    Q_PROPERTY(QColor arrowColor READ arrowColor CONSTANT)
    /// False only for the empty row a page reads where the figure is absent.
    Q_PROPERTY(bool available MEMBER available CONSTANT)

public:
    QColor arrowColor() const { return Tints::color(arrowTint); }

    QString valueText;
    QString arrow;
    Tint arrowTint = Tint::green;
    bool available = true;

    friend bool operator==(const BatteryPowerRow&, const BatteryPowerRow&) = default;
};

/// Everything the battery page of the detail flyout draws (QML reads it as this value; an
/// absent text as empty, an absent row as one that is not `available`).
struct BatteryDetailContent
{
    Q_GADGET
    QML_VALUE_TYPE(batteryDetailContent)
    Q_PROPERTY(bool hasBattery MEMBER hasBattery CONSTANT)
    Q_PROPERTY(QString noBatteryText MEMBER noBatteryText CONSTANT)
    Q_PROPERTY(QColor accent READ accentColor CONSTANT)
    Q_PROPERTY(int percentage MEMBER percentage CONSTANT)
    Q_PROPERTY(double ringValue MEMBER ringValue CONSTANT)
    Q_PROPERTY(QString ringLabel MEMBER ringLabel CONSTANT)
    Q_PROPERTY(QString stateText MEMBER stateText CONSTANT)
    Q_PROPERTY(QString detailText READ detailTextValue CONSTANT)
    Q_PROPERTY(bool hasHealth MEMBER hasHealth CONSTANT)
    Q_PROPERTY(zelvix::BatteryBarRow cycles MEMBER cycles CONSTANT)
    Q_PROPERTY(zelvix::BatteryBarRow capacity READ capacityValue CONSTANT)
    Q_PROPERTY(zelvix::BatteryPowerRow power READ powerValue CONSTANT)
    Q_PROPERTY(QString powerTitle MEMBER powerTitle CONSTANT)
    Q_PROPERTY(QList<zelvix::FlowStepItem> chargeSteps READ chargeStepItems CONSTANT)
    Q_PROPERTY(int chargeFlowIndex MEMBER chargeFlowIndex CONSTANT)
    Q_PROPERTY(zelvix::InsightCardContent healthCard MEMBER healthCard CONSTANT)
    Q_PROPERTY(zelvix::InsightCardContent temperatureCard MEMBER temperatureCard CONSTANT)

public:
    QColor accentColor() const { return Tints::color(accent); }
    QString detailTextValue() const { return detailText.value_or(QString()); }
    BatteryBarRow capacityValue() const;
    BatteryPowerRow powerValue() const;
    QList<FlowStepItem> chargeStepItems() const;

    /// Without a battery the page says "No battery" and nothing more.
    bool hasBattery = false;
    QString noBatteryText;
    /// The section's accent: mint while charging, else the palette accent.
    Tint accent = Tint::accent;
    int percentage = 0;
    double ringValue = 0;
    QString ringLabel;
    /// "Charging" or "Discharging".
    QString stateText;
    /// The time remaining, or "Fully charged" at 100 %; absent otherwise.
    std::optional<QString> detailText;

    /// The rows, the flow and the two cards need the battery's health figures.
    bool hasHealth = false;
    BatteryBarRow cycles;
    /// Only with a design capacity of 1 mAh or more.
    std::optional<BatteryBarRow> capacity;
    /// Only with both the current and the voltage.
    std::optional<BatteryPowerRow> power;
    QString powerTitle;
    QList<FlowStep> chargeSteps;
    int chargeFlowIndex = 0;
    InsightCardContent healthCard;
    InsightCardContent temperatureCard;
};

/// The battery page's rules: accent, texts, bar colours, the charge flow and the two cards.
namespace BatteryDetailPresenter {

Tint sectionAccent(bool isCharging);
/// "%dmin remaining" below an hour, else "%dh %dmin remaining".
QString minutesRemainingText(int minutes);
/// Discharging ("battery.0"), Charging ("bolt.fill"), Fully charged ("battery.100").
QList<FlowStep> chargeSteps();
/// 3 above 99 % (every step done), else 1 while charging, else 0.
int chargeFlowIndex(const BatteryStats& stats);
/// Cycles used of the design's: red above 0.9, amber above 0.75, else the accent.
Tint cyclesTint(double ratio, Tint accent);
/// Capacity left of the design's: the accent above 0.9, amber above 0.8, else red.
Tint capacityTint(double ratio, Tint accent);
/// |current| × voltage in watts ("%.1f W"); down and orange while discharging, else up and green.
std::optional<BatteryPowerRow> power(const BatteryHealth& health);
InsightCardContent healthCard(const BatteryHealth& health);
/// By temperature: above 45 °C critical, above 35 °C warning, else good; "Unavailable" without
/// a (finite) reading.
InsightCardContent temperatureCard(const BatteryHealth& health);
BatteryDetailContent content(const std::optional<BatteryStats>& stats,
                             const std::optional<BatteryHealth>& health);

} // namespace BatteryDetailPresenter

} // namespace zelvix
