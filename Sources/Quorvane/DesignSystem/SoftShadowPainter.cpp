#include "SoftShadowPainter.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>
#include <vector>

namespace zelvix {

namespace {

// One box pass of `radius` along a line of `count` values `stride` apart, through a running
// sum: the same cost for any radius. Values beyond the ends count as 0.
void boxPass(uchar* line, int count, int stride, int radius, std::vector<int>& copy)
{
    copy.resize(count);
    for (int i = 0; i < count; ++i)
        copy[i] = line[i * stride];
    const int width = 2 * radius + 1;
    int sum = 0;
    for (int i = 0; i < std::min(radius, count); ++i)
        sum += copy[i];
    for (int i = 0; i < count; ++i) {
        if (i + radius < count)
            sum += copy[i + radius];
        if (i - radius - 1 >= 0)
            sum -= copy[i - radius - 1];
        line[i * stride] = uchar((sum + width / 2) / width);
    }
}

// Three box passes each way approach a Gaussian of deviation about `radius`.
void blurAlpha(QImage& mask, int radius)
{
    if (radius <= 0)
        return;
    std::vector<int> copy;
    const int width = mask.width();
    const int height = mask.height();
    const qsizetype stride = mask.bytesPerLine();
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < height; ++y)
            boxPass(mask.scanLine(y), width, 1, radius, copy);
        for (int x = 0; x < width; ++x)
            boxPass(mask.bits() + x, height, int(stride), radius, copy);
    }
}

QPainterPath roundedRectangle(const QRectF& rect, qreal radius)
{
    QPainterPath path;
    const qreal r = std::min({radius, rect.width() / 2, rect.height() / 2});
    path.addRoundedRect(rect, r, r);
    return path;
}

} // namespace

SoftShadowPainter::SoftShadowPainter(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

QImage SoftShadowPainter::render(const Shape& shape, qreal pixelRatio)
{
    const QRectF rect(shape.inset, shape.inset, shape.size.width() - 2 * shape.inset,
                      shape.size.height() - 2 * shape.inset);
    const QSize pixels(int(std::ceil(shape.size.width() * pixelRatio)),
                       int(std::ceil(shape.size.height() * pixelRatio)));
    if (rect.width() <= 0 || rect.height() <= 0 || shape.color.alpha() == 0 || pixels.isEmpty())
        return {};

    QImage mask(pixels, QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(pixelRatio, pixelRatio);
        // The 2D canvas filled the shape at the colour's own opacity and tinted its shadow with
        // the colour, so the shadow's opacity is that opacity squared; kept, so it looks the same.
        painter.fillPath(roundedRectangle(rect.translated(shape.offset), shape.cornerRadius),
                         QColor(0, 0, 0, shape.color.alpha()));
    }
    // The canvas blurs by half its shadowBlur (in device pixels).
    blurAlpha(mask, int(std::lround(shape.blur * pixelRatio / 2)));

    QImage shadow(pixels, QImage::Format_ARGB32_Premultiplied);
    shadow.fill(shape.color);
    shadow.setAlphaChannel(mask);
    {
        // The rectangle itself stays clear: a translucent surface above is not darkened twice.
        QPainter painter(&shadow);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(pixelRatio, pixelRatio);
        painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        painter.fillPath(roundedRectangle(rect, shape.cornerRadius), Qt::black);
    }
    shadow.setDevicePixelRatio(pixelRatio);
    return shadow;
}

void SoftShadowPainter::changed()
{
    emit shapeChanged();
    update();
}

void SoftShadowPainter::setInset(qreal inset)
{
    if (inset != m_shape.inset) {
        m_shape.inset = inset;
        changed();
    }
}

void SoftShadowPainter::setCornerRadius(qreal radius)
{
    if (radius != m_shape.cornerRadius) {
        m_shape.cornerRadius = radius;
        changed();
    }
}

void SoftShadowPainter::setBlur(qreal blur)
{
    if (blur != m_shape.blur) {
        m_shape.blur = blur;
        changed();
    }
}

void SoftShadowPainter::setOffsetX(qreal offset)
{
    if (offset != m_shape.offset.x()) {
        m_shape.offset.setX(offset);
        changed();
    }
}

void SoftShadowPainter::setOffsetY(qreal offset)
{
    if (offset != m_shape.offset.y()) {
        m_shape.offset.setY(offset);
        changed();
    }
}

void SoftShadowPainter::setColor(const QColor& color)
{
    if (color != m_shape.color) {
        m_shape.color = color;
        changed();
    }
}

void SoftShadowPainter::paint(QPainter* painter)
{
    Shape shape = m_shape;
    shape.size = size();
    const QImage shadow = render(shape, window() ? window()->effectiveDevicePixelRatio() : 1.0);
    if (!shadow.isNull())
        painter->drawImage(QRectF(QPointF(0, 0), size()), shadow);
}

} // namespace zelvix
