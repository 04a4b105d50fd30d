#include "EventWait.h"
#include "DashboardStateStandIn.h"
#include "FrameCounter.h"
#include "GuardControllerStandIn.h"
#include "MenuBarView.h"
#include "QmlLoadChecker.h"
#include "QmlRegistration.h"
#include "preferences/Settings.h"

#include <QMetaEnum>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>

#include <memory>

#include <gtest/gtest.h>

using namespace zelvix;

namespace {

void collectObjects(QObject* object, QSet<QObject*>& seen)
{
    if (!object || seen.contains(object))
        return;
    seen.insert(object);
    for (QObject* child : object->children())
        collectObjects(child, seen);
    if (auto* item = qobject_cast<QQuickItem*>(object))
        for (QQuickItem* child : item->childItems())
            collectObjects(child, seen);
}

/// The animations running below `root` (Behaviors' animations and animators included) and
/// its repeating timers, each as "<type> in <parent's type or name>" (a Behavior's animation
/// in the item it animates).
QStringList runningAnimations(QQuickItem* root)
{
    QSet<QObject*> objects;
    collectObjects(root, objects);
    QStringList running;
    for (QObject* object : objects) {
        const bool animation = object->inherits("QQuickAbstractAnimation");
        const bool repeatingTimer = object->inherits("QQmlTimer") && object->property("repeat").toBool();
        if ((animation || repeatingTimer) && object->property("running").toBool()) {
            QObject* parent = object->parent();
            // A Behavior's animation is named after the item whose property it animates.
            if (parent && parent->inherits("QQuickBehavior") && parent->parent())
                parent = parent->parent();
            running << QString::fromLatin1(object->metaObject()->className()) + QStringLiteral(" in ") +
                           (parent ? (parent->objectName().isEmpty()
                                          ? QString::fromLatin1(parent->metaObject()->className())
                                          : parent->objectName())
                                   : QStringLiteral("?"));
        }
    }
    return running;
}

/// An open window on the dashboard over a stand-in dashboard state with live figures and
/// the Guard tab's audits answered (so no spinner waits), with a count of the frames it draws.
class WindowIdleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerQmlTypes();
        Settings::shared().setLanguage(AppLanguage::english);
        Settings::shared().setHasSeenWelcomeScreen(true);
        Settings::shared().setHasCompletedOnboarding(true);
        m_viewModel.fillLiveFigures();
        m_guard.dashboard()->setSystemIntegrityReport(SystemIntegrityReport());
    }

    bool loadWindow()
    {
        if (!m_checker.loadWithProperties(QStringLiteral("qrc:/zelvix/qml/MenuBarView.qml"),
                            {{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&m_viewModel)},
                             {QStringLiteral("guardController"), QVariant::fromValue<QObject*>(&m_guard)}}))
            return false;
        m_menuBar = m_checker.root()->findChild<MenuBarView*>(QStringLiteral("menuBarView"));
        m_counter = std::make_unique<test::FrameCounter>(m_checker.window());
        return m_menuBar != nullptr;
    }

    // Idle: every animation has ended and none starts again by itself, and the window stops
    // asking for frames. A busy machine only makes the first take longer.
    void expectIdle(const char* where)
    {
        EXPECT_TRUE(test::waitUntil([&] { return runningAnimations(m_checker.root()).isEmpty(); },
                                    std::chrono::seconds(60)))
            << where << ": still running: " << runningAnimations(m_checker.root()).join(", ").toStdString();
        QStringList started;
        test::waitUntil(
            [&] {
                started = runningAnimations(m_checker.root());
                return !started.isEmpty();
            },
            std::chrono::seconds(2));
        EXPECT_TRUE(started.isEmpty())
            << where << ": started by itself: " << started.join(", ").toStdString();
        EXPECT_TRUE(m_counter->waitUntilQuietFor(std::chrono::seconds(1), std::chrono::seconds(60)))
            << where << ": still drawing after a minute";
    }

    DashboardStateStandIn m_viewModel;
    GuardControllerStandIn m_guard;
    test::QmlLoadChecker m_checker;
    MenuBarView* m_menuBar = nullptr;
    std::unique_ptr<test::FrameCounter> m_counter;
};

} // namespace

