/*
 * Renders an item's picture into an image on a pool thread while the calling thread waits, then
 * copies it to the painter. Changes made while the item is held are merged into a single pending
 * repaint.
 */
#include "PoolPaintedItem.h"

#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <QSemaphore>
#include <QThreadPool>

#include <cmath>
#include <utility>

namespace zelvix {

PoolPaintedItem::PoolPaintedItem(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void PoolPaintedItem::setHeld(bool held)
{
    if (m_held == held)
        return;
    m_held = held;
    // The exchange clears the pending mark as it reads it, so releasing the hold paints once for
    // any number of changes.
    if (!m_held && std::exchange(m_paintWhenShown, false))
        update();
    emit heldChanged();
}

void PoolPaintedItem::repaint()
{
    if (m_held)
        m_paintWhenShown = true;
    else
        update();
}

void PoolPaintedItem::paint(QPainter* painter)
{
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSize pixels(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
    if (!pixels.isEmpty()) {
        QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        const Drawing draw = drawing();
        const auto render = [&picture, &draw] {
            QPainter onPicture(&picture);
            onPicture.setRenderHint(QPainter::Antialiasing);
            draw(onPicture);
        };
        QSemaphore done;
        // tryStart refuses instead of queueing when no thread is free. When it accepts, the wait
        // below keeps the picture and the drawing, both on this stack, alive until the job ends.
        if (QThreadPool::globalInstance()->tryStart([&render, &done] {
                render();
                done.release();
            }))
            done.acquire();
        else
            render();
        // A copy of fewer rows than a split needs.
        painter->drawImage(QPointF(0, 0), picture);
    }
    emit painted();
}

} // namespace zelvix
