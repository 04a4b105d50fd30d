/*
 * Checks the shared colours and springs against literal values, then checks how the springs move.
 * The stored parameters are compared first, the motion computed from them next, and last the
 * easing curves and millisecond durations that LiquidGlass hands out. The tests read the tokens
 * directly and none depends on another having run.
 */
#include "DashboardPalette.h"
#include "LiquidGlass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace zelvix;

TEST(DesignTokensTest, PaletteHasTheExactComponents)
{
    const struct
    {
        const QColor& color;
        float r, g, b, a;
    } cases[] = {
        {DashboardPalette::backgroundTop(), 0.055f, 0.075f, 0.125f, 1.0f},
        {DashboardPalette::backgroundBottom(), 0.07f, 0.115f, 0.2f, 1.0f},
        {DashboardPalette::cardFill(), 0.1f, 0.13f, 0.19f, 1.0f},
        {DashboardPalette::cardStroke(), 1.0f, 1.0f, 1.0f, 0.08f},
        {DashboardPalette::accent(), 0.25f, 0.55f, 0.98f, 1.0f},
        {DashboardPalette::frameFill(), 0.06f, 0.085f, 0.15f, 1.0f},
        {DashboardPalette::frameStroke(), 1.0f, 1.0f, 1.0f, 0.22f},
        {DashboardPalette::tileFill(), 1.0f, 1.0f, 1.0f, 0.07f},
    };
    for (const auto& c : cases) {
        // The tolerance is far below one 8-bit step (1/255, about 0.0039), so colours stored with
        // rounded bytes fail: 0.075 would become 19/255, about 0.0745.
        EXPECT_NEAR(c.color.redF(), c.r, 1e-4);
        EXPECT_NEAR(c.color.greenF(), c.g, 1e-4);
        EXPECT_NEAR(c.color.blueF(), c.b, 1e-4);
        EXPECT_NEAR(c.color.alphaF(), c.a, 1e-4);
    }
    // name() gives 8 bits per component: 0.25 × 255 = 63.75 becomes 64 (hex 40), 140.25 becomes 8c
    // and 249.9 becomes fa.
    EXPECT_EQ(DashboardPalette::accent().name(), QStringLiteral("#408cfa"));
}

TEST(DesignTokensTest, TokensAreCreatedOnce)
{
    // Addresses are compared, so an accessor building an equal object on each call would fail.
    EXPECT_EQ(&DashboardPalette::accent(), &DashboardPalette::accent());
    EXPECT_EQ(&LiquidGlass::springSmooth(), &LiquidGlass::springSmooth());
    DashboardPalette a;
    DashboardPalette b;
    EXPECT_EQ(a.tileFillColor(), b.tileFillColor());
}

TEST(DesignTokensTest, SpringsHaveTheirResponseAndDamping)
{
    const struct
    {
        const Spring& spring;
        double response;
        double damping;
    } cases[] = {
        {LiquidGlass::springStandard(), 0.3, 0.84},
        {LiquidGlass::springSnappy(), 0.24, 0.82},
        {LiquidGlass::springBouncy(), 0.34, 0.7},
        {LiquidGlass::springSmooth(), 0.45, 0.9},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.spring.response, c.response);
        EXPECT_EQ(c.spring.dampingFraction, c.damping);
        EXPECT_EQ(c.spring.blendDuration, 0.0);
        // For a mass of 1, stiffness is ω² and damping is 2ζω. The bouncy spring has ω = 2π / 0.34
        // ≈ 18.48, so stiffness ≈ 341.5 and damping ≈ 25.87.
        const double omega = 2 * std::numbers::pi / c.response;
        EXPECT_NEAR(c.spring.stiffness(), omega * omega, 1e-9);
        EXPECT_NEAR(c.spring.damping(), 4 * std::numbers::pi * c.damping / c.response, 1e-9);
    }
}

TEST(DesignTokensTest, SpringFollowsTheDampedOscillator)
{
    const Spring& spring = LiquidGlass::springBouncy();
    EXPECT_EQ(spring.position(0), 0.0);
    // Numerically integrate m·x'' = -k·(x - 1) - c·x' and compare with the closed form.
    double x = 0, v = 0;
    const double dt = 1e-5;
    for (int i = 1; i <= 20000; ++i) {
        // The mass is 1, so the force is the acceleration; the position step below uses the
        // velocity just updated.
        v += (-spring.stiffness() * (x - 1) - spring.damping() * v) * dt;
        x += v * dt;
        // 20000 steps of 1e-5 s cover 0.2 s, compared at 0.05, 0.1, 0.15 and 0.2 s.
        if (i % 5000 == 0) {
            EXPECT_NEAR(spring.position(i * dt), x, 2e-3) << "t = " << i * dt;
        }
    }
    // An under-damped spring overshoots its target and then settles.
    double peak = 0;
    // With a damping of 0.7 the first peak is about 1.046 near 0.24 s, later than the stretch
    // integrated above.
    for (double t = 0; t < spring.settleSeconds(); t += 0.001)
        peak = std::max(peak, spring.position(t));
    EXPECT_GT(peak, 1.0);
    EXPECT_NEAR(spring.position(spring.settleSeconds()), 1.0, 1e-3);
}

TEST(DesignTokensTest, SpringCurvesStartAtZeroAndEndAtOne)
{
    LiquidGlass glass;
    for (const QEasingCurve& curve : {glass.springStandardCurve(), glass.springSnappyCurve(),
                                      glass.springBouncyCurve(), glass.springSmoothCurve()}) {
        EXPECT_EQ(curve.type(), QEasingCurve::Custom);
        EXPECT_EQ(curve.valueForProgress(0), 0.0);
        // The end must be exactly 1, while the spring's own position at its settling time is only
        // required to be within 1e-3.
        EXPECT_EQ(curve.valueForProgress(1), 1.0);
        EXPECT_GT(curve.valueForProgress(0.5), 0.9);
    }
    for (int ms :
         {glass.standardDuration(), glass.snappyDuration(), glass.bouncyDuration(), glass.smoothDuration()}) {
        EXPECT_GT(ms, 200);
        EXPECT_LT(ms, 1200);
    }
    // A softer spring takes longer to settle than a snappier one.
    EXPECT_GT(glass.smoothDuration(), glass.snappyDuration());
}