// An open window over a dashboard state that publishes nothing new draws its entrance and
// then no frame at all, on every tab and with the details open: nothing animates for ever
// and no binding changes by itself. A busy machine only delays the quiet.
TEST_F(WindowIdleTest, AnIdleWindowDrawsNothing)
{
    ASSERT_TRUE(loadWindow());
    expectIdle("dashboard");
    m_menuBar->setShowsDetails(true);
    expectIdle("dashboard with details");
    for (MenuBarView::Tab tab :
         {MenuBarView::Tab::cleanup, MenuBarView::Tab::guardTab, MenuBarView::Tab::apps,
          MenuBarView::Tab::tools, MenuBarView::Tab::dashboard}) {
        m_menuBar->setSelectedTab(tab);
        expectIdle(QMetaEnum::fromType<MenuBarView::Tab>().valueToKey(int(tab)));
    }

    // A new sample draws again, then the window is quiet once more.
    const int before = m_counter->frames();
    m_viewModel.cpu = QVariantMap{{QStringLiteral("load"), 0.5}};
    m_viewModel.publish();
    EXPECT_TRUE(test::waitUntil([&] { return m_counter->frames() > before; }));
    expectIdle("after a sample");
    EXPECT_TRUE(m_checker.warnings().isEmpty()) << m_checker.warnings().join(QLatin1Char('\n')).toStdString();
}

// A periodic sample that moves every card (rings, bars, figures, trends, rates) starts no
// animation: its values show at once, in a frame or two, however far they moved. That a
// glide would start is seen the moment the sample is published, whatever the machine's speed.
TEST_F(WindowIdleTest, ASampleDrawsAFrameAndStartsNoAnimation)
{
    constexpr qulonglong GiB = 1024ull * 1024 * 1024;
    m_viewModel.battery = QVariantMap{{QStringLiteral("percentage"), 64},
                                      {QStringLiteral("isCharging"), false},
                                      {QStringLiteral("minutesRemaining"), 190}};
    m_viewModel.publish();
    ASSERT_TRUE(loadWindow());
    m_menuBar->setShowsDetails(true);
    expectIdle("dashboard");

    struct Sample
    {
        const char* name;
        double load;
        qulonglong availableMemory;
        qlonglong availableDisk;
        int battery;
    };
    const Sample samples[] = {
        {"a small move", 0.43, 6 * GiB - 64 * 1024 * 1024, 119'900'000'000, 64},
        {"a large move", 0.95, 1 * GiB, 20'000'000'000, 12},
        {"back down", 0.05, 12 * GiB, 400'000'000'000, 100},
    };
    for (const Sample& sample : samples) {
        m_viewModel.cpu = QVariantMap{{QStringLiteral("load"), sample.load}};
        m_viewModel.memory = QVariantMap{{QStringLiteral("totalBytes"), 16 * GiB},
                                         {QStringLiteral("availableBytes"), sample.availableMemory}};
        m_viewModel.disk = QVariantMap{{QStringLiteral("availableBytes"), sample.availableDisk},
                                       {QStringLiteral("totalBytes"), qlonglong(500'000'000'000)}};
        m_viewModel.battery = QVariantMap{{QStringLiteral("percentage"), sample.battery},
                                          {QStringLiteral("isCharging"), false},
                                          {QStringLiteral("minutesRemaining"), 3 * sample.battery}};
        m_viewModel.network = QVariantMap{{QStringLiteral("uploadBytesPerSecond"), 4096.0 * sample.load},
                                          {QStringLiteral("downloadBytesPerSecond"), 1e6 * sample.load}};
        m_viewModel.uptimeSeconds += 3;
        m_viewModel.cpuHistory.append(sample.load);
        m_viewModel.memoryHistory.append(1.0 - double(sample.availableMemory) / double(16 * GiB));
        const int before = m_counter->frames();
        m_viewModel.publish();
        const QStringList started = runningAnimations(m_checker.root());
        EXPECT_TRUE(started.isEmpty()) << sample.name << " started: " << started.join(", ").toStdString();

        EXPECT_TRUE(test::waitUntil([&] { return m_counter->frames() > before; }, std::chrono::seconds(60)))
            << sample.name << ": drew nothing";
        EXPECT_TRUE(m_counter->waitUntilQuietFor(std::chrono::seconds(2), std::chrono::seconds(60)))
            << sample.name << ": still drawing after a minute";
        EXPECT_LE(m_counter->frames() - before, 3) << sample.name;
    }
    EXPECT_TRUE(m_checker.warnings().isEmpty()) << m_checker.warnings().join(QLatin1Char('\n')).toStdString();
}
