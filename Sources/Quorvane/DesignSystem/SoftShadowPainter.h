#pragma once

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The picture behind the QML `SoftShadow`: the blurred shadow of a rounded rectangle inset by
/// `inset` on every side of the item, moved by the offset, in `color`, with the rectangle
/// itself cut out. The blur is that of the 2D canvas's `shadowBlur` (about a Gaussian of
/// deviation blur ÷ 2), made of three running box passes, so painting costs the same for any
/// blur; it is painted again only when the item's size or a property changes.
class SoftShadowPainter : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal inset READ inset WRITE setInset NOTIFY shapeChanged)
    Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY shapeChanged)
    Q_PROPERTY(qreal blur READ blur WRITE setBlur NOTIFY shapeChanged)
    Q_PROPERTY(qreal offsetX READ offsetX WRITE setOffsetX NOTIFY shapeChanged)
    Q_PROPERTY(qreal offsetY READ offsetY WRITE setOffsetY NOTIFY shapeChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY shapeChanged)

public:
    /// What one shadow is drawn from, in item points.
    struct Shape
    {
        QSizeF size;
        qreal inset = 0;
        qreal cornerRadius = 0;
        qreal blur = 0;
        QPointF offset;
        QColor color;
    };

    explicit SoftShadowPainter(QQuickItem* parent = nullptr);

    /// The shadow as an image of `shape.size` × `pixelRatio` pixels (transparent where there
    /// is none); empty when the rectangle has no area or the colour is clear.
    static QImage render(const Shape& shape, qreal pixelRatio);

    qreal inset() const { return m_shape.inset; }
    void setInset(qreal inset);
    qreal cornerRadius() const { return m_shape.cornerRadius; }
    void setCornerRadius(qreal radius);
    qreal blur() const { return m_shape.blur; }
    void setBlur(qreal blur);
    qreal offsetX() const { return m_shape.offset.x(); }
    void setOffsetX(qreal offset);
    qreal offsetY() const { return m_shape.offset.y(); }
    void setOffsetY(qreal offset);
    QColor color() const { return m_shape.color; }
    void setColor(const QColor& color);

    void paint(QPainter* painter) override;

signals:
    void shapeChanged();

private:
    void changed();

    Shape m_shape;
};

} // namespace zelvix
