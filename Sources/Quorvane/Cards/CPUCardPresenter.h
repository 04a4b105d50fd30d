#pragma once

#include "monitoring/CPUStats.h"
#include "monitoring/ThermalLevel.h"
#include "design/Tint.h"
#include "TintColor.h"

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zelvix {

/// What the processor card shows.
struct CPUCardContent
{
    Q_GADGET
    QML_VALUE_TYPE(cpuCardContent)
    Q_PROPERTY(QColor accent READ accentColor CONSTANT)
    Q_PROPERTY(QString headerValue MEMBER headerValue CONSTANT)
    Q_PROPERTY(double ringValue MEMBER ringValue CONSTANT)
    /// A string, or null without a sample.
    Q_PROPERTY(QString ringLabel READ ringLabelValue CONSTANT)
    Q_PROPERTY(bool hasStats MEMBER hasStats CONSTANT)
    Q_PROPERTY(double loadPercent MEMBER loadPercent CONSTANT)
    Q_PROPERTY(QString loadText MEMBER loadText CONSTANT)

public:
    /// Follows the thermal state, never the load.
    Tint accent = Tint::accent;
    /// The temperature ("72°C") or the thermal level's name; always present.
    QString headerValue;
    /// The load, 0 to 1 (0 without a sample).
    double ringValue = 0;
    /// Absent without a sample.
    std::optional<QString> ringLabel;
    bool hasStats = false;
    /// load × 100, the counting number's target.
    double loadPercent = 0;
    /// "Load: 99%"; empty without a sample.
    QString loadText;

    QColor accentColor() const { return Tints::color(accent); }
    QString ringLabelValue() const { return ringLabel.value_or(QString()); }

    friend bool operator==(const CPUCardContent&, const CPUCardContent&) = default;
};

/// The processor card's rules: thermal colour, header value, ring and load texts.
namespace CPUCardPresenter {

/// Red for serious and critical, orange for fair, the accent for nominal and unknown.
Tint thermalTint(ThermalLevel level);
/// The level's name from the text tables ("Nominal", ... "Unknown").
QString thermalName(ThermalLevel level);
/// "%.0f°C" of the temperature when there is one, else the level's name.
QString headerValue(std::optional<double> temperatureCelsius, ThermalLevel level);
CPUCardContent content(const std::optional<CPUStats>& stats, ThermalLevel level,
                       std::optional<double> temperatureCelsius);

} // namespace CPUCardPresenter

} // namespace zelvix
