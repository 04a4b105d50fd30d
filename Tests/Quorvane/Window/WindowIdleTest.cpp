#include "EventWait.h"
#include "FakeDashboardViewModel.h"
#include "GuardControllerStandIn.h"
#include "MenuBarView.h"
#include "QmlLoadChecker.h"
#include "QmlRegistration.h"
#include "Settings.h"

#include <QElapsedTimer>
#include <QMetaEnum>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>

#include <gtest/gtest.h>

using namespace zelvix;

namespace {

/// Counts the frames a window presents and how long it has presented none.
class FrameCounter
{
public:
    explicit FrameCounter(QQuickWindow* window)
    {
        m_quiet.start();
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [this] {
            ++m_frames;
            m_quiet.restart();
        });
    }
    int frames() const { return m_frames; }
    /// Runs the event loop until no frame came for `quiet`; false when frames still come
    /// after `limit`. The basic render loop draws on this thread, so a window that keeps
    /// asking for frames never leaves a gap, however slow each frame is.
    bool waitUntilQuietFor(std::chrono::milliseconds quiet, std::chrono::milliseconds limit)
    {
        return test::waitUntil([&] { return m_quiet.elapsed() >= quiet.count(); }, limit);
    }

private:
    int m_frames = 0;
    QElapsedTimer m_quiet;
};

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
/// its repeating timers, each as "<type> in <parent's type or name>".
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
            running << QString::fromLatin1(object->metaObject()->className()) + QStringLiteral(" in ") +
                           (parent ? (parent->objectName().isEmpty()
                                          ? QString::fromLatin1(parent->metaObject()->className())
                                          : parent->objectName())
                                   : QStringLiteral("?"));
        }
    }
    return running;
}

} // namespace

// An open window over a dashboard state that publishes nothing new draws its entrance and
// then no frame at all, on every tab and with the details open: nothing animates for ever
// and no binding changes by itself. A busy machine only delays the quiet.
TEST(WindowIdleTest, AnIdleWindowDrawsNothing)
{
    registerQmlTypes();
    Settings::shared().setLanguage(AppLanguage::english);
    Settings::shared().setHasSeenWelcomeScreen(true);
    Settings::shared().setHasCompletedOnboarding(true);
    test::FakeDashboardViewModel viewModel;
    viewModel.fillLiveFigures();

    // The Guard tab over a controller whose audits have answered, so no spinner waits.
    GuardControllerStandIn guard;
    guard.systemIntegrityReport = GuardQmlValues::of(SystemIntegrityReport());

    test::QmlLoadChecker checker;
    ASSERT_TRUE(checker.load(QStringLiteral("qrc:/zelvix/qml/MenuBarView.qml"),
                             {{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&viewModel)},
                              {QStringLiteral("guardController"), QVariant::fromValue<QObject*>(&guard)}}));
    auto* menuBar = checker.root()->findChild<MenuBarView*>(QStringLiteral("menuBarView"));
    ASSERT_NE(menuBar, nullptr);
    FrameCounter counter(checker.window());

    // Idle: every animation has ended and none starts again by itself, and the window stops
    // asking for frames. A busy machine only makes the first take longer.
    const auto expectIdle = [&](const char* where) {
        EXPECT_TRUE(test::waitUntil([&] { return runningAnimations(checker.root()).isEmpty(); },
                                    std::chrono::seconds(60)))
            << where << ": still running: " << runningAnimations(checker.root()).join(", ").toStdString();
        QStringList started;
        test::waitUntil(
            [&] {
                started = runningAnimations(checker.root());
                return !started.isEmpty();
            },
            std::chrono::seconds(2));
        EXPECT_TRUE(started.isEmpty())
            << where << ": started by itself: " << started.join(", ").toStdString();
        EXPECT_TRUE(counter.waitUntilQuietFor(std::chrono::seconds(1), std::chrono::seconds(60)))
            << where << ": still drawing after a minute";
    };
    expectIdle("dashboard");
    menuBar->setShowsDetails(true);
    expectIdle("dashboard with details");
    for (MenuBarView::Tab tab :
         {MenuBarView::Tab::cleanup, MenuBarView::Tab::guardTab, MenuBarView::Tab::apps,
          MenuBarView::Tab::tools, MenuBarView::Tab::dashboard}) {
        menuBar->setSelectedTab(tab);
        expectIdle(QMetaEnum::fromType<MenuBarView::Tab>().valueToKey(int(tab)));
    }

    // A new sample draws again, then the window is quiet once more.
    const int before = counter.frames();
    viewModel.cpu = QVariantMap{{QStringLiteral("load"), 0.5}};
    viewModel.publish();
    EXPECT_TRUE(test::waitUntil([&] { return counter.frames() > before; }));
    expectIdle("after a sample");
    EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join(QLatin1Char('\n')).toStdString();
}
