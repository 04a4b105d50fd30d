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
/// blur; it is painted again only when the item's size or a property changes, and a new size
/// only widens the picture of the shape's core, blurred once.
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

        friend bool operator==(const Shape&, const Shape&) = default;
    };

    explicit SoftShadowPainter(QQuickItem* parent = nullptr);

    /// The shadow as an image of `shape.size` × `pixelRatio` pixels (transparent where there
    /// is none); empty when the rectangle has no area or the colour is clear.
    static QImage render(const Shape& shape, qreal pixelRatio);
    /// How many pixel rows (width) and columns (height) at each end of `shape`'s picture hold
    /// its corners and their blur; every row and column between them is the same.
    static QSize edgePixels(const Shape& shape, qreal pixelRatio);
    /// `shape` narrowed to one middle row and column of pixels (its edges whole, in the same
    /// places within their pixels), or `shape` itself where it has no more.
    static Shape core(const Shape& shape, qreal pixelRatio);
    /// `core`'s picture (of `core(shape)`) widened to `shape`'s by repeating its middle row and
    /// column: the same pixels `render(shape)` draws.
    static QImage widened(const QImage& core, const Shape& shape, qreal pixelRatio);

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
    // The blur is the costly part and the same for any length of the edges: a window that
    // grows or shrinks blurs nothing again, and only its core is blurred for a new shape.
    Shape m_coreShape;
    qreal m_coreRatio = 0;
    QImage m_core;
};

} // namespace zelvix
