/*
 * Checks the arithmetic behind bars, gauges, donuts, legends and rows as plain functions from
 * numbers to numbers. Shares are taken of a total that never falls below a small minimum, so empty
 * or all-zero data gives zeros instead of a division by zero. Other cases cover clamping, minimum
 * sizes and rounding to whole pixels, including NaN and infinite input.
 */
#include "Proportions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace zelvix;

TEST(ProportionsTest, MetricBarFractionIsClamped)
{
    // NaN needs its own case: comparisons with it are false, so a plain minimum and maximum could
    // let it through. Here it becomes 0.
    const struct
    {
        double fraction;
        double expected;
    } cases[] = {
        {-0.3, 0.0}, {0.0, 0.0}, {0.5, 0.5},
        {1.0, 1.0},  {1.7, 1.0}, {std::numeric_limits<double>::quiet_NaN(), 0.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Proportions::unitClamped(c.fraction), c.expected) << c.fraction;
}

TEST(ProportionsTest, AnimatedBarShareOfAMaximum)
{
    // With a maximum of 0, nothing gives an empty bar but any positive value a full one: 0 of 0 is
    // 0, 3 of 0 is 1.
    const struct
    {
        double value;
        double maximum;
        double expected;
    } cases[] = {
        {0, 0, 0.0}, {3, 0, 1.0}, {15, 10, 1.0}, {-1, 10, 0.0}, {3, 10, 0.3}, {0.5, 1, 0.5},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Proportions::barShare(c.value, c.maximum), c.expected, 1e-12)
            << c.value << " of " << c.maximum;
}

TEST(ProportionsTest, LegendPercentages)
{
    // Each percentage is rounded by itself, so three equal parts read 33% each and add up to 99.
    // The last case keeps the minimum total small: with a minimum of 1, 0.0042 would read 0%
    // instead of 42%.
    const struct
    {
        QList<double> values;
        QStringList expected;
    } cases[] = {
        {{0, 0}, {"0%", "0%"}},
        {{5}, {"100%"}},
        {{1, 1, 1}, {"33%", "33%", "33%"}},
        {{42, 58}, {"42%", "58%"}},
        {{0.0042, 0.0058}, {"42%", "58%"}},
    };
    for (const auto& c : cases) {
        const double total = Proportions::total(c.values);
        QStringList texts;
        for (double v : c.values)
            texts << Proportions::percentText(v, total);
        EXPECT_EQ(texts, c.expected);
    }
}

TEST(ProportionsTest, TotalIsRaisedToAMinimum)
{
    EXPECT_EQ(Proportions::total({}), Proportions::kMinimumTotal);
    EXPECT_EQ(Proportions::total({0, 0}), Proportions::kMinimumTotal);
    EXPECT_EQ(Proportions::total({2, 3}), 5.0);
}

TEST(ProportionsTest, DonutArcsStartAtTheTopAndFollowTheSweep)
{
    using Arc = Proportions::Arc;
    EXPECT_EQ(Proportions::donutArcs({5}, 1.0), (QList<Arc>{{-90, 270}}));
    // Arcs are start and end angles in degrees, with -90 at the top. 1 of 4 takes 90 degrees, from
    // -90 to 0, and 3 of 4 the remaining 270. The sweep scales each length, so at 0.5 they are 45
    // and 135 degrees, still joined end to end.
    EXPECT_EQ(Proportions::donutArcs({1, 3}, 1.0), (QList<Arc>{{-90, 0}, {0, 270}}));
    EXPECT_EQ(Proportions::donutArcs({1, 3}, 0.5), (QList<Arc>{{-90, -45}, {-45, 90}}));
    // All-zero values still give one arc each, with no length, so the result keeps matching the
    // values by index.
    EXPECT_EQ(Proportions::donutArcs({0, 0}, 1.0), (QList<Arc>{{-90, -90}, {-90, -90}}));
    EXPECT_TRUE(Proportions::donutArcs({}, 1.0).isEmpty());
}

TEST(ProportionsTest, StackedBarWidths)
{
    EXPECT_EQ(Proportions::stackedWidths({1, 3}, 200, true), (QList<double>{50, 150}));
    EXPECT_EQ(Proportions::stackedWidths({1, 3}, 200, false), (QList<double>{0, 0}));
    EXPECT_EQ(Proportions::stackedWidths({7}, 200, true), (QList<double>{200}));
    EXPECT_EQ(Proportions::stackedWidths({0, 0}, 200, true), (QList<double>{0, 0}));
}

TEST(ProportionsTest, GaugeAndDonutLineWidths)
{
    // Both line widths have a floor. A size of 100 gives 9, but 20 gives 3 rather than the
    // proportional 1.8; the donut gives 4 rather than 0.128 × 20 = 2.56.
    EXPECT_EQ(Proportions::ringGaugeLineWidth(20), 3.0);
    EXPECT_NEAR(Proportions::ringGaugeLineWidth(100), 9.0, 1e-12);
    EXPECT_EQ(Proportions::donutLineWidth(20), 4.0);
    EXPECT_NEAR(Proportions::donutLineWidth(96), 0.128 * 96, 1e-12);
}

TEST(ProportionsTest, StatHeroFillKeepsADot)
{
    // The width is rounded to whole pixels before the minimum of 2.5 applies: 0.4262 of 100 gives
    // 43, while 0.02 gives 2, which is raised to 2.5.
    const struct
    {
        double progress;
        double expected;
    } cases[] = {
        {0, 2.5},
        {-1, 2.5},
        {0.5, 50},
        {1.5, 100},
        {0.4231, 42},
        {0.4262, 43},
        {0.02, 2.5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Proportions::statHeroFillWidth(100, c.progress), c.expected) << c.progress;
}

// Gauges and bars animate only to what a pixel can show, so a sample moving them less starts
// no animation.
TEST(ProportionsTest, VisibleStepRoundsToWholePixels)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // The clamped fraction is turned into pixels, rounded and turned back: 0.3 of 2 is 0.6,
    // rounded to 1, which gives 0.5. A length under one pixel, infinite or NaN has no usable pixel
    // grid, so the fraction is only clamped.
    const struct
    {
        double fraction;
        double length;
        double expected;
    } cases[] = {
        {0.4231, 100, 0.42},
        {0.4249, 100, 0.42},
        {0.4251, 100, 0.43},
        {0.5, 2, 0.5},
        {0.3, 2, 0.5},
        {0.24, 2, 0},
        {1.7, 100, 1},
        {-0.2, 100, 0},
        {nan, 100, 0},
        {0.4231, 0, 0.4231},   // not laid out yet: only clamped
        {0.4231, 0.5, 0.4231},
        {1.7, 0, 1},
        {0.4231, infinity, 0.4231},
        {0.4231, nan, 0.4231},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Proportions::visibleStep(c.fraction, c.length), c.expected) << c.fraction << " " << c.length;
    // Two samples within the same pixel give the same value: nothing to animate.
    EXPECT_EQ(Proportions::visibleStep(0.6231, 125.7), Proportions::visibleStep(0.6234, 125.7));
}

// A Row gives its delegates what a RowLayout whose items fill it would: these are the widths
// Qt 6.4's RowLayout gave such items in the same row.
TEST(ProportionsTest, RowSharesAreTheWidthsALayoutGives)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The gaps come off first, natural widths are rounded up, and the right edges are rounded
    // rather than the widths. For three equal items, 300 - 16 = 284 puts the edges at 94.67,
    // 189.33 and 284, rounded to 95, 189 and 284, so the widths are 95, 94 and 95 and no pixel is
    // lost. NaN counts as 0.
    const struct
    {
        QList<double> natural;
        double width;
        double spacing;
        QList<double> expected;
    } cases[] = {
        {{40, 60, 100}, 300, 8, {57, 85, 142}},          // in proportion to the natural widths
        {{1, 1, 1}, 300, 8, {95, 94, 95}},               // equal, whole pixels, exact total
        {{55.5, 61.25, 70.7}, 211, 8, {58, 64, 73}},     // natural widths raised to whole pixels first
        {{12.1, 99.9, 40.01, 33.5}, 400, 8, {26, 200, 82, 68}},
        {{96, 96, 96, 96}, 460, 8, {109, 109, 109, 109}},
        {{80}, 250, 8, {250}},
        {{0, 0}, 106, 6, {50, 50}},                      // nothing measured yet: equal
        {{nan, 20}, 100, 0, {0, 100}},
        {{10, 10, 10}, 10, 8, {0, 0, 0}},                // narrower than its gaps
        {{}, 300, 8, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Proportions::rowShares(c.natural, c.width, c.spacing), c.expected) << c.width;
}
