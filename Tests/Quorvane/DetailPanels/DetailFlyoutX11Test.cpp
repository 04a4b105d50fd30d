/*
 * Drives the menu-bar view with simulated clicks in a real xcb window and checks where the shared
 * detail flyout lands and when it goes away. Each test clicks a tile found by name, reads the
 * selection back from the view, then polls for the flyout, because exposure, placement and the
 * entrance arrive through the event loop. The flyout is reached through a shared object that
 * outlives a single test, so teardown closes it before the host window is destroyed. The expected
 * frames follow from the host geometry chosen during set-up.
 */
#include "details/DetailFlyoutGeometry.h"
#include "DetailFlyoutPanel.h"
#include "DetailFlyoutWindow.h"
#include "EventWait.h"
#include "MenuBarView.h"
#include "QmlLoadChecker.h"
#include "QmlRegistration.h"
#include "ScreenEvents.h"
#include "preferences/Settings.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickView>
#include <QScreen>

#include <gtest/gtest.h>

using namespace zelvix;
using namespace zelvix::test;

namespace {

/// The real menu-bar window on a private X server, with the application's shared flyout.
class DetailFlyoutX11Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Exposure and window placement depend on the platform plugin, so a run under another one,
        // such as offscreen, stops here instead of failing later on geometry.
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        registerQmlTypes();
        Settings::shared().setHasSeenWelcomeScreen(true);
        Settings::shared().setHasCompletedOnboarding(true);
        m_host = std::make_unique<QQuickView>();
        m_host->setResizeMode(QQuickView::SizeRootObjectToView);
        m_host->setSource(QUrl(QStringLiteral("qrc:/zelvix/qml/MenuBarView.qml")));
        ASSERT_TRUE(m_host->rootObject());
        // The left edge at 860 leaves room for the flyout on that side: 420 wide plus a gap of 10
        // puts it at x = 430.
        m_host->setGeometry(QRect(860, 30, 510, 740));
        m_host->show();
        ASSERT_TRUE(waitUntil([this] { return m_host->isExposed(); }));
        ASSERT_TRUE(waitUntil([this] { return view() && view()->showsMainScreen(); }));
    }

    void TearDown() override
    {
        // Closed first, while the host still exists; the shared panel would otherwise carry over
        // into the next test.
        DetailFlyoutPanel::shared().closeImmediately();
        m_host.reset();
        QCoreApplication::processEvents();
    }

    MenuBarView* view() const { return m_host->rootObject()->findChild<MenuBarView*>(); }
    static DetailFlyoutWindow* flyout()
    {
        // Null both when there is no panel and when the panel is of another type, so polling code
        // has to check the result.
        return dynamic_cast<DetailFlyoutWindow*>(DetailFlyoutPanel::shared().panel());
    }
    /// Waits until the flyout rests at `frame`, its entrance over.
    static bool restsAt(const QRect& frame)
    {
        return waitUntil([frame] {
            DetailFlyoutWindow* window = flyout();
            // The frame can already be right while the content is still fading in, so the opacity
            // of the root view's parent must reach 1 too. The null checks let the poll start
            // before the window exists.
            return window && window->view()->isExposed() && window->frame() == frame && window->rootView() &&
                   window->rootView()->parentItem()->opacity() == 1.0;
        });
    }
    static bool closed()
    {
        return waitUntil([] { return DetailFlyoutPanel::shared().panelCount() == 0; });
    }

    QmlLoadChecker m_warnings;
    std::unique_ptr<QQuickView> m_host;
};

