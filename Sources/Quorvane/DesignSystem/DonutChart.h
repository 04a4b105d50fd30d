#pragma once

#include "ChartSegment.h"
#include "PoolPaintedItem.h"

#include <QList>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The donut ring of a breakdown: one arc per segment in its colour, in the segments' order
/// clockwise from the top, as far round as `sweep` (0…1) has grown, stroked flat-ended on the
/// circle of 0.4 of the width. The arcs are laid out as a canvas's `arc` lays them out, so the
/// ring looks as it did when a canvas drew it. Segments that leave the ring where it was
/// paint nothing.
class DonutChart : public zelvix::PoolPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<zelvix::ChartSegment> segments READ segments WRITE setSegments NOTIFY segmentsChanged)
    Q_PROPERTY(qreal sweep READ sweep WRITE setSweep NOTIFY sweepChanged)

public:
    explicit DonutChart(QQuickItem* parent = nullptr);

    QList<ChartSegment> segments() const { return m_segments; }
    void setSegments(const QList<ChartSegment>& segments);
    qreal sweep() const { return m_sweep; }
    void setSweep(qreal sweep);

signals:
    void segmentsChanged();
    void sweepChanged();

protected:
    Drawing drawing() const override;

private:
    QList<ChartSegment> m_segments;
    qreal m_sweep = 0;
};

} // namespace zelvix
