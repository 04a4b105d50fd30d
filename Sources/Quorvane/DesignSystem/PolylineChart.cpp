#include "PolylineChart.h"

#include <QPainter>
#include <QPainterPath>

namespace zelvix {

PolylineChart::PolylineChart(QQuickItem* parent) : PoolPaintedItem(parent) {}

QVariantList PolylineChart::points() const
{
    QVariantList list;
    list.reserve(qsizetype(m_points.size()));
    for (const QPointF& point : m_points)
        list.append(point);
    return list;
}

void PolylineChart::setPoints(const QVariantList& points)
{
    std::vector<QPointF> next;
    next.reserve(std::size_t(points.size()));
    for (const QVariant& point : points)
        next.push_back(point.toPointF());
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
