#pragma once

#include <QList>
#include <QPointF>
#include <QSizeF>

namespace zelvix {

/// Where the line charts put their points on a canvas (origin top left, y grows downward).
/// Pure functions, recomputed on every draw; safe from any thread.
namespace ChartGeometry {

/// The area chart's points: the values scaled between their own minimum and maximum, 12 % of
/// the height kept free above and below; empty for fewer than 2 values.
QList<QPointF> gradientAreaChartPoints(const QList<double>& values, QSizeF canvas);

/// The mini trend's points: as the area chart's, without the free bands, so the largest value
/// touches the top edge and the smallest the bottom edge.
QList<QPointF> miniTrendPoints(const QList<double>& values, QSizeF canvas);

/// The sparkline's points: values taken as already scaled to 0…1 and limited to that range;
/// empty for fewer than 2 values.
QList<QPointF> sparklinePoints(const QList<double>& values, QSizeF canvas);

/// The part of a polyline drawn so far at `progress` (0…1, clamped): the first k + 1 points
/// and, unless the line is complete, one more point between point k and k + 1.
QList<QPointF> trimmed(const QList<QPointF>& points, double progress);

/// The closed area under a polyline: down to the bottom edge below its first point, along
/// the line, down below its last point. Empty for fewer than 2 points.
QList<QPointF> areaUnder(const QList<QPointF>& points, double canvasHeight);

} // namespace ChartGeometry

} // namespace zelvix
