/*
 * Turns a list of values into canvas points, and shapes the resulting line for drawing. The three
 * chart functions space their points evenly from the left edge to the right; two scale by the
 * values' own bounds, the sparkline by the fixed range 0 to 1. Their output can go through
 * `trimmed` for a partial line and then `areaUnder` for the fill.
 */
#include "design/ChartGeometry.h"

#include <algorithm>
#include <cmath>

namespace zelvix::ChartGeometry {
namespace {

// Keeps the division by the range defined when all values are equal: 5, 5, 5 gives (5 − 5) /
// 0.0001 = 0, a flat line at the lowest position.
constexpr double kMinimumRange = 0.0001;

struct Bounds
{
    double lo = 0.0;
    double range = kMinimumRange;
};

// Needs at least one value, since both iterators are dereferenced; the callers return early below
// 2.
Bounds boundsOf(const QList<double>& values)
{
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    return {*lo, std::max(*hi - *lo, kMinimumRange)};
}

} // namespace

QList<QPointF> gradientAreaChartPoints(const QList<double>& values, QSizeF canvas)
{
    QList<QPointF> points;
    if (values.size() < 2)
        return points;
    const Bounds bounds = boundsOf(values);
    const double h = canvas.height();
    const double pad = 0.12 * h;
    // For a height of 100 the pad is 12 and 76 remain: the minimum lands at y = 88, the maximum at
    // y = 12.
    const double usable = std::max(h - 2.0 * pad, 1.0);
    const double step = canvas.width() / double(values.size() - 1);
    points.reserve(values.size());
    for (qsizetype i = 0; i < values.size(); ++i)
        points.append({step * double(i), (h - pad) - usable * ((values[i] - bounds.lo) / bounds.range)});
    return points;
}

QList<QPointF> miniTrendPoints(const QList<double>& values, QSizeF canvas)
{
    QList<QPointF> points;
    if (values.size() < 2)
        return points;
    const Bounds bounds = boundsOf(values);
    const double h = canvas.height();
    const double step = canvas.width() / double(values.size() - 1);
    points.reserve(values.size());
    for (qsizetype i = 0; i < values.size(); ++i)
        points.append({step * double(i), h - ((values[i] - bounds.lo) / bounds.range) * h});
    return points;
}

QList<QPointF> sparklinePoints(const QList<double>& values, QSizeF canvas)
{
    QList<QPointF> points;
    if (values.size() < 2)
        return points;
    const double h = canvas.height();
    const double step = canvas.width() / double(values.size() - 1);
    points.reserve(values.size());
    for (qsizetype i = 0; i < values.size(); ++i) {
        const double c = std::max(std::min(values[i], 1.0), 0.0);
        points.append({step * double(i), h - h * c});
    }
    return points;
}

QList<QPointF> trimmed(const QList<QPointF>& points, double progress)
{
    const qsizetype n = points.size();
    if (n < 2)
        return points;
    // With 5 points and progress 0.6, p is 2.4: points 0 to 2 are kept and a fourth is added 0.4
    // of the way from point 2 to point 3. A NaN progress counts as 0.
    const double p = std::clamp(std::isnan(progress) ? 0.0 : progress, 0.0, 1.0) * double(n - 1);
    const qsizetype k = std::min(static_cast<qsizetype>(std::floor(p)), n - 1);
    QList<QPointF> result = points.first(k + 1);
    if (k >= n - 1)
        return result;
    const double fraction = p - double(k);
    const QPointF a = points[k];
    const QPointF b = points[k + 1];
    result.append(a + (b - a) * fraction);
    return result;
}

QList<QPointF> areaUnder(const QList<QPointF>& points, double canvasHeight)
{
    QList<QPointF> area;
    if (points.size() < 2)
        return area;
    area.reserve(points.size() + 2);
    area.append({points.first().x(), canvasHeight});
    area.append(points);
    area.append({points.last().x(), canvasHeight});
    return area;
}

} // namespace zelvix::ChartGeometry
