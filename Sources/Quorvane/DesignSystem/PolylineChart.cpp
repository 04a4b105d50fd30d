/*
 * Strokes a list of points as one connected line. The setters pass through the base class's
 * assign, which schedules a repaint only on a difference, and drawing() hands out the state as a
 * self-contained function.
 */
#include "PolylineChart.h"

#include <QPainter>
#include <QPainterPath>

namespace zelvix {

PolylineChart::PolylineChart(QQuickItem* parent) : PoolPaintedItem(parent) {}

QList<QPointF> PolylineChart::points() const
{
    return {m_points.begin(), m_points.end()};
}

void PolylineChart::setPoints(const QList<QPointF>& points)
{
    const std::vector<QPointF> next(points.begin(), points.end());
    assign(m_points, next, &PolylineChart::pointsChanged);
}

void PolylineChart::setColor(const QColor& color)
{
    assign(m_color, color, &PolylineChart::colorChanged);
}

void PolylineChart::setLineWidth(qreal width)
{
    assign(m_lineWidth, width, &PolylineChart::lineWidthChanged);
}

PoolPaintedItem::Drawing PolylineChart::drawing() const
{
    // Everything is captured by value, so the function can run on a pool thread without reading
    // the item.
    return [points = m_points, color = m_color, lineWidth = m_lineWidth](QPainter& painter) {
        if (points.size() < 2)
            return;
        QPainterPath line(points.front());
        for (std::size_t i = 1; i < points.size(); ++i)
            line.lineTo(points[i]);
        painter.setPen(QPen(color, lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(line);
    };
}

} // namespace zelvix
