/*
 * Draws a history line over a fading fill. Setters store the points and accent, and drawing()
 * packs copies of them with the item's height into a function that does the painting.
 */
#include "AreaChart.h"

#include "design/ChartGeometry.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace zelvix {

namespace {

QColor withAlpha(const QColor& color, float alpha)
{
    return QColor::fromRgbF(color.redF(), color.greenF(), color.blueF(), alpha);
}

// Needs at least one point, since it starts at the first; the painter's check for two ensures
// that.
QPainterPath polyline(const QList<QPointF>& points, bool closed)
{
    QPainterPath path(points.front());
    for (qsizetype i = 1; i < points.size(); ++i)
        path.lineTo(points[i]);
    if (closed)
        path.closeSubpath();
    return path;
}

} // namespace

AreaChart::AreaChart(QQuickItem* parent) : PoolPaintedItem(parent) {}

QList<QPointF> AreaChart::points() const
{
    return {m_points.begin(), m_points.end()};
}

void AreaChart::setPoints(const QList<QPointF>& points)
{
    const std::vector<QPointF> next(points.begin(), points.end());
    assign(m_points, next, &AreaChart::pointsChanged);
}

void AreaChart::setAccent(const QColor& accent)
{
    assign(m_accent, accent, &AreaChart::accentChanged);
}

PoolPaintedItem::Drawing AreaChart::drawing() const
{
    // Everything is captured by value, so painting does not read the item itself.
    return [line = points(), accent = m_accent, height = height()](QPainter& painter) {
        if (line.size() < 2)
            return;
        // The fade spans the item, not the line: halfway down, the fill's opacity is about 0.225
        // wherever the line runs.
        QLinearGradient fade(0, 0, 0, height);
        fade.setColorAt(0, withAlpha(accent, 0.45f));
        fade.setColorAt(1, withAlpha(accent, 0));
        QPainterPath area = polyline(ChartGeometry::areaUnder(line, height), true);
        area.setFillRule(Qt::WindingFill);
        painter.fillPath(area, fade);
        painter.strokePath(polyline(line, false),
                           QPen(QBrush(accent), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    };
}

} // namespace zelvix
