/*
 * Each function builds its colour in a local static on the first call and returns a reference to
 * it. C++ runs that construction once even when several threads arrive together, and the reference
 * stays usable until static objects are destroyed at exit. The QML getters copy from these same
 * functions, so both languages read the same values.
 */
#include "DashboardPalette.h"

namespace zelvix {

DashboardPalette::DashboardPalette(QObject* parent) : QObject(parent) {}

const QColor& DashboardPalette::backgroundTop()
{
    static const QColor color = QColor::fromRgbF(0.055f, 0.075f, 0.125f);
    return color;
}

const QColor& DashboardPalette::backgroundBottom()
{
    static const QColor color = QColor::fromRgbF(0.07f, 0.115f, 0.2f);
    return color;
}

const QColor& DashboardPalette::cardFill()
{
    static const QColor color = QColor::fromRgbF(0.1f, 0.13f, 0.19f);
    return color;
}

const QColor& DashboardPalette::cardStroke()
{
    // The fourth argument is alpha; the colours that leave it out are fully opaque.
    static const QColor color = QColor::fromRgbF(1.0f, 1.0f, 1.0f, 0.08f);
    return color;
}

const QColor& DashboardPalette::accent()
{
    static const QColor color = QColor::fromRgbF(0.25f, 0.55f, 0.98f);
    return color;
}

const QColor& DashboardPalette::frameFill()
{
    static const QColor color = QColor::fromRgbF(0.06f, 0.085f, 0.15f);
    return color;
}

const QColor& DashboardPalette::frameStroke()
{
    static const QColor color = QColor::fromRgbF(1.0f, 1.0f, 1.0f, 0.22f);
    return color;
}

const QColor& DashboardPalette::tileFill()
{
    static const QColor color = QColor::fromRgbF(1.0f, 1.0f, 1.0f, 0.07f);
    return color;
}

} // namespace zelvix
