/*
 * Runs the strip's opening, hovering and closing without a real window or clock. The panel gets a
 * factory for its surface, a function for the screen and a timer; the fakes record its requests,
 * and a test plays the user by calling the surface's callbacks, firing the timer or ending the
 * slide. Closing has two stages: the slide's end orders the window out, and the release follows
 * from the event queue, so events must be processed before the panel counts as gone. The table at
 * the end checks the resting frame for several screens.
 */
#include "ClipboardHistoryPanel.h"
#include "clipboard/ClipboardPanelGeometry.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace zelvix;

namespace {

/// Records what the panel asks of its window; the test ends the closing slide.
struct FakeSurface : ClipboardPanelSurface
{
    void present(const QRect& from, const QRect& to) override
    {
        start = from;
        current = to;
        ++presented;
    }
    QRect frame() const override { return current; }
    // The callback is kept and not called, which holds the panel in its closing state until the
    // test calls finishSlide.
    void slideOut(const QRect& target, std::function<void()> done) override
    {
        slideTarget = target;
        finishSlide = std::move(done);
        ++slidesOut;
    }
    void orderOut() override { orderedOut = true; }

    Callbacks callbacks;
    QRect start;
    QRect current;
    QRect slideTarget;
    std::function<void()> finishSlide;
    int presented = 0;
    int slidesOut = 0;
    bool orderedOut = false;
};

// Whether the timer runs is read from the stored action alone: start fills it, cancel and fire
// empty it.
struct FakeTimer : ClipboardPanelTimer
{
    void start(double s, std::function<void()> a) override
    {
        seconds = s;
        action = std::move(a);
    }
    void cancel() override { action = nullptr; }
    bool isActive() const override { return bool(action); }
    void fire()
    {
        // The action is taken out before it runs, so the timer already counts as inactive inside
        // it, and an action that starts the timer again is not wiped afterwards. A moved-from
        // std::function has no specified content, hence the explicit null.
        auto a = std::move(action);
        action = nullptr;
        if (a)
            a();
    }

    double seconds = 0;
    std::function<void()> action;
};

class ClipboardHistoryPanelTest : public ::testing::Test
{
protected:
    // The panel owns the timer and its surfaces; the fixture keeps plain pointers to look into
    // them. m_surface follows the newest surface and dangles once the panel has released it, so
    // after a release a test may ask only the panel. The screen is read through the lambda, so a
    // test can change m_screen after construction.
    ClipboardHistoryPanelTest()
    {
        auto timer = std::make_unique<FakeTimer>();
        m_timer = timer.get();
        m_panel = std::make_unique<ClipboardHistoryPanel>(
            [this](ClipboardPanelSurface::Callbacks callbacks) {
                auto surface = std::make_unique<FakeSurface>();
                surface->callbacks = std::move(callbacks);
                m_surface = surface.get();
                ++m_surfacesMade;
                return surface;
            },
            [this] { return m_screen; }, std::move(timer));
    }

    /// Ends the closing slide and lets the queued release run.
    void finishClosing()
    {
        // Empty when no slide was started. A failed ASSERT leaves only this helper, and the
        // calling test goes on.
        ASSERT_TRUE(m_surface->finishSlide);
        m_surface->finishSlide();
        QCoreApplication::processEvents();
    }

