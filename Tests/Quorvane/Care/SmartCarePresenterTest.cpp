/*
 * Checks how smart care's figures become the texts, tints and visibility flags of its card, with
 * no scanner or thread involved. figures() builds the input from a state and three numbers, a test
 * adds breakdown details where it needs them, and SmartCarePresenter::card turns them into a card
 * for an open or closed panel. Expected sentences are built with the same t() keys as the product,
 * so wording may change freely, while numbers and units are written out and pin the formatting.
 */
#include "SmartCarePresenter.h"
#include "texts/Text.h"

#include <QVariantMap>

#include <gtest/gtest.h>

namespace zelvix::test {
namespace {

using Kind = SmartCareState::Kind;

// Leaves the details at their defaults. The hung count set here feeds the performance value,
// whereas the hung badge reads details.hungAppsCount, so a badge test must set that one itself.
SmartCareFigures figures(SmartCareState state, std::int64_t wasted = 0, qint64 threats = 0, qint64 hung = 0)
{
    SmartCareFigures f;
    f.state = std::move(state);
    f.cleanupWastedBytes = wasted;
    f.threatsCount = threats;
    f.hungAppsCount = hung;
    return f;
}

TEST(SmartCarePresenterTest, PillarValuesAndTints)
{
    struct Case
    {
        std::int64_t wasted;
        qint64 threats, hung;
        QString cleanup, guard;
        Tint guardTint;
        QString perf;
    };
    // The rows cover nothing found, the singular "1 byte", and a larger size in decimal units,
    // where 1,500,000 bytes is "1.5 MB". A cleanup figure of 0 shows a dash instead of a size.
    const Case cases[] = {
        {0, 0, 0, "—", t("smartCareSafeStatus"_key), Tint::green,
         t("smartCareOptimizedStatus"_key)},
        {1, 1, 0, "1 byte", "1 " + t("smartCareIssuesCount"_key), Tint::red,
         t("smartCareOptimizedStatus"_key)},
        {1'500'000, 12, 3, "1.5 MB", "12 " + t("smartCareIssuesCount"_key), Tint::red,
         "3 " + t("smartCareHungCount"_key)},
    };
    for (const Case& c : cases) {
        const SmartCareCard card =
            SmartCarePresenter::card(figures(SmartCareState::ready(), c.wasted, c.threats, c.hung), false);
        EXPECT_EQ(card.cleanupValue, c.cleanup);
        EXPECT_EQ(card.guardValue, c.guard);
        // Compares the tint names as text, so a failure prints a readable name rather than a
        // number.
        EXPECT_STREQ(Tints::name(card.guardTint), Tints::name(c.guardTint));
        EXPECT_EQ(card.perfValue, c.perf);
    }
}

// The details button and the panel follow the state and the offered figure.
TEST(SmartCarePresenterTest, DetailsButtonAndPanelVisibility)
{
    struct Case
    {
        const char* name;
        SmartCareState state;
        std::int64_t wasted;
        bool expanded;
        bool button, panel;
    };
    // Ready shows the button even with 0 bytes, while executing with 0 hides it, so the figure
    // matters in one state and not in the other. The panel needs both a visible button and the
    // expanded flag.
    const Case cases[] = {
        {"idle", SmartCareState::idle(), 0, true, false, false},
        {"scanning after reset", SmartCareState::scanning(0.1, 0.1, 0.1), 0, true, false, false},
        {"ready with nothing to free", SmartCareState::ready(), 0, true, true, true},
        {"ready, panel closed", SmartCareState::ready(), 0, false, true, false},
        {"executing with figures", SmartCareState::executing("x"), 5, true, true, true},
        {"executing with nothing", SmartCareState::executing("x"), 0, true, false, false},
        {"completed with figures", SmartCareState::completed(5, 0, 0), 5, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SmartCareCard card = SmartCarePresenter::card(figures(c.state, c.wasted), c.expanded);
        EXPECT_EQ(card.showsDetailsButton, c.button);
        EXPECT_EQ(card.showsPanel, c.panel);
        // The chevron follows the expanded flag alone, even in rows where the button is hidden.
        EXPECT_EQ(card.detailsChevron, c.expanded ? "chevron.up" : "chevron.down");
    }
}

TEST(SmartCarePresenterTest, BadgesShowTheBreakdown)
{
    SmartCareFigures f = figures(SmartCareState::ready(), 1);
    f.details.userCachesBytes = 2'000'000;
    f.details.messengersBytes = 3'000;
    f.details.trashBytes = 0;
    // Logs and crash reports share one badge: 1,000,000 + 500,000 bytes show as "1.5 MB".
    f.details.userLogsBytes = 1'000'000;
    f.details.crashReportsBytes = 500'000;
    // This is 400 × 1024 × 1024 bytes, shown as "419.4 MB" because the card counts in thousands.
    f.details.reclaimableMemoryBytes = 419'430'400;
    f.details.brokenDownloadsBytes = 999'999'999; // not shown
    QStringList values, tints;
    for (const SmartCareBadgeItem& badge : SmartCarePresenter::card(f, true).badges) {
        values << badge.value;
        tints << Tints::name(badge.tint);
    }
    // The order is part of the check: caches, messengers, Trash, logs with crash reports, memory,
    // hung applications. A badge of 0 bytes reads "Zero KB", unlike the dash of the cleanup value.
    EXPECT_EQ(values, (QStringList{"2 MB", "3 KB", "Zero KB", "1.5 MB", "419.4 MB", "0"}));
    EXPECT_EQ(tints, (QStringList{"orange", "indigo", "red", "blue", "purple", "secondary"}));

    // The hung badge changes its tint with the count: secondary at 0, red at 1.
    f.details.hungAppsCount = 1;
    const SmartCareBadgeItem hung = SmartCarePresenter::card(f, true).badges.last();
    EXPECT_EQ(hung.value, "1");
    EXPECT_STREQ(Tints::name(hung.tint), "red");
}

TEST(SmartCarePresenterTest, ActionAreaFollowsTheState)
{
    struct Case
    {
        SmartCareState state;
        SmartCareAction action;
        QString progress, completed, closed;
    };
    // In a completed state the first number is the bytes freed and the second the applications
    // closed. 2,600 bytes round to "3 KB"; the closed-applications text stays empty at 0 and
    // appears for 2. The 4 in the third place shows in none of the texts checked here.
    const Case cases[] = {
        {SmartCareState::idle(), SmartCareAction::Start, "", "", ""},
        {SmartCareState::scanning(0.1, 0.1, 0.1), SmartCareAction::Scanning, t("smartCareScanningMessage"_key), "",
         ""},
        {SmartCareState::ready(), SmartCareAction::Run, "", "", ""},
        {SmartCareState::executing("Step"), SmartCareAction::Executing, "Step", "", ""},
        {SmartCareState::completed(2'600, 0, 4), SmartCareAction::Completed, "",
         t("smartCareCompletedMessage"_key, "3 KB"), ""},
        {SmartCareState::completed(0, 2, 0), SmartCareAction::Completed, "",
         t("smartCareCompletedMessage"_key, "Zero KB"),
         t("smartCareClosedAppsMessage"_key, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state.caseName().toStdString());
        const SmartCareCard card = SmartCarePresenter::card(figures(c.state, 1'234), false);
        EXPECT_EQ(card.action, c.action);
        EXPECT_EQ(card.progressText, c.progress);
        EXPECT_EQ(card.completedText, c.completed);
        EXPECT_EQ(card.closedAppsText, c.closed);
        // The run button's text is filled in whatever the state, from the offered figure: 1,234
        // bytes become "1 KB".
        EXPECT_EQ(card.runText, t("smartCareRunButton"_key, "1 KB"));
    }
}

TEST(SmartCarePresenterTest, TheConfirmationNamesWhatGoesAndWhichAppsClose)
{
    // The offered figure is 0 on purpose of the check: the message must be summed from the
    // details. Caches, crash reports and messengers give 1,000,000 + 200,000 + 300,000 = "1.5 MB",
    // and the Trash is named separately as "4 KB".
    SmartCareFigures f = figures(SmartCareState::ready(), 0);
    f.details.userCachesBytes = 1'000'000;
    f.details.crashReportsBytes = 200'000;
    f.details.messengersBytes = 300'000;
    f.details.userLogsBytes = 9'000'000; // kept
    f.details.trashBytes = 4'000;
    SmartCareCard card = SmartCarePresenter::card(f, false);
    EXPECT_EQ(card.confirmMessage, t("smartCareConfirmMessage"_key, "1.5 MB", "4 KB"));
    // With no unresponsive application there is no sentence about quitting at all.
    EXPECT_TRUE(card.confirmQuitApps.isEmpty());

    // The names are joined with a comma in the order the scan listed them.
    f.unresponsive = {{11, 1, "org.a.Editor", "Editor"}, {12, 1, "org.b.Viewer", "Viewer"}};
    card = SmartCarePresenter::card(f, false);
    EXPECT_EQ(card.confirmQuitApps, t("smartCareConfirmQuitApps"_key, "Editor, Viewer"));
}

} // namespace
} // namespace zelvix::test
