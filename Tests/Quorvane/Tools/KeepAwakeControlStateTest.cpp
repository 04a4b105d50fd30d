#include "KeepAwakeControlState.h"
#include "KeepAwakeManager.h"
#include "preferences/Settings.h"
#include "texts/Text.h"
#include "fake/FakeSleepInhibitor.h"

#include <gtest/gtest.h>

using namespace zelvix;

namespace {

struct Control
{
    platform::FakeSleepInhibitor* inhibitor = new platform::FakeSleepInhibitor;
    KeepAwakeManager manager{std::unique_ptr<platform::SleepInhibitor>(inhibitor)};
    KeepAwakeControlState state{manager};
};

} // namespace

TEST(KeepAwakeControlStateTest, PresetSelectionTable)
{
    using D = KeepAwakeControlState::Duration;
    struct Case
    {
        bool active;
        std::optional<D> selected;
        D button;
        bool expected;
    };
    const Case cases[] = {
        {true, D(1800.0), D(1800.0), true},
        {true, D(1800.0), D(3600.0), false},
        {true, D(std::nullopt), D(std::nullopt), true}, // "until turned off" equals itself
        {true, D(std::nullopt), D(1800.0), false},
        {true, std::nullopt, D(std::nullopt), false}, // nothing pressed yet
        {false, D(1800.0), D(1800.0), false},         // the highlight needs an active manager
        {true, D(1800.0000001), D(1800.0), false},    // numbers compare exactly
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeepAwakeControlState::isPresetSelected(c.active, c.selected, c.button), c.expected);
}

TEST(KeepAwakeControlStateTest, PresetsStartAndOffEnds)
{
    Control c;
    EXPECT_EQ(c.state.highlightedPreset(), -1);
    EXPECT_FALSE(c.state.isActive());

    c.state.choosePreset(1);
    EXPECT_TRUE(c.manager.isActive());
    EXPECT_EQ(c.state.highlightedPreset(), 1);
    EXPECT_FALSE(c.state.expiryTimeText().isEmpty());
    EXPECT_EQ(c.inhibitor->held().size(), 1u);

    c.state.choosePreset(3); // until turned off: no expiry
    EXPECT_EQ(c.state.highlightedPreset(), 3);
    EXPECT_TRUE(c.state.expiryTimeText().isEmpty());
    EXPECT_EQ(c.inhibitor->held().size(), 1u);
    EXPECT_EQ(c.inhibitor->acquireCount(), 2);

    c.state.turnOff();
    EXPECT_FALSE(c.manager.isActive());
    EXPECT_EQ(c.state.highlightedPreset(), -1);
    EXPECT_FALSE(c.state.selectedDuration().has_value());
    EXPECT_TRUE(c.inhibitor->held().empty());
}

TEST(KeepAwakeControlStateTest, RefusedHoldHighlightsNothingButRemembersThePress)
{
    Control c;
    c.inhibitor->setRefusing(true);
    c.state.choosePreset(0);
    EXPECT_FALSE(c.state.isActive());
    EXPECT_EQ(c.state.highlightedPreset(), -1);
    ASSERT_TRUE(c.state.selectedDuration().has_value());
    EXPECT_EQ(*c.state.selectedDuration(), KeepAwakeControlState::Duration(1800.0));
}

TEST(KeepAwakeControlStateTest, EndOfPeriodByTheManagerClearsTheHighlight)
{
    Control c;
    c.state.choosePreset(0);
    c.manager.disable(); // what the expiry timer does
    EXPECT_EQ(c.state.highlightedPreset(), -1);
    EXPECT_TRUE(c.state.selectedDuration().has_value()); // kept, as the control keeps it
}

TEST(KeepAwakeControlStateTest, StatusTextsAndTheLocalesShortTime)
{
    Settings::shared().setLanguage(AppLanguage::english);
    const QDateTime expiry(QDate(2024, 5, 6), QTime(15, 45), Qt::LocalTime);
    const QString us =
        KeepAwakeControlState::formatExpiryTime(expiry, QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_TRUE(us.startsWith("3:45")) << us.toStdString();
    EXPECT_TRUE(us.endsWith("PM")) << us.toStdString();
    EXPECT_EQ(KeepAwakeControlState::formatExpiryTime(expiry, QLocale(QLocale::German, QLocale::Germany)),
              "15:45");

    EXPECT_EQ(KeepAwakeControlState::statusText(false, expiry), QString());
    EXPECT_EQ(KeepAwakeControlState::statusText(true, std::nullopt),
              t("keepAwakeActiveIndefinite"_key));
    EXPECT_EQ(KeepAwakeControlState::statusText(true, expiry),
              QString("Awake until ") + KeepAwakeControlState::formatExpiryTime(expiry));
}
