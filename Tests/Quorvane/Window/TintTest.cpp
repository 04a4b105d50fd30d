#include "DashboardPalette.h"
#include "SystemColors.h"
#include "design/Tint.h"
#include "TintColor.h"

#include <QColor>
#include <QMetaProperty>
#include <QSet>
#include <QString>

#include <gtest/gtest.h>

using namespace zelvix;

namespace {

/// The tints that stand for a platform colour, with the `SystemColors` property QML used to
/// read by name for each. The label colours are the two whose names differ.
struct PlatformCase
{
    Tint tint;
    const char* name;
    const char* property;
};

constexpr PlatformCase platformCases[] = {
    {Tint::red, "red", "red"},
    {Tint::orange, "orange", "orange"},
    {Tint::yellow, "yellow", "yellow"},
    {Tint::green, "green", "green"},
    {Tint::mint, "mint", "mint"},
    {Tint::teal, "teal", "teal"},
    {Tint::cyan, "cyan", "cyan"},
    {Tint::blue, "blue", "blue"},
    {Tint::indigo, "indigo", "indigo"},
    {Tint::purple, "purple", "purple"},
    {Tint::brown, "brown", "brown"},
    {Tint::gray, "gray", "gray"},
    {Tint::pink, "pink", "pink"},
    {Tint::secondary, "secondary", "secondaryLabel"},
    {Tint::primary, "primary", "primaryLabel"},
};

} // namespace

// A screen that picks its colour as a tint draws exactly what it drew when it named the
// platform colour.
TEST(TintTest, PlatformCasesDrawTheSystemColourOfTheirName)
{
    const SystemColors colors;
    for (const PlatformCase& c : platformCases) {
        EXPECT_STREQ(Tints::name(c.tint), c.name);
        const QVariant expected = colors.property(c.property);
        ASSERT_TRUE(expected.isValid()) << c.property;
        EXPECT_EQ(Tints::color(c.tint), expected.value<QColor>()) << c.name;
    }
}

// Every platform colour but the material (a fill, not a tint) has its case.
TEST(TintTest, EveryPlatformColourHasACase)
{
    QSet<QString> covered;
    for (const PlatformCase& c : platformCases)
        covered.insert(QString::fromLatin1(c.property));
    const QMetaObject& meta = SystemColors::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QString property = QString::fromLatin1(meta.property(i).name());
        if (property != QLatin1String("ultraThinMaterial")) {
            EXPECT_TRUE(covered.contains(property)) << property.toStdString();
        }
    }
}

// The accent is the palette's, as the screens drew `DashboardPalette.accent`.
TEST(TintTest, AccentIsThePaletteAccent)
{
    EXPECT_STREQ(Tints::name(Tint::accent), "accent");
    EXPECT_EQ(Tints::color(Tint::accent), DashboardPalette::accent());
    EXPECT_EQ(Tints::color(Tint::accent), DashboardPalette().property("accent").value<QColor>());
}
