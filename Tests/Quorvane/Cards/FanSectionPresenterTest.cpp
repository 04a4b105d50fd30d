/*
 * Checks how fan readings and a thermal level become the fan section: a row per fan, with its
 * speed as text and as a bar against a common ceiling, and one badge for the level. The tests
 * first call the presenter directly and then go through CardPresenters, which takes the level as a
 * string, so that both routes are held to the same kind of result.
 */
#include "FanSectionPresenter.h"
#include "CardPresenters.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zelvix;
namespace P = FanSectionPresenter;

namespace {

// The bar is the speed over the ceiling, kept within 0 to 1, so 8000 of 6500 stays at 1 and -100
// at 0. A ceiling of zero, below zero or NaN gives an empty bar.
TEST(FanSectionPresenterTest, BarsFillToTheCeilingAndNoFurther)
{
    const struct
    {
        int rpm;
        double ceiling;
        double fraction;
    } cases[] = {
        {0, 6500, 0}, {3250, 6500, 0.5}, {6500, 6500, 1},         {8000, 6500, 1},
        {3250, 0, 0}, {3250, -1, 0},     {3250, std::nan(""), 0}, {-100, 6500, 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(P::barFraction(c.rpm, c.ceiling), c.fraction) << c.rpm << " of " << c.ceiling;
}

TEST(FanSectionPresenterTest, NoFansNoCard)
{
    const FanSectionContent none = P::content({}, ThermalLevel::critical, 6500);
    EXPECT_FALSE(none.isVisible);
    EXPECT_TRUE(none.rows.empty());
}

TEST(FanSectionPresenterTest, RowsKeepTheirOrderAndTheirOwnSpeeds)
{
    const FanSectionContent c = P::content({{QStringLiteral("Fan 1"), 1200}, {QStringLiteral("Fan 2"), 6500}},
                                           ThermalLevel::nominal, 6500);
    EXPECT_TRUE(c.isVisible);
    EXPECT_EQ(c.title, QStringLiteral("Fans"));
    ASSERT_EQ(c.rows.size(), 2u);
    // The .0 matters: 1200 / 6500 in integers would be 0.
    EXPECT_EQ(c.rows[0],
              (FanRowContent{QStringLiteral("Fan 1"), 1200, QStringLiteral("1200 RPM"), 1200 / 6500.0}));
    EXPECT_EQ(c.rows[1], (FanRowContent{QStringLiteral("Fan 2"), 6500, QStringLiteral("6500 RPM"), 1.0}));
}

// These colours differ from the CPU card's: there fair is orange, serious is red and unknown has
// the accent colour.
TEST(FanSectionPresenterTest, FiveThermalLevelsFiveBadges)
{
    const struct
    {
        ThermalLevel level;
        Tint tint;
        const char* text;
    } cases[] = {
        {ThermalLevel::nominal, Tint::accent, "Nominal"},    {ThermalLevel::fair, Tint::yellow, "Fair"},
        {ThermalLevel::serious, Tint::orange, "Serious"},    {ThermalLevel::critical, Tint::red, "Critical"},
        {ThermalLevel::unknown, Tint::secondary, "Unknown"},
    };
    for (const auto& c : cases) {
        const FanSectionContent content = P::content({{QStringLiteral("Fan 1"), 2000}}, c.level, 6500);
        EXPECT_STREQ(Tints::name(content.tint), Tints::name(c.tint)) << c.text;
        EXPECT_EQ(content.badgeText, QString::fromLatin1(c.text));
    }
}

TEST(FanSectionPresenterTest, QmlFormReadsThePublishedValues)
{
    CardPresenters presenters;
    const QList<DashboardFanItem> fans{DashboardFanItem(FanReading{QStringLiteral("Fan 1"), 3250})};
    const FanSectionContent card = presenters.fanSection(fans, QStringLiteral("serious"), 6500);
    EXPECT_TRUE(card.isVisible);
    EXPECT_EQ(card.badgeText, QStringLiteral("Serious"));
    // value(0) returns a default row from an empty list, so a missing row fails the next check
    // instead of ending the program.
    const FanRowContent row = card.rowValues().value(0);
    EXPECT_DOUBLE_EQ(row.fraction, 0.5);
    EXPECT_FALSE(presenters.fanSection({}, QStringLiteral("nominal"), 6500).isVisible);
    EXPECT_EQ(presenters.rpmText(3250.4), QStringLiteral("3250 RPM"));
    EXPECT_EQ(presenters.rpmText(std::nan("")), QStringLiteral("0 RPM"));
}

} // namespace
