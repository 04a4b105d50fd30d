#include "SymbolIcon.h"

#include "SymbolIcons.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSet>
#include <QSvgRenderer>

#include <cmath>

namespace zelvix {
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
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter symbol(&image);
        symbol.setRenderHint(QPainter::Antialiasing);
        QSvgRenderer renderer(SymbolIcons::resourcePath(m_name));
        renderer.setAspectRatioMode(Qt::KeepAspectRatio);
        renderer.render(&symbol, QRectF(0, 0, pixels, pixels));
        // Every drawing becomes a silhouette in the requested colour.
        symbol.setCompositionMode(QPainter::CompositionMode_SourceIn);
        symbol.fillRect(image.rect(), m_color);
    }
    image.setDevicePixelRatio(ratio);
    const QPointF origin((width() - side) / 2.0, (height() - side) / 2.0);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(QRectF(origin, QSizeF(side, side)), image);
}

} // namespace zelvix
