#pragma once

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// A system symbol drawn in one colour: the QML `SymbolIcon { name: "xmark"; color: ...; size: 10 }`.
/// `size` is the symbol's point size, as a font's; the item is 1.2 × size square unless laid
/// out otherwise. A name without a bundled drawing draws nothing and warns once.
class SymbolIcon : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(qreal size READ size WRITE setSize NOTIFY sizeChanged)

public:
    /// A symbol of point size s stands about 1.2 s tall beside text of that size; the drawings
    /// fill their square, so the square is that large.
    static constexpr qreal drawingScale = 1.2;

    explicit SymbolIcon(QQuickItem* parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString& name);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    qreal size() const { return m_size; }
    void setSize(qreal size);

    void paint(QPainter* painter) override;

signals:
    void nameChanged();
    void colorChanged();
    void sizeChanged();

private:
    QString m_name;
    QColor m_color = Qt::white;
    qreal m_size = 13.0;
};

} // namespace zelvix
