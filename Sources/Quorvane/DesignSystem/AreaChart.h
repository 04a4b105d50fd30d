#pragma once

#include "PoolPaintedItem.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace zelvix {

/// A line through `points` (item coordinates, as `DesignGeometry` lays out a history) over
/// the area between it and the item's bottom edge: the area filled with `accent` fading from
/// 0.45 opacity at the top edge to none at the bottom, the line stroked in `accent` at 1.5 with
/// round caps and joins; nothing for fewer than two points. Points that leave the drawing
/// where it was paint nothing.
class AreaChart : public zelvix::PoolPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<QPointF> points READ points WRITE setPoints NOTIFY pointsChanged)
    Q_PROPERTY(QColor accent READ accent WRITE setAccent NOTIFY accentChanged)

public:
    explicit AreaChart(QQuickItem* parent = nullptr);

    QList<QPointF> points() const;
    void setPoints(const QList<QPointF>& points);
    QColor accent() const { return m_accent; }
    void setAccent(const QColor& accent);

signals:
    void pointsChanged();
    void accentChanged();

protected:
    Drawing drawing() const override;

private:
    std::vector<QPointF> m_points;
    QColor m_accent = Qt::white;
};

} // namespace zelvix
