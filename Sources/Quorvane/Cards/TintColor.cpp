/*
 * Maps a Tint to the QColor that is drawn. One switch picks from the palette's accent, named
 * properties of a SystemColors object, or fixed values written here, and other code such as
 * UsageCardContent and the disk benchmark's badge gets its colour through it.
 */
#include "TintColor.h"

#include "DashboardPalette.h"
#include "SystemColors.h"

#include <QVariant>

namespace zelvix::Tints {
namespace {

QColor systemColor(const char* name)
{
    // The platform colours are defined once, by the design system's singleton.
    static const SystemColors colors;
    // The property is looked up by its string name at run time, so a misspelt name still compiles
    // and yields an invalid QColor.
    return colors.property(name).value<QColor>();
}

} // namespace

QColor color(Tint tint)
{
    switch (tint) {
    case Tint::accent: return DashboardPalette::accent();
    case Tint::red: return systemColor("red");
    case Tint::orange: return systemColor("orange");
    case Tint::green: return systemColor("green");
    case Tint::cyan: return systemColor("cyan");
    case Tint::secondary: return systemColor("secondaryLabel");
    case Tint::primary: return systemColor("primaryLabel");
    case Tint::white: return QColor(Qt::white);
    case Tint::diskHero: return QColor::fromRgbF(0.45f, 0.55f, 1.0f);
    case Tint::yellow: return systemColor("yellow");
    case Tint::detailCritical: return QColor::fromRgbF(0.94f, 0.28f, 0.35f);
    case Tint::detailWarning: return QColor::fromRgbF(1.0f, 0.69f, 0.125f);
    case Tint::charging: return QColor::fromRgbF(0.36f, 0.87f, 0.72f);
    case Tint::pink: return systemColor("pink");
    // diskOther and diskFree are both white and differ in alpha alone, 0.55 against 0.85.
    case Tint::diskOther: return QColor::fromRgbF(1.0f, 1.0f, 1.0f, 0.55f);
    case Tint::diskFree: return QColor::fromRgbF(1.0f, 1.0f, 1.0f, 0.85f);
    case Tint::mint: return systemColor("mint");
    case Tint::teal: return systemColor("teal");
    case Tint::blue: return systemColor("blue");
    case Tint::indigo: return systemColor("indigo");
    case Tint::purple: return systemColor("purple");
    case Tint::brown: return systemColor("brown");
    case Tint::gray: return systemColor("gray");
    }
    // A value that matches no case is drawn in the accent colour.
    return DashboardPalette::accent();
}

} // namespace zelvix::Tints
