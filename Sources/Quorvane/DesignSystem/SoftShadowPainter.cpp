/*
 * Paints the blurred shadow of a rounded rectangle without blurring again for each new size.
 * Painting first narrows the shape to a core whose long sides are cut to two edges and one middle
 * pixel, renders that core only when it or the pixel ratio has changed, and then widens it by
 * repeating the middle. Narrowing and widening fit together because both take their edges from
 * edgePixels(), which must cover the full reach of the blur that render() applies. The setters
 * only store a value and ask for a repaint; the size comes from the item at paint time.
 */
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
    // Results are written over the line being read, so the sum works from a copy. The caller owns
    // the buffer, which lets its storage be reused from line to line.
    copy.resize(count);
    for (int i = 0; i < count; ++i)
        copy[i] = line[i * stride];
    const int width = 2 * radius + 1;
    int sum = 0;
    // Only the first `radius` values are summed here; the loop adds the one at `i + radius` before
    // it writes, which completes the first window.
    for (int i = 0; i < std::min(radius, count); ++i)
        sum += copy[i];
    for (int i = 0; i < count; ++i) {
        if (i + radius < count)
            sum += copy[i + radius];
        if (i - radius - 1 >= 0)
            sum -= copy[i - radius - 1];
        // Adding half the width rounds to the nearest value. With radius 1, the values 0, 90, 0
        // become 30, 30, 30. The divisor stays the full width at the ends too, so the shadow fades
        // there, and the result cannot exceed 255.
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
    // Scan lines may be padded, so a column steps by the bytes per line, not by the width.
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
    // A corner cannot exceed half the shorter side: radius 30 on a 40 × 20 rectangle becomes 10.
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
    // A null image means there is nothing to draw; widened() and paint() both let it pass.
    if (rect.width() <= 0 || rect.height() <= 0 || shape.color.alpha() == 0 || pixels.isEmpty())
        return {};

    // One byte per pixel is the layout the box passes walk.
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
    // The mask multiplies the alpha already in the fill, which is where the second factor of the
    // opacity comes from: a colour at 50 % ends near 25 % where the mask is at its fullest.
    shadow.setAlphaChannel(mask);
    {
        // The rectangle itself stays clear: a translucent surface above is not darkened twice.
        QPainter painter(&shadow);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(pixelRatio, pixelRatio);
        // This mode erases by the source's alpha alone, so the black matters only for being
        // opaque.
        painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        painter.fillPath(roundedRectangle(rect, shape.cornerRadius), Qt::black);
    }
    // Set last, because a painter on an image with a ratio scales by it already, and the explicit
    // scaling above would then count twice.
    shadow.setDevicePixelRatio(pixelRatio);
    return shadow;
}

namespace {

QSize pixelsOf(QSizeF size, qreal pixelRatio)
{
    return QSize(int(std::ceil(size.width() * pixelRatio)), int(std::ceil(size.height() * pixelRatio)));
}

int blurPixels(const SoftShadowPainter::Shape& shape, qreal pixelRatio)
{
    // This must stay the same rounding as in render(), or the edges would no longer match the
    // blur's real reach.
    return int(std::lround(shape.blur * pixelRatio / 2));
}

} // namespace

// Gives the width and height of the border outside which the picture no longer varies along that
// axis. With ratio 1, inset 10, corner 12, blur 20 and offset (0, 4), the blur is 10 pixels and
// the spread 33, so the edges are 55 across and 59 down.
QSize SoftShadowPainter::edgePixels(const Shape& shape, qreal pixelRatio)
{
    // The rectangle and its moved copy with their corners, the three box passes' reach, and a
    // pixel each for the edges' antialiasing and rounding.
    const int spread = 3 * blurPixels(shape, pixelRatio) + 3;
    const auto edge = [&](qreal offset) {
        return int(std::ceil((shape.inset + std::abs(offset) + std::max<qreal>(shape.cornerRadius, 0)) * pixelRatio)) +
               spread;
    };
    return QSize(edge(shape.offset.x()), edge(shape.offset.y()));
}

// Shortens each side to twice its edge plus one pixel. With an edge of 55 at ratio 1, a width of
// 300 loses 189 and becomes 111.
SoftShadowPainter::Shape SoftShadowPainter::core(const Shape& shape, qreal pixelRatio)
{
    const QSize pixels = pixelsOf(shape.size, pixelRatio);
    const QSize edges = edgePixels(shape, pixelRatio);
    Shape narrowed = shape;
    // Whole pixels less keep the far edges where they fall within their pixels.
    const auto narrow = [&](int have, int edge, qreal length) {
        const int fewer = have - (2 * edge + 1);
        // The side is too short to have a middle worth repeating and keeps its length.
        if (fewer <= 0)
            return length;
        const qreal shorter = length - fewer / pixelRatio;
        // widened() counts on exactly this many pixels; if fractional arithmetic rounds to another
        // count, the side keeps its full length.
        return int(std::ceil(shorter * pixelRatio)) == 2 * edge + 1 ? shorter : length;
    };
    narrowed.size = QSizeF(narrow(pixels.width(), edges.width(), shape.size.width()),
                           narrow(pixels.height(), edges.height(), shape.size.height()));
    return narrowed;
}

QImage SoftShadowPainter::widened(const QImage& core, const Shape& shape, qreal pixelRatio)
{
    const QSize pixels = pixelsOf(shape.size, pixelRatio);
    if (core.isNull() || core.size() == pixels)
        return core;
    const QSize edges = edgePixels(shape, pixelRatio);
    const int moreX = pixels.width() - core.width();
    const int moreY = pixels.height() - core.height();
    const auto from = [](int at, int edge, int more) {
        // With an edge of 55 and 189 more pixels, positions 0 to 54 copy themselves, 55 to 244
        // repeat pixel 55, and 245 to 299 read 56 to 110. With nothing to add, each position maps
        // to itself.
        return at < edge ? at : (at <= edge + more ? edge : at - more);
    };
    QImage wide(pixels, core.format());
    wide.setDevicePixelRatio(core.devicePixelRatio());
    for (int y = 0; y < pixels.height(); ++y) {
        // Both images have the 32-bit format made in render(), so pixels are copied whole as QRgb.
        const auto* source = reinterpret_cast<const QRgb*>(core.constScanLine(from(y, edges.height(), moreY)));
        auto* line = reinterpret_cast<QRgb*>(wide.scanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            line[x] = source[from(x, edges.width(), moreX)];
    }
    return wide;
}

// The setters call this only after a real difference, so writing the same value again neither
// signals nor repaints.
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
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const Shape narrowed = core(shape, ratio);
    // Widths of 300 and 301 at ratio 1 narrow to the same core, so such a resize skips the blur
    // and only widens again.
    if (narrowed != m_coreShape || ratio != m_coreRatio) {
        m_core = render(narrowed, ratio);
        m_coreShape = narrowed;
        m_coreRatio = ratio;
    }
    const QImage shadow = widened(m_core, shape, ratio);
    if (!shadow.isNull())
        painter->drawImage(QRectF(QPointF(0, 0), size()), shadow);
}

} // namespace zelvix
