#include "TrayIconEngine.h"

#include <QPainter>

#include <algorithm>

namespace zelvix {

TrayIconEngine::TrayIconEngine(StatusItemContent content, QList<int> sides, TrayInk ink)
    : m_content(std::move(content)), m_sides(std::move(sides)), m_ink(ink)
{
    std::sort(m_sides.begin(), m_sides.end());
}

int TrayIconEngine::offeredSide(int wanted) const
{
    if (m_sides.isEmpty())
        return 0;
    const auto atLeast = std::lower_bound(m_sides.cbegin(), m_sides.cend(), wanted);
    return atLeast != m_sides.cend() ? *atLeast : m_sides.last();
}

QPixmap TrayIconEngine::pixmap(const QSize& size, QIcon::Mode, QIcon::State)
{
    const int wanted = std::min(size.width(), size.height());
    const int side = offeredSide(wanted);
    if (wanted <= 0 || side <= 0)
        return {};
    auto drawn = m_drawn.constFind(side);
    if (drawn == m_drawn.constEnd())
        drawn = m_drawn.insert(side, QPixmap::fromImage(TrayIconRenderer::render(m_content, side, m_ink)));
    if (side <= wanted)
        return *drawn;
    return drawn->scaled(wanted, wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void TrayIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    QPixmap drawing = pixmap(rect.size() * ratio, mode, state);
    if (drawing.isNull())
        return;
    drawing.setDevicePixelRatio(ratio);
    const QSizeF shown = drawing.deviceIndependentSize();
    const QRectF target(QPointF(rect.x() + (rect.width() - shown.width()) / 2,
                                rect.y() + (rect.height() - shown.height()) / 2),
                        shown);
    painter->drawPixmap(target, drawing, QRectF(drawing.rect()));
}

QSize TrayIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State)
{
    const int wanted = std::min(size.width(), size.height());
    const int side = std::min(wanted, offeredSide(wanted));
    return side > 0 ? QSize(side, side) : QSize();
}

QList<QSize> TrayIconEngine::availableSizes(QIcon::Mode, QIcon::State)
{
    QList<QSize> sizes;
    for (int side : m_sides)
        sizes.append(QSize(side, side));
    return sizes;
}

QIconEngine* TrayIconEngine::clone() const
{
    return new TrayIconEngine(*this);
}

QString TrayIconEngine::key() const
{
    return QStringLiteral("ZelvixTrayIcon");
}

} // namespace zelvix
