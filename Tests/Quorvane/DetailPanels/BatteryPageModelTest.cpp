#include "BatteryPageModel.h"
#include "DashboardStateStandIn.h"
#include "PageNotifications.h"
#include "preferences/Settings.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <functional>

using namespace zelvix;

namespace {

BatteryStats charge()
{
    BatteryStats b;
    b.percentage = 80;
    b.isCharging = false;
    b.minutesRemaining = 150;
    return b;
}

BatteryHealth health()
{
    BatteryHealth h;
    h.health = QStringLiteral("Good");
    h.cycleCount = 312;
    h.designCycleCount = 1000;
    h.temperatureCelsius = 30;
    h.designCapacityMAh = 5000;
    h.maxCapacityMAh = 4800;
    h.amperageMA = -1500;
    h.voltageMV = 12000;
    return h;
}

class BatteryPageModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Settings::shared().setLanguage(AppLanguage::english);
        state.battery = QVariant::fromValue(charge());
        state.batteryHealth = QVariant::fromValue(health());
        state.publish();
        model.setViewModel(&state);
    }

    /// Runs the announcements' queued work, as the event loop does after a sample.
    static void settle() { QCoreApplication::sendPostedEvents(); }

    DashboardStateStandIn state;
    BatteryPageModel model;
};

TEST_F(BatteryPageModelTest, ASecondSampleNotifiesOnlyTheFiguresItChanged)
{
    struct Case
    {
        const char* name;
        std::function<void(DashboardStateStandIn&)> change;
        QStringList fired;
    };
    const auto withCharge = [](std::function<void(BatteryStats&)> edit) {
        return [edit](DashboardStateStandIn& s) {
            BatteryStats b = charge();
            edit(b);
            s.battery = QVariant::fromValue(b);
        };
    };
    const auto withHealth = [](std::function<void(BatteryHealth&)> edit) {
        return [edit](DashboardStateStandIn& s) {
            BatteryHealth h = health();
            edit(h);
            s.batteryHealth = QVariant::fromValue(h);
        };
    };
    const Case cases[] = {
        {"the same sample again", [](auto&) {}, {}},
        {"a minute less to go", withCharge([](BatteryStats& b) { b.minutesRemaining = 149; }), {"detailText"}},
        {"a point of charge less", withCharge([](BatteryStats& b) { b.percentage = 79; }), {"ringLabel", "ringValue"}},
        {"the charger plugged in", withCharge([](BatteryStats& b) { b.isCharging = true; }),
         {"accent", "capacity", "chargeFlowIndex", "cycles", "stateText"}},
        {"another cycle", withHealth([](BatteryHealth& h) { h.cycleCount = 313; }), {"cycles"}},
        {"less capacity", withHealth([](BatteryHealth& h) { h.maxCapacityMAh = 4700; }), {"capacity"}},
        {"another current", withHealth([](BatteryHealth& h) { h.amperageMA = -2000; }), {"power"}},
        {"a warmer battery", withHealth([](BatteryHealth& h) { h.temperatureCelsius = 40; }), {"temperatureCard"}},
        {"the health figures lost", [](auto& s) { s.batteryHealth = QVariant(); },
         {"capacity", "chargeSteps", "cycles", "hasHealth", "healthCard", "power", "powerTitle", "temperatureCard"}},
        {"the battery lost", [](auto& s) { s.battery = QVariant(); },
         {"capacity", "chargeSteps", "cycles", "detailText", "hasBattery", "hasHealth", "healthCard",
          "power", "powerTitle", "ringLabel", "ringValue", "stateText", "temperatureCard"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        settle();
        ASSERT_TRUE(model.hasBattery());
        ASSERT_TRUE(model.hasHealth());
        test::PageNotifications notifications(model);
        c.change(state);
        state.publish();
        settle();
        QStringList expected = c.fired;
        expected.sort();
        EXPECT_EQ(notifications.fired(), expected);
        // What the page shows is what the presenter makes of the state's records.
        EXPECT_EQ(model.stateText(),
                  BatteryDetailPresenter::content(state.batteryValue().optionalRecord(),
                                                  state.batteryHealthValue().optionalRecord())
                      .stateText);
    }
}

TEST_F(BatteryPageModelTest, ASampleIsWorkedOutOnceAfterItsTwoAnnouncements)
{
    settle();
    EXPECT_EQ(model.ringLabel(), QStringLiteral("80%"));
    EXPECT_EQ(model.detailText(), QStringLiteral("2h 30min remaining"));
    test::PageNotifications notifications(model);
    BatteryStats next = charge();
    next.percentage = 100;
    next.minutesRemaining.reset();
    state.battery = QVariant::fromValue(next);
    BatteryHealth warmer = health();
    warmer.temperatureCelsius = 50;
    state.batteryHealth = QVariant::fromValue(warmer);
    emit state.batteryChanged();
    emit state.batteryHealthChanged();
    EXPECT_EQ(model.ringLabel(), QStringLiteral("80%"));
    settle();
    EXPECT_EQ(model.ringLabel(), QStringLiteral("100%"));
    EXPECT_EQ(model.detailText(), QStringLiteral("Fully charged"));
    EXPECT_EQ(model.chargeFlowIndex(), 3);
    EXPECT_EQ(notifications.fired(), (QStringList{"chargeFlowIndex", "detailText", "ringLabel", "ringValue",
                                                  "temperatureCard"}));
}

TEST_F(BatteryPageModelTest, WithoutAStateThePageSaysNoBattery)
{
    BatteryPageModel alone;
    EXPECT_FALSE(alone.hasBattery());
    EXPECT_EQ(alone.noBatteryText(), QStringLiteral("No battery"));
    settle();
    model.setViewModel(nullptr);
    EXPECT_FALSE(model.hasBattery());
    EXPECT_FALSE(model.capacity().available);
    EXPECT_FALSE(model.power().available);
}

} // namespace
