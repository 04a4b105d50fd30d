#include "DashboardFakes.h"
#include "MenuBarView.h"
#include "QmlLoadChecker.h"
#include "QmlRegistration.h"
#include "Settings.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace zelvix;
using namespace std::chrono_literals;

namespace {

QQuickItem* findItem(QQuickItem* item, const QString& objectName)
{
    if (!item)
        return nullptr;
    for (QQuickItem* child : item->childItems()) {
        if (child->objectName() == objectName)
            return child;
        if (QQuickItem* found = findItem(child, objectName))
            return found;
    }
    return nullptr;
}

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
    fakes.collectors->memories = {memoryOf(16ull << 30, 4ull << 30), memoryOf(16ull << 30, 8ull << 30)};
    fakes.collectors->uptimeSample = 3599;
    DashboardViewModel model(fakes.environment());

    test::QmlLoadChecker checker;
    ASSERT_TRUE(checker.load(QStringLiteral("qrc:/zelvix/qml/MenuBarView.qml"),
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
    fakes.clock->advance(60s);
    test::drain();
    EXPECT_EQ(fakes.collectors->fastSamples(), 2);

    checker.window()->show();
    test::QmlLoadChecker::settle(20);
    EXPECT_TRUE(model.isRefreshing());
    EXPECT_EQ(fakes.clock->repeatingTimers(), 2);
    test::drain();
    EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join(QLatin1Char('\n')).toStdString();
}
