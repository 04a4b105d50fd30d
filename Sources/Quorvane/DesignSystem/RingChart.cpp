/*
 * Draws a circular gauge as two strokes, a faint track and an accent arc over it. The setters
 * store and schedule through the base class's assign, and drawing() copies the state into a
 * function that may run on a pool thread.
 */
#include "RingChart.h"

#include <QConicalGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace zelvix {

RingChart::RingChart(QQuickItem* parent) : PoolPaintedItem(parent) {}

void RingChart::setFraction(qreal fraction)
{
    assign(m_fraction, fraction, &RingChart::fractionChanged);
}

void RingChart::setAccent(const QColor& accent)
{
    assign(m_accent, accent, &RingChart::accentChanged);
}

void RingChart::setDiameter(qreal diameter)
{
    assign(m_diameter, diameter, &RingChart::diameterChanged);
}

void RingChart::setLineWidth(qreal width)
{
    assign(m_lineWidth, width, &RingChart::lineWidthChanged);
}

PoolPaintedItem::Drawing RingChart::drawing() const
{
    const QPointF centre(width() / 2, height() / 2);
    // A fraction above 1 is cut to a full turn; one of 0 or less leaves just the track.
    return [centre, fraction = std::min(m_fraction, qreal(1)), accent = m_accent, diameter = m_diameter,
            lineWidth = m_lineWidth](QPainter& painter) {
        const qreal r = diameter / 2;
        const QRectF circle(centre.x() - r, centre.y() - r, diameter, diameter);
        painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.08), lineWidth));
        painter.drawEllipse(circle);
        if (fraction <= 0)
            return;
        // Qt's conical gradient runs counter-clockwise from its angle: from the top, its
        // stops reversed, the colour grows clockwise.
        QConicalGradient gradient(centre, 90);
        gradient.setColorAt(0, accent);
        QColor faded = accent;
        faded.setAlphaF(0.65f);
        // The opacity follows the angle, not the fraction: just clockwise of the top it is 65 %,
        // and it nears the accent's own only as the ring closes.
        gradient.setColorAt(1, faded);
        QPainterPath arc;
        arc.arcMoveTo(circle, 90);
        // Qt measures angles counter-clockwise, so the sweep is negative: 0.25 gives −90°, from
        // the top to the right.
        arc.arcTo(circle, 90, -360 * fraction);
        painter.setPen(QPen(QBrush(gradient), lineWidth, Qt::SolidLine, Qt::RoundCap));
        painter.drawPath(arc);
    };
}

} // namespace zelvix