TEST_F(DetailFlyoutX11Test, APanelOpensLeftOfTheWindowFollowsItAndClosesAgain)
{
    QQuickItem* tile = findItem(m_host->rootObject(), "batteryTile");
    ASSERT_TRUE(tile);
    click(tile);
    EXPECT_EQ(view()->selectedDetail(), DetailPanelKind::battery);
    ASSERT_TRUE(restsAt(QRect(860 - 430, 30, 420, 740)))
        << "flyout at " << flyout()->frame().x() << "," << flyout()->frame().y();
    const QRect host = m_host->frameGeometry();
    // QRect::right() is left + width - 1, here 430 + 420 - 1 = 849, so 1 is added before the gap
    // of 10 to reach the host's left edge at 860.
    EXPECT_EQ(flyout()->frame().right() + 1 + 10, host.left());
    EXPECT_TRUE(flyout()->view()->flags().testFlag(Qt::Tool));
    EXPECT_TRUE(flyout()->view()->flags().testFlag(Qt::WindowStaysOnTopHint));

    // The window grows: the flyout keeps its height.
    m_host->resize(510, 820);
    EXPECT_TRUE(restsAt(QRect(860 - 430, 30, 420, 820)));

    // A second click on the selected tile works as a toggle: the selection empties at once, while
    // the panel is given time to go.
    click(tile);
    EXPECT_EQ(view()->selectedDetail(), std::nullopt);
    EXPECT_TRUE(closed());
    EXPECT_TRUE(m_warnings.warnings().isEmpty()) << m_warnings.warnings().join('\n').toStdString();
}

// A tile hands the window its own kind: the memory tile opens the memory page and takes the
// outline, the processor tile then takes both over, and a second tap lets both go.
TEST_F(DetailFlyoutX11Test, ATileOpensItsOwnKindAndTheOutlineFollows)
{
    QQuickItem* root = m_host->rootObject();
    const auto outlined = [root](const char* tile) {
        QQuickItem* outline = findItem(findItem(root, QLatin1String(tile)), "selectionOutline");
        return outline && outline->isVisible();
    };
    click(findItem(root, "memoryTile"));
    EXPECT_EQ(view()->selectedDetail(), DetailPanelKind::memory);
    EXPECT_EQ(DetailFlyoutPanel::shared().kind(), DetailPanelKind::memory);
    EXPECT_TRUE(waitUntil([&] { return outlined("memoryTile"); }));
    for (const char* other : {"cpuTile", "diskTile", "networkTile", "batteryTile"})
        EXPECT_FALSE(outlined(other)) << other;

    click(findItem(root, "cpuTile"));
    EXPECT_EQ(view()->selectedDetail(), DetailPanelKind::cpu);
    EXPECT_EQ(DetailFlyoutPanel::shared().kind(), DetailPanelKind::cpu);
    // Both outlines are tested in one condition, so the wait ends only when the new tile has the
    // outline and the old one has lost it.
    EXPECT_TRUE(waitUntil([&] { return outlined("cpuTile") && !outlined("memoryTile"); }));

    click(findItem(root, "cpuTile"));
    EXPECT_EQ(view()->selectedDetail(), std::nullopt);
    EXPECT_TRUE(closed());
    EXPECT_TRUE(waitUntil([&] { return !outlined("cpuTile"); }));
    EXPECT_TRUE(m_warnings.warnings().isEmpty()) << m_warnings.warnings().join('\n').toStdString();
}

// A window near the screen's left edge (a tray there) has its flyout on its right, where
// there is room, instead of over the window.
TEST_F(DetailFlyoutX11Test, NearTheLeftEdgeItOpensOnTheWindowsRightAndHidingTheWindowClosesIt)
{
    // From x = 100 a flyout on the left would start at 100 - 430 = -330, off the screen, which
    // forces the other side.
    m_host->setPosition(100, 30);
    ASSERT_TRUE(waitUntil([this] { return m_host->frameGeometry().x() == 100; }));
    click(findItem(m_host->rootObject(), "cpuTile"));
    const QRect frame = m_host->frameGeometry();
    ASSERT_TRUE(restsAt(QRect(frame.x() + frame.width() + DetailFlyoutGeometry::kGap, 30, 420, 740)));
    EXPECT_EQ(view()->selectedDetail(), DetailPanelKind::cpu);

    // Hiding the host must clear the selection before hide() returns, as it is checked without
    // waiting; the panel itself may close a little later.
    m_host->hide();
    EXPECT_EQ(view()->selectedDetail(), std::nullopt);
    EXPECT_TRUE(closed());
    EXPECT_TRUE(m_warnings.warnings().isEmpty()) << m_warnings.warnings().join('\n').toStdString();
}

} // namespace
