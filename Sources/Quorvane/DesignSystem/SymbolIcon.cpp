#include "SymbolIcon.h"

#include "desktop/SymbolIcons.h"

#include <QCache>
#include <QMutex>
#include <QPainter>
#include <QQuickWindow>
#include <QSet>
#include <QSvgRenderer>

#include <cmath>

namespace zelvix {
namespace {

/// The symbol `name` drawn `pixels` square as a silhouette in `color`. The rows of a list
/// draw the same few symbols over and over, and each new row would read and draw the SVG
/// again: drawings are kept by name, size and colour (a few megabytes at most). Any thread
/// (a render thread paints).
QImage drawnSymbol(const QString& name, int pixels, const QColor& color)
{
    static QMutex lock;
    static QCache<QString, QImage> drawn(4 * 1024); // kilobytes
    const QString key = name + QLatin1Char('/') + QString::number(pixels) + QLatin1Char('/') +
                        QString::number(quint64(color.rgba64()), 16);
    {
        const QMutexLocker held(&lock);
        if (const QImage* known = drawn.object(key))
            return *known;
    }
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter symbol(&image);
        symbol.setRenderHint(QPainter::Antialiasing);
        QSvgRenderer renderer(SymbolIcons::resourcePath(name));
        renderer.setAspectRatioMode(Qt::KeepAspectRatio);
        renderer.render(&symbol, QRectF(0, 0, pixels, pixels));
        // Every drawing becomes a silhouette in the requested colour.
        symbol.setCompositionMode(QPainter::CompositionMode_SourceIn);
        symbol.fillRect(image.rect(), color);
    }
    const QMutexLocker held(&lock);
    drawn.insert(key, new QImage(image), std::max<qsizetype>(1, image.sizeInBytes() / 1024));
    return image;
}

} // namespace

SymbolIcon::SymbolIcon(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setImplicitSize(m_size * drawingScale, m_size * drawingScale);
}

void SymbolIcon::setName(const QString& name)
{
    if (name == m_name)
        return;
    m_name = name;
    if (!m_name.isEmpty() && !SymbolIcons::hasDrawing(m_name)) {
        static QSet<QString> reported;
        if (!reported.contains(m_name)) {
            reported.insert(m_name);
            qWarning("SymbolIcon: no drawing for the symbol \"%s\"", qPrintable(m_name));
        }
    }
    emit nameChanged();
    update();
}

void SymbolIcon::setColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    emit colorChanged();
    update();
}

void SymbolIcon::setSize(qreal size)
{
    if (qFuzzyCompare(size, m_size))
        return;
    m_size = size;
    setImplicitSize(size * drawingScale, size * drawingScale);
    emit sizeChanged();
    update();
}

void SymbolIcon::paint(QPainter* painter)
{
    if (!SymbolIcons::hasDrawing(m_name) || width() <= 0 || height() <= 0)
        return;
    const qreal side = std::min(width(), height());
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const int pixels = std::max(1, int(std::ceil(side * ratio)));
    QImage image = drawnSymbol(m_name, pixels, m_color);
    image.setDevicePixelRatio(ratio);
    const QPointF origin((width() - side) / 2.0, (height() - side) / 2.0);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(QRectF(origin, QSizeF(side, side)), image);
}

} // namespace zelvix