    // The usable area ends at 25 + 805 = 830, which is where the 830 in the expected frames comes
    // from.
    std::optional<ClipboardHistoryPanel::ScreenFrames> m_screen =
        ClipboardHistoryPanel::ScreenFrames{QRect(0, 0, 1440, 900), QRect(0, 25, 1440, 805)};
    FakeTimer* m_timer = nullptr;
    FakeSurface* m_surface = nullptr;
    int m_surfacesMade = 0;
    // Declared last so that it is destroyed first, while the members its lambdas use still exist.
    std::unique_ptr<ClipboardHistoryPanel> m_panel;
};

TEST_F(ClipboardHistoryPanelTest, OpensAtTheBottomCentreSlidingUpFromOneHeightBelowAndArms5Seconds)
{
    m_panel->show();
    ASSERT_TRUE(m_panel->isShown());
    // Centred at (1440 - 760) / 2 = 340. The top rests at 830 - 10 - 138 = 682, and the slide
    // starts 138 lower, at 820.
    EXPECT_EQ(m_surface->current, QRect(340, 830 - 10 - 138, 760, 138));
    EXPECT_EQ(m_surface->start, QRect(340, 830 - 10, 760, 138));
    EXPECT_TRUE(m_timer->isActive());
    EXPECT_EQ(m_timer->seconds, 5.0);
}

TEST_F(ClipboardHistoryPanelTest, ShowingAgainWhileOpenOnlyGivesItAnother5Seconds)
{
    m_panel->show();
    // Cleared so that the 5.0 below can only come from the second show.
    m_timer->seconds = 0;
    m_surface->current.translate(5, 0); // wherever it is now
    const QRect before = m_surface->current;
    m_panel->show();
    EXPECT_EQ(m_surfacesMade, 1);
    EXPECT_EQ(m_surface->presented, 1);
    EXPECT_EQ(m_surface->current, before);
    EXPECT_EQ(m_timer->seconds, 5.0);
}

TEST_F(ClipboardHistoryPanelTest, TheTimerClosesItWithASlideDownAndReleasesItAfterwards)
{
    m_panel->show();
    const QRect resting = m_surface->current;
    m_timer->fire();
    EXPECT_TRUE(m_panel->isAnimatingOut());
    // 138 + 12 moves the top from 682 to 832, just past the end of the usable area at 830.
    EXPECT_EQ(m_surface->slideTarget, resting.translated(0, 138 + 12));
    EXPECT_FALSE(m_timer->isActive());

    m_panel->hide();
    EXPECT_EQ(m_surface->slidesOut, 1) << "hiding while closing does nothing";

    m_surface->finishSlide();
    EXPECT_TRUE(m_surface->orderedOut);
    EXPECT_TRUE(m_panel->isShown()) << "released later, not inside the animation's end";
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_panel->isShown());
    EXPECT_FALSE(m_panel->isAnimatingOut());
    EXPECT_FALSE(m_panel->isPointerInside());
}

TEST_F(ClipboardHistoryPanelTest, HoveringKeepsItOpenAndLeavingCloses3SecondsLater)
{
    m_panel->show();
    m_surface->callbacks.onHoverChanged(true);
    EXPECT_TRUE(m_panel->isPointerInside());
    EXPECT_FALSE(m_timer->isActive()) << "open for as long as the pointer rests";

    m_surface->callbacks.onHoverChanged(false);
    EXPECT_TRUE(m_timer->isActive());
    EXPECT_EQ(m_timer->seconds, 3.0);
    m_timer->fire();
    EXPECT_TRUE(m_panel->isAnimatingOut());
}

TEST_F(ClipboardHistoryPanelTest, ATimerFiringWhileThePointerIsInsideLeavesItOpen)
{
    m_panel->show();
    // A copy is needed because the pointer's arrival cancels the timer and empties its action.
    // Calling the copy stands for a timeout that was already on its way.
    auto pending = m_timer->action; // armed before the pointer came in
    m_surface->callbacks.onHoverChanged(true);
    pending();
    EXPECT_FALSE(m_panel->isAnimatingOut());
}

TEST_F(ClipboardHistoryPanelTest, TheContentsDismissClosesIt)
{
    m_panel->show();
    m_surface->callbacks.onDismiss();
    EXPECT_TRUE(m_panel->isAnimatingOut());
}

TEST_F(ClipboardHistoryPanelTest, AShowDuringTheClosingSlideOpensItAgainOnceTheSlideEnds)
{
    m_panel->show();
    m_panel->hide();
    // The show is remembered and not acted on at once: no second surface is made until the first
    // has finished its slide and been released.
    m_panel->show();
    EXPECT_EQ(m_surfacesMade, 1);
    finishClosing();
    EXPECT_TRUE(m_panel->isShown());
    EXPECT_EQ(m_surfacesMade, 2);
    EXPECT_FALSE(m_panel->isAnimatingOut());
    EXPECT_EQ(m_timer->seconds, 5.0);
}

