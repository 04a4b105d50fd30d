#pragma once

#include "PoolPaintedItem.h"

#include <QColor>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// A gauge's ring: a faint full circle of `diameter` centred in the item, and over it the
/// `fraction` (0…1) growing clockwise from the top in `accent`, fading to 65 % towards its
/// end, with round caps; both stroked at `lineWidth`, centred on the circle.
class RingChart : public zelvix::PoolPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal fraction READ fraction WRITE setFraction NOTIFY fractionChanged)
    Q_PROPERTY(QColor accent READ accent WRITE setAccent NOTIFY accentChanged)
    Q_PROPERTY(qreal diameter READ diameter WRITE setDiameter NOTIFY diameterChanged)
    Q_PROPERTY(qreal lineWidth READ lineWidth WRITE setLineWidth NOTIFY lineWidthChanged)

public:
    explicit RingChart(QQuickItem* parent = nullptr);

    qreal fraction() const { return m_fraction; }
    void setFraction(qreal fraction);
    QColor accent() const { return m_accent; }
    void setAccent(const QColor& accent);
    qreal diameter() const { return m_diameter; }
    void setDiameter(qreal diameter);
    qreal lineWidth() const { return m_lineWidth; }
    void setLineWidth(qreal width);

signals:
    void fractionChanged();
    void accentChanged();
    void diameterChanged();
    void lineWidthChanged();

protected:
    Drawing drawing() const override;

private:
    qreal m_fraction = 0;
    QColor m_accent = Qt::white;
    qreal m_diameter = 40;
    qreal m_lineWidth = 1;
};

} // namespace zelvix
