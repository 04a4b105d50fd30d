/*
 * Runs the window over the real DashboardViewModel, with its collectors, clock and purge replaced
 * by fakes that the test steers. A test prepares the samples, loads the window, advances the clock
 * or presses a button, and calls drain() before it reads the cards, because samples and results
 * arrive through the event loop. The fakes are declared before the model and the model before the
 * checker, so the window goes first on destruction and nothing it uses is gone before it.
 */
#include "DashboardFakes.h"
#include "MenuBarView.h"
#include "QmlLoadChecker.h"
#include "QmlRegistration.h"
#include "QuickItemSearch.h"
#include "preferences/Settings.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace zelvix;
using namespace std::chrono_literals;

namespace {

using QuickItemSearch::findItem;

// Sets just the two fields the memory card's figures need; the rest keep the defaults of
// MemoryStats.
MemoryStats memoryOf(std::uint64_t total, std::uint64_t available)
{
    MemoryStats m;
    m.totalBytes = total;
    m.availableBytes = available;
    return m;
}

} // namespace

// The window drives the real dashboard state: its two refresh timers exist only while the
// window is shown, and what they sample reaches the cards.
TEST(WindowSamplingTest, RefreshTimersRunOnlyWhileTheWindowIsShown)
{
    registerQmlTypes();
    Settings::shared().setHasSeenWelcomeScreen(true);
    Settings::shared().setHasCompletedOnboarding(true);
    test::DashboardFakes fakes;
    // One entry per fast sample: the card must show 4 GB after opening and 8 GB after the next
    // tick, so a card that missed the second sample is noticed.
    fakes.collectors->memories = {memoryOf(16ull << 30, 4ull << 30), memoryOf(16ull << 30, 8ull << 30)};
    // One second short of an hour, to show that the uptime is cut and not rounded: 3599 s is 59
    // min 59 s and reads 0h 59min.
    fakes.collectors->uptimeSample = 3599;
    DashboardViewModel model(fakes.environment());

    test::QmlLoadChecker checker;
    ASSERT_TRUE(checker.loadWithProperties(QStringLiteral("qrc:/zelvix/qml/MenuBarView.qml"),
                             {{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&model)}}));
    EXPECT_TRUE(model.isRefreshing());
    EXPECT_EQ(fakes.clock->repeatingTimers(), 2);
    test::drain();
    QQuickItem* root = checker.root();
    EXPECT_EQ(findItem(findItem(root, QStringLiteral("memoryCard")), QStringLiteral("available"))
                  ->property("text")
                  .toString(),
              QStringLiteral("Available: 4 GB"));
    EXPECT_EQ(findItem(findItem(root, QStringLiteral("statusCard")), QStringLiteral("uptime"))->property("text").toString(),
              QStringLiteral("Uptime: 0h 59min"));

    // Three seconds bring exactly one more fast sample, after the one taken on opening.
    fakes.clock->advance(3s);
    test::drain();
    EXPECT_EQ(fakes.collectors->fastSamples(), 2);
    EXPECT_EQ(findItem(findItem(root, QStringLiteral("memoryCard")), QStringLiteral("available"))
                  ->property("text")
                  .toString(),
              QStringLiteral("Available: 8 GB"));

    checker.window()->hide();
    test::QmlLoadChecker::settle(20);
    EXPECT_FALSE(model.isRefreshing());
    EXPECT_EQ(fakes.clock->repeatingTimers(), 0);
    // A minute is many refresh periods, so a timer that outlived hiding would raise the sample
    // count above 2.
    fakes.clock->advance(60s);
    test::drain();
    EXPECT_EQ(fakes.collectors->fastSamples(), 2);

    checker.window()->show();
    test::QmlLoadChecker::settle(20);
    EXPECT_TRUE(model.isRefreshing());
    // Two again, not four: showing the window must not add timers to old ones.
    EXPECT_EQ(fakes.clock->repeatingTimers(), 2);
    test::drain();
    EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join(QLatin1Char('\n')).toStdString();
}

// "Free" on the memory card purges through the dashboard state; the freed amount shows in
// green on the card and the status card reports it.
TEST(WindowSamplingTest, FreeButtonPurgesAndShowsTheFreedAmount)
{
    registerQmlTypes();
    Settings::shared().setHasSeenWelcomeScreen(true);
    Settings::shared().setHasCompletedOnboarding(true);
    test::DashboardFakes fakes;
    fakes.collectors->memories = {memoryOf(16ull << 30, 4ull << 30), memoryOf(16ull << 30, 5ull << 30)};
    // Keeps the purge open until finish() is called below, which leaves time to see the spinner in
    // place of the button.
    fakes.purgeFinishesAtOnce = false;
    DashboardViewModel model(fakes.environment());

    test::QmlLoadChecker checker;
    ASSERT_TRUE(checker.loadWithProperties(QStringLiteral("qrc:/zelvix/qml/MenuBarView.qml"),
                             {{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&model)}}));
    test::drain();
    QQuickItem* card = findItem(checker.root(), QStringLiteral("memoryCard"));
    // Emits the button's signal directly, without a pointer event. The handlers run within the
    // call, so the started count can be read on the next line.
    QMetaObject::invokeMethod(findItem(card, QStringLiteral("actionButton")), "clicked");
    EXPECT_EQ(fakes.purge.started, 1);
    EXPECT_TRUE(findItem(card, QStringLiteral("actionSpinner"))->isVisible());
    EXPECT_FALSE(findItem(card, QStringLiteral("actionButton"))->isVisible());

    MemoryOptimizationResult result;
    // 1 GB, in step with the rise from 4 to 5 GB between the two prepared samples.
    result.freedBytes = 1ll << 30;
    fakes.purge.finish(result);
    test::drain();
    EXPECT_FALSE(findItem(card, QStringLiteral("actionSpinner"))->isVisible());
    QQuickItem* freed = findItem(card, QStringLiteral("freedText"));
    EXPECT_TRUE(freed->isVisible());
    EXPECT_EQ(freed->property("text").toString(), QStringLiteral("Freed 1 GB"));
    EXPECT_EQ(findItem(findItem(checker.root(), QStringLiteral("statusCard")), QStringLiteral("messageLine"))
                  ->property("text")
                  .toString(),
              QStringLiteral("Freed 1 GB"));

    // The freed note is temporary and must be gone within six seconds of fake time. The card has
    // to hide the item and not destroy it, as the pointer is read again.
    fakes.clock->advance(6s);
    test::drain();
    EXPECT_FALSE(freed->isVisible());
    EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join(QLatin1Char('\n')).toStdString();
}
