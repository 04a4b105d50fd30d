#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace zelvix {

/// A painted item whose picture is drawn on the thread of Qt's global pool and then copied in.
/// Qt 6.4's raster engine cuts every fill of 96 spans or more (an antialiased stroke makes
/// hundreds) into pieces for that pool and waits for them, unless it already runs on a
/// thread of that pool: drawn there, a picture costs one hand-over instead of several per
/// stroke, which is most of what a sample's redrawn line or ring costs. The application keeps
/// that pool to one thread for painting (`platform::keepQtGlobalPoolForPainting`); with it
/// busy the picture is drawn on the calling thread. It is painted again only on `update()`.
class PoolPaintedItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ANONYMOUS
    /// While held (the item lies outside its scroll area's view), a change of what it draws is
    /// kept and painted once the hold ends: a chart nobody can see is not drawn again with
    /// every sample.
    Q_PROPERTY(bool held READ held WRITE setHeld NOTIFY heldChanged)

public:
    explicit PoolPaintedItem(QQuickItem* parent = nullptr);

    void paint(QPainter* painter) final;

    bool held() const { return m_held; }
    void setHeld(bool held);

signals:
    /// A picture was painted (as a canvas's `painted`).
    void painted();
    void heldChanged();

protected:
    /// Draws on a painter of the item's size in points, antialiased; called on any thread.
    using Drawing = std::function<void(QPainter&)>;
    /// The drawing of the item as it is now, holding copies of what it draws.
    virtual Drawing drawing() const = 0;

    /// A property setter's common part: stores `value`, tells `changed` and paints again,
    /// only when it differs from what `field` holds.
    template <typename T, typename Item>
    void assign(T& field, const T& value, void (Item::*changed)())
    {
        if (field == value)
            return;
        field = value;
        emit(static_cast<Item*>(this)->*changed)();
        repaint();
    }

private:
    void repaint();

    bool m_held = false;
    bool m_paintWhenShown = false;
};

} // namespace zelvix
