#pragma once

#include "PoolPaintedItem.h"

#include <QColor>
#include <QPointF>
#include <QList>
#include <QPointF>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace zelvix {

/// A line through `points` (item coordinates, as `DesignGeometry` lays out a trend), stroked
/// in `color` at `lineWidth` with round caps and joins; nothing for fewer than two points.
/// Points that leave the line where it was (an idle network's zeros handed over as a new
/// list) paint nothing.
class PolylineChart : public zelvix::PoolPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<QPointF> points READ points WRITE setPoints NOTIFY pointsChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(qreal lineWidth READ lineWidth WRITE setLineWidth NOTIFY lineWidthChanged)

public:
    explicit PolylineChart(QQuickItem* parent = nullptr);

    QList<QPointF> points() const;
    void setPoints(const QList<QPointF>& points);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    qreal lineWidth() const { return m_lineWidth; }
    void setLineWidth(qreal width);

signals:
    void pointsChanged();
    void colorChanged();
    void lineWidthChanged();

protected:
    Drawing drawing() const override;

private:
    std::vector<QPointF> m_points;
    QColor m_color = Qt::white;
    qreal m_lineWidth = 1;
};

} // namespace zelvix
