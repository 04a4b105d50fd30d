#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The value rules of the bars, gauges and breakdowns: clamping to 0…1 and shares of a total
/// that is raised to at least 0.0001, so nothing divides by zero. Pure; safe from any thread.
namespace Proportions {

/// The smallest total or maximum a share is taken of.
inline constexpr double kMinimumTotal = 0.0001;

/// `value` limited to at most 1, then at least 0 (a value that is not a number gives 0).
double unitClamped(double value);

/// The sum of the values, raised to 0.0001 when smaller.
double total(const QList<double>& values);

/// `value` ÷ `maximum` (raised to 0.0001), limited to 0…1: the animated bar's target.
double barShare(double value, double maximum);

/// The legend percentage of one segment: value ÷ total × 100 with "%.0f%%" ("42%").
QString percentText(double value, double total);

/// One arc of the donut ring, in degrees, 0 pointing right and growing clockwise on screen.
struct Arc
{
    Q_GADGET
    QML_VALUE_TYPE(donutArc)
    Q_PROPERTY(double startDegrees MEMBER startDegrees CONSTANT)
    Q_PROPERTY(double endDegrees MEMBER endDegrees CONSTANT)

public:
    double startDegrees = 0.0;
    double endDegrees = 0.0;
    bool operator==(const Arc&) const = default;
};

/// The donut's arcs: the first starts at −90° (the top); each spans its share × `sweep` × 360°.
QList<Arc> donutArcs(const QList<double>& values, double sweep);

/// Widths of the stacked bar's segments: bar width × value ÷ total once the bar has appeared,
/// 0 before.
QList<double> stackedWidths(const QList<double>& values, double barWidth, bool appeared);

/// Ring width of a gauge of side `size`: the larger of 3 and 0.09 × size.
double ringGaugeLineWidth(double size);

/// Ring width of a donut on a canvas `canvasWidth` wide: the larger of 4 and 0.32 × (0.4 × width).
double donutLineWidth(double canvasWidth);

/// Width of the hero tile's progress fill: the larger of 2.5 and width × progress (clamped),
/// rounded to a whole pixel, so a sample that moves the fill less starts no animation.
double statHeroFillWidth(double width, double progress);

/// `fraction` (clamped to 0…1) rounded to the nearest whole pixel of a drawing `lengthPixels`
/// long (a bar's width, a ring's circumference). What gauges and bars animate to: a new sample
/// that moves the drawing by less than a pixel changes nothing, so it starts no animation
/// and draws no frame. Before the drawing has a length (below one pixel) the fraction is only
/// clamped.
double visibleStep(double fraction, double lengthPixels);

/// The widths of items that share a row `width` wide, `spacing` apart, in proportion to their
/// natural widths, as a Qt Quick layout shares a row among items that all fill it: each natural
/// width is first raised to a whole pixel, and each share is a whole pixel, the shares adding up
/// to the row less its gaps. Equal natural widths give equal shares; when every natural width is
/// 0 the row is shared equally. A row narrower than its gaps gives 0 to each.
QList<double> rowShares(const QList<double>& naturalWidths, double width, double spacing);

} // namespace Proportions

} // namespace zelvix
