/*
 * Builds the interface's fonts from the application's own font, turning device-independent pixels
 * into points by the primary screen's logical DPI. Each named font is built on first use and keeps
 * the size worked out then.
 */
#include "LiquidGlassTypography.h"

#include <QGuiApplication>
#include <QScreen>

namespace zelvix {

LiquidGlassTypography::LiquidGlassTypography(QObject* parent) : QObject(parent) {}

qreal LiquidGlassTypography::size(qreal interfacePoints)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no screen, or a DPI that is not positive, 96 keeps the division defined.
    const qreal dpi = screen && screen->logicalDotsPerInchY() > 0 ? screen->logicalDotsPerInchY() : 96.0;
    // At 96 dpi, 12.5 becomes 9.375 points.
    return interfacePoints * 72.0 / dpi;
}

QFont LiquidGlassTypography::systemFont(qreal interfacePoints, int weight)
{
    QFont font = QGuiApplication::font();
    font.setPointSizeF(size(interfacePoints));
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}

const QFont& LiquidGlassTypography::heroNumber()
{
    static const QFont font = systemFont(30, QFont::DemiBold);
    return font;
}

const QFont& LiquidGlassTypography::detail()
{
    static const QFont font = systemFont(12.5, QFont::DemiBold);
    return font;
}

const QFont& LiquidGlassTypography::label()
{
    static const QFont font = systemFont(11, QFont::Medium);
    return font;
}

} // namespace zelvix
