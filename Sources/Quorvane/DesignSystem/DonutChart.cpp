#include "DonutChart.h"

#include "Proportions.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cmath>

namespace zelvix {

namespace {

/// An arc from `startRadians` to `endRadians` clockwise on screen, built the way a canvas's
/// `arc` builds it: its angles turned into the painter's counter-clockwise degrees in single
/// precision, the path starting where the arc does.
QPainterPath canvasArc(qreal xc, qreal yc, qreal radius, qreal startRadians, qreal endRadians)
{
    QPainterPath path;
    if (startRadians == endRadians)
        return path;
    const float sa = float(qRadiansToDegrees(-startRadians));
    const float ea = float(qRadiansToDegrees(-endRadians));
    const double xs = xc - radius;
    const double ys = yc - radius;
    const double diameter = radius * 2;
    double span = 0;
    // Clockwise on screen is counter-clockwise in the painter's degrees.
    if (sa - ea >= 360) {
        span = 360;
    } else {
        if (sa < ea)
            span -= 360;
        if (!(qFuzzyCompare(span + (ea - sa) + 1, 1) && qFuzzyCompare(qAbs(span), 360)))
            span += ea - sa;
    }
    path.arcMoveTo(xs, ys, diameter, diameter, sa);
    path.arcTo(xs, ys, diameter, diameter, sa, span);
    return path;
}

} // namespace

DonutChart::DonutChart(QQuickItem* parent) : PoolPaintedItem(parent) {}

void DonutChart::setSegments(const QList<ChartSegment>& segments)
{
    assign(m_segments, segments, &DonutChart::segmentsChanged);
}

void DonutChart::setSweep(qreal sweep)
{
    assign(m_sweep, sweep, &DonutChart::sweepChanged);
}

PoolPaintedItem::Drawing DonutChart::drawing() const
{
    QList<double> values;
    values.reserve(m_segments.size());
    for (const ChartSegment& segment : m_segments)
        values.append(segment.value);
    return [segments = m_segments, arcs = Proportions::donutArcs(values, m_sweep), width = width(),
            height = height()](QPainter& painter) {
        if (segments.isEmpty())
            return;
        const qreal radius = 0.4 * width;
        QPen pen(Qt::black, Proportions::donutLineWidth(width), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        pen.setMiterLimit(10);
        for (qsizetype i = 0; i < arcs.size() && i < segments.size(); ++i) {
            if (arcs[i].endDegrees <= arcs[i].startDegrees)
                continue;
            pen.setBrush(segments[i].color);
            painter.strokePath(canvasArc(width / 2, height / 2, radius, arcs[i].startDegrees * M_PI / 180,
                                         arcs[i].endDegrees * M_PI / 180),
                               pen);
        }
    };
}

} // namespace zelvix