TEST_F(ClipboardHistoryPanelTest, ClosingAtOnceReleasesTheWindowEvenDuringTheSlide)
{
    m_panel->show();
    m_panel->hide();
    m_panel->show(); // would open it again after the slide
    // Must also forget the remembered show. Otherwise processing events below would make a second
    // surface.
    m_panel->closeImmediately();
    EXPECT_FALSE(m_panel->isShown());
    EXPECT_FALSE(m_panel->isAnimatingOut());
    EXPECT_FALSE(m_timer->isActive());
    QCoreApplication::processEvents();
    EXPECT_EQ(m_surfacesMade, 1);
    // Closing with nothing open must do nothing.
    m_panel->closeImmediately();
}

TEST_F(ClipboardHistoryPanelTest, WithoutAScreenNothingIsShown)
{
    m_screen.reset();
    m_panel->show();
    EXPECT_FALSE(m_panel->isShown());
    EXPECT_EQ(m_surfacesMade, 0);
    EXPECT_FALSE(m_timer->isActive());
}

TEST_F(ClipboardHistoryPanelTest, ReportsArrivingAfterThePanelIsGoneAreIgnored)
{
    m_panel->show();
    // Copied out because the surface and the timer die with the panel. There are no expectations:
    // the test passes if the late calls do not touch the destroyed panel.
    const ClipboardPanelSurface::Callbacks callbacks = m_surface->callbacks;
    std::function<void()> pending = m_timer->action;
    m_panel.reset();
    callbacks.onDismiss();
    callbacks.onHoverChanged(false);
    pending();
}

// A screen's whole frame, the part of it left free by bars and docks, and the resting frame
// expected for them.
struct GeometryCase
{
    QRect frame;
    QRect visible;
    QRect expected;
};

// Names the case in test listings by its screen, not by the struct's bytes.
void PrintTo(const GeometryCase& c, std::ostream* out)
{
    *out << c.frame.width() << 'x' << c.frame.height() << '+' << c.frame.x() << '+' << c.frame.y();
}

class ClipboardPanelGeometryTest : public ::testing::TestWithParam<GeometryCase>
{
};

// The width is the smaller of 760 and the screen's width less 80, and the top is 148 above the end
// of the visible part. For a screen of 839 x 600 that gives 759 wide, x = (839 - 759) / 2 = 40 and
// y = 600 - 148 = 452.
TEST_P(ClipboardPanelGeometryTest, IsAtMost760WideAnd80NarrowerThanANarrowScreen)
{
    EXPECT_EQ(ClipboardPanelGeometry::restingFrame(GetParam().frame, GetParam().visible),
              GetParam().expected);
}

// 840 and 839 lie on either side of the point where the width starts to shrink. In the fourth case
// the bar is at the top, and 28 + 572 still ends at 600, so y stays 452.
INSTANTIATE_TEST_SUITE_P(
    Table, ClipboardPanelGeometryTest,
    ::testing::Values(GeometryCase{QRect(0, 0, 1440, 900), QRect(0, 0, 1440, 900), QRect(340, 752, 760, 138)},
                      GeometryCase{QRect(0, 0, 840, 600), QRect(0, 0, 840, 600), QRect(40, 452, 760, 138)},
                      GeometryCase{QRect(0, 0, 839, 600), QRect(0, 0, 839, 600), QRect(40, 452, 759, 138)},
                      GeometryCase{QRect(0, 0, 800, 600), QRect(0, 28, 800, 572), QRect(40, 452, 720, 138)},
                      // A dock of 48 at the bottom of a second screen to the right.
                      GeometryCase{QRect(1920, 0, 1280, 1024), QRect(1920, 0, 1280, 976),
                                   QRect(1920 + 260, 976 - 148, 760, 138)}));

} // namespace
