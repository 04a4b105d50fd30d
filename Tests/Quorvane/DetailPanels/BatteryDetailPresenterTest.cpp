#include "BatteryDetailPresenter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace zelvix;
namespace P = BatteryDetailPresenter;

namespace {

BatteryStats stats(int percentage, bool charging, std::optional<int> minutes = std::nullopt)
{
    return BatteryStats{percentage, charging, minutes};
}

BatteryHealth health(int cycles = 312, int designCycles = 1000)
{
    BatteryHealth h;
    h.health = QStringLiteral("Good");
    h.cycleCount = cycles;
    h.designCycleCount = designCycles;
    h.designCapacityMAh = 5000;
    h.maxCapacityMAh = 4600;
    return h;
}

TEST(BatteryDetailPresenterTest, ChargeRowStateAndFlow)
{
    const struct
    {
        const char* name;
        BatteryStats stats;
        const char* state;
        std::optional<QString> detail;
        int flowIndex;
    } cases[] = {
        {"full while charging, no time", stats(100, true), "Charging", QStringLiteral("Fully charged"), 3},
        {"99 % while charging", stats(99, true), "Charging", std::nullopt, 1},
        {"discharging, 59 min", stats(60, false, 59), "Discharging", QStringLiteral("59min remaining"), 0},
        {"discharging, 60 min", stats(60, false, 60), "Discharging", QStringLiteral("1h 0min remaining"), 0},
        {"charging, 135 min", stats(40, true, 135), "Charging", QStringLiteral("2h 15min remaining"), 1},
        {"full on battery with a time", stats(100, false, 300), "Discharging",
         QStringLiteral("5h 0min remaining"), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BatteryDetailContent content = P::content(c.stats, health());
        EXPECT_TRUE(content.hasBattery);
        EXPECT_EQ(content.stateText, QString::fromLatin1(c.state));
        EXPECT_EQ(content.detailText, c.detail);
        EXPECT_EQ(content.chargeFlowIndex, c.flowIndex);
        EXPECT_EQ(content.ringLabel, QString::number(c.stats.percentage) + QLatin1Char('%'));
        EXPECT_EQ(content.accent, c.stats.isCharging ? Tint::charging : Tint::accent);
    }
    const QList<FlowStep> steps = P::chargeSteps();
    ASSERT_EQ(steps.size(), 3);
    EXPECT_EQ(steps[0].title, QStringLiteral("Discharging"));
    EXPECT_EQ(steps[0].systemImage, QStringLiteral("battery.0"));
    EXPECT_EQ(steps[1].systemImage, QStringLiteral("bolt.fill"));
    EXPECT_EQ(steps[2].title, QStringLiteral("Fully charged"));
    EXPECT_FALSE(steps[2].value);
    // Index 3 leaves every step done.
    for (const FlowStep& row : FlowStep::stepperRows(steps, 3))
        EXPECT_EQ(row.state, FlowStepState::Done);
}

TEST(BatteryDetailPresenterTest, CyclesAndCapacityBarsColourByShare)
{
    const struct
    {
        int cycles;
        int design;
        double ratio;
        Tint tint;
    } cycles[] = {
        {900, 1000, 0.9, Tint::detailWarning},
        {901, 1000, 0.901, Tint::detailCritical},
        {750, 1000, 0.75, Tint::accent},
        {751, 1000, 0.751, Tint::detailWarning},
        {500, 0, 0, Tint::accent},
    };
    for (const auto& c : cycles) {
        const BatteryDetailContent content = P::content(stats(50, false), health(c.cycles, c.design));
        EXPECT_DOUBLE_EQ(content.cycles.ratio, c.ratio) << c.cycles;
        EXPECT_STREQ(Tints::name(content.cycles.tint), Tints::name(c.tint)) << c.cycles;
        EXPECT_EQ(content.cycles.valueText,
                  QString::number(c.cycles) + QStringLiteral(" / ") + QString::number(c.design));
    }

    const struct
    {
        int maximum;
        int design;
        Tint tint;
        bool shown;
    } capacities[] = {
        {4501, 5000, Tint::accent, true},         {4500, 5000, Tint::detailWarning, true}, // exactly 0.9
        {4000, 5000, Tint::detailCritical, true},                                          // exactly 0.8
        {4001, 5000, Tint::detailWarning, true},  {4000, 0, Tint::accent, false},
    };
    for (const auto& c : capacities) {
        BatteryHealth h = health();
        h.maxCapacityMAh = c.maximum;
        h.designCapacityMAh = c.design;
        const BatteryDetailContent content = P::content(stats(50, false), h);
        ASSERT_EQ(content.capacity.has_value(), c.shown) << c.maximum;
        if (c.shown) {
            EXPECT_STREQ(Tints::name(content.capacity->tint), Tints::name(c.tint)) << c.maximum;
            EXPECT_EQ(content.capacity->valueText, QString::number(c.maximum) + QStringLiteral(" / ") +
                                                       QString::number(c.design) + QStringLiteral(" mAh"));
        }
    }
    // While charging the good colour is the charging accent.
    EXPECT_EQ(P::content(stats(50, true), health(100, 1000)).cycles.tint, Tint::charging);
}

TEST(BatteryDetailPresenterTest, PowerArrowAndWatts)
{
    BatteryHealth h = health();
    h.voltageMV = 12000;
    h.amperageMA = -1500;
    EXPECT_EQ(P::power(h),
              (BatteryPowerRow{QStringLiteral("18.0 W"), QStringLiteral("arrow.down.right"), Tint::orange}));
    h.amperageMA = 0;
    EXPECT_EQ(P::power(h),
              (BatteryPowerRow{QStringLiteral("0.0 W"), QStringLiteral("arrow.up.right"), Tint::green}));
    h.amperageMA = std::numeric_limits<int>::min();
    EXPECT_EQ(P::power(h)->valueText, QStringLiteral("25769803.8 W"));
    h.voltageMV.reset();
    EXPECT_FALSE(P::power(h));
}

TEST(BatteryDetailPresenterTest, HealthCardByTextAndWear)
{
    BatteryHealth h = health();
    InsightCardContent card = P::healthCard(h);
    EXPECT_EQ(card.value, QStringLiteral("Good"));
    EXPECT_EQ(card.level, InsightCardLevel::Good);
    EXPECT_EQ(card.caption, QStringLiteral("Battery is healthy — no calibration needed."));
    EXPECT_EQ(card.icon, QStringLiteral("heart.fill"));
    EXPECT_EQ(card.title, QStringLiteral("Computer health"));

    h.health = QStringLiteral("Fair");
    h.condition = QStringLiteral("Service Recommended");
    const struct
    {
        int cycles;
        int design;
        InsightCardLevel level;
    } cases[] = {{900, 1000, InsightCardLevel::Warning},
                 {901, 1000, InsightCardLevel::Critical},
                 {901, 0, InsightCardLevel::Warning}};
    for (const auto& c : cases) {
        h.cycleCount = c.cycles;
        h.designCycleCount = c.design;
        card = P::healthCard(h);
        EXPECT_EQ(card.value, QStringLiteral("Fair"));
        EXPECT_EQ(card.level, c.level) << c.cycles << "/" << c.design;
        EXPECT_EQ(card.caption, QStringLiteral("Service Recommended"));
    }
}

TEST(BatteryDetailPresenterTest, TemperatureCardByThreshold)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        std::optional<double> celsius;
        const char* value;
        const char* caption;
        InsightCardLevel level;
    } cases[] = {
        {35.0, "35°C", "The battery temperature is in an ideal range.", InsightCardLevel::Good},
        {35.4, "35°C", "The battery is warmer than usual.", InsightCardLevel::Warning},
        {45.0, "45°C", "The battery is warmer than usual.", InsightCardLevel::Warning},
        {45.1, "45°C", "The battery temperature is too high.", InsightCardLevel::Critical},
        {std::nullopt, "Unavailable", "Unavailable", InsightCardLevel::Good},
        {std::nan(""), "Unavailable", "Unavailable", InsightCardLevel::Good},
        {inf, "Unavailable", "Unavailable", InsightCardLevel::Good},
    };
    for (const auto& c : cases) {
        BatteryHealth h = health();
        h.temperatureCelsius = c.celsius;
        const InsightCardContent card = P::temperatureCard(h);
        EXPECT_EQ(card.value, QString::fromUtf8(c.value)) << c.value;
        EXPECT_EQ(card.caption, QString::fromUtf8(c.caption)) << c.value;
        EXPECT_EQ(card.level, c.level) << c.value;
        EXPECT_EQ(card.icon, QStringLiteral("thermometer.medium"));
    }
}

TEST(BatteryDetailPresenterTest, AbsentFiguresLeaveTheirPartsOut)
{
    const BatteryDetailContent none = P::content(std::nullopt, health());
    EXPECT_FALSE(none.hasBattery);
    EXPECT_EQ(none.noBatteryText, QStringLiteral("No battery"));

    const BatteryDetailContent noHealth = P::content(stats(80, false, 200), std::nullopt);
    EXPECT_TRUE(noHealth.hasBattery);
    EXPECT_FALSE(noHealth.hasHealth);
    EXPECT_FALSE(noHealth.capacity);
    EXPECT_FALSE(noHealth.power);
    EXPECT_TRUE(noHealth.chargeSteps.isEmpty());
}

} // namespace
