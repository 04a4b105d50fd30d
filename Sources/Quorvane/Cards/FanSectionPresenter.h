#pragma once

#include "monitoring/FanReading.h"
#include "monitoring/ThermalLevel.h"
#include "design/Tint.h"
#include "TintColor.h"

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <vector>

namespace zelvix {

/// One fan's line of the fan card.
struct FanRowContent
{
    Q_GADGET
    QML_VALUE_TYPE(fanRowContent)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(int rpm MEMBER rpm CONSTANT)
    Q_PROPERTY(QString rpmText MEMBER rpmText CONSTANT)
    Q_PROPERTY(double fraction MEMBER fraction CONSTANT)

public:
    QString name;
    int rpm = 0;
    /// "3250 RPM".
    QString rpmText;
    /// The bar's fill, 0 to 1.
    double fraction = 0;

    friend bool operator==(const FanRowContent&, const FanRowContent&) = default;
};

/// What the fan card draws: nothing at all without fans.
struct FanSectionContent
{
    Q_GADGET
    QML_VALUE_TYPE(fanSectionContent)
    Q_PROPERTY(bool isVisible MEMBER isVisible CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QColor color READ color CONSTANT)
    Q_PROPERTY(QString badgeText MEMBER badgeText CONSTANT)
    Q_PROPERTY(QList<zelvix::FanRowContent> rows READ rowValues CONSTANT)

public:
    bool isVisible = false;
    QString title;
    /// The thermal level's colour, shared by the badge, the fan symbols and the bars.
    Tint tint = Tint::accent;
    QString badgeText;
    std::vector<FanRowContent> rows;

    QColor color() const { return Tints::color(tint); }
    QList<FanRowContent> rowValues() const { return QList<FanRowContent>(rows.begin(), rows.end()); }

    friend bool operator==(const FanSectionContent&, const FanSectionContent&) = default;
};

/// The fan card's rules: the bars against the display ceiling and the thermal badge.
namespace FanSectionPresenter {

/// The speed that fills a bar, as the dashboard passes it.
constexpr double kDisplayCeilingRPM = 6500;

/// `rpm` ÷ `ceiling`, at most 1; empty bars (0) for a ceiling of 0 or less (or not a number)
/// and for negative speeds.
double barFraction(int rpm, double ceiling);
/// "%lld RPM", the literal English format.
QString rpmText(std::int64_t rpm);
/// Nominal the accent, fair yellow, serious orange, critical red, unknown secondary.
Tint thermalTint(ThermalLevel level);
FanSectionContent content(const std::vector<FanReading>& fans, ThermalLevel level, double ceiling);

} // namespace FanSectionPresenter

} // namespace zelvix
