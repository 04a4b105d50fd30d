#include "DetailFlyoutPanel.h"
#include "details/DetailFlyoutGeometry.h"
#include "FlyoutFakes.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace zelvix;
using zelvix::test::FlyoutRig;

namespace {

constexpr auto kBattery = DetailPanelKind::battery;
constexpr auto kMemory = DetailPanelKind::memory;
constexpr auto kDisk = DetailPanelKind::disk;

/// Where the flyout rests beside the rig's default host (900, 40, 510 × 840).
const QRect kResting(470, 40, 420, 840);

class DetailFlyoutPanelTest : public ::testing::Test
{
protected:
    /// Opens the flyout on `kind` and lets the entrance end.
    void openOn(DetailPanelKind kind)
    {
        rig.panel.show(kind, &viewModel);
        rig.motion(rig.surfaces.size() - 1)->finish();
    }
    /// Ends the exit of panel `i` and lets its release run.
    void finishExit(std::size_t i = 0)
    {
        rig.motion(i)->finish();
        FlyoutRig::settle();
    }

    QObject viewModel;
    FlyoutRig rig;
};

TEST_F(DetailFlyoutPanelTest, ShowOpensWithSlideFadeAndScale)
{
    rig.panel.show(kBattery, &viewModel);
    ASSERT_EQ(rig.surfaces.size(), 1u);
    auto* surface = rig.surface();
    EXPECT_EQ(rig.panel.kind(), kBattery);
    EXPECT_TRUE(rig.panel.hasPanel());
    EXPECT_TRUE(surface->onScreen);
    EXPECT_EQ(surface->pages, std::vector<DetailPanelKind>{kBattery});
    EXPECT_EQ(surface->viewModels.front(), &viewModel);
    // The entrance starts 430 to the right, transparent and at 0.96, and takes 0.3 s.
    EXPECT_EQ(surface->frame, kResting.translated(430, 0));
    EXPECT_DOUBLE_EQ(surface->opacity, 0);
    EXPECT_DOUBLE_EQ(surface->scale, 0.96);
    EXPECT_EQ(rig.motion()->milliseconds, 300);
    EXPECT_EQ(rig.motion()->curve, DetailFlyoutPanel::entranceCurve());

    rig.motion()->advance(0.5);
    EXPECT_EQ(surface->frame, kResting.translated(215, 0));
    EXPECT_DOUBLE_EQ(surface->opacity, 0.5);
    EXPECT_DOUBLE_EQ(surface->scale, 0.98);

    rig.motion()->finish();
    EXPECT_EQ(surface->frame, kResting);
    EXPECT_DOUBLE_EQ(surface->opacity, 1);
    EXPECT_DOUBLE_EQ(surface->scale, 1);
}

TEST_F(DetailFlyoutPanelTest, BesideAHostAtTheLeftEdgeItSlidesOutFromItsRight)
{
    rig.host = DetailFlyoutPanel::Host{QRect(0, 25, 510, 840), QRect(0, 25, 1440, 875)};
    const QRect resting(520, 25, 420, 840);
    rig.panel.show(kBattery, &viewModel);
    auto* surface = rig.surface();
    // From behind the host: 430 to the left of where it rests.
    EXPECT_EQ(surface->frame, resting.translated(-430, 0));
    rig.motion()->finish();
    EXPECT_EQ(surface->frame, resting);
    rig.panel.hide(false);
    rig.motion()->advance(0.5);
    EXPECT_EQ(surface->frame, resting.translated(-215, 0));
}

TEST_F(DetailFlyoutPanelTest, WithoutAHostNothingHappens)
{
    rig.host.reset();
    QSignalSpy kindChanges(&rig.panel, &DetailFlyoutPanel::kindChanged);
    rig.panel.show(kBattery, &viewModel);
    EXPECT_TRUE(rig.surfaces.empty());
    EXPECT_FALSE(rig.panel.kind());
    EXPECT_FALSE(rig.panel.hasPanel());
    EXPECT_EQ(kindChanges.count(), 0);

    // An open flyout whose host went keeps its kind on a further show, and still hides.
    rig.host = DetailFlyoutPanel::Host{QRect(900, 40, 510, 840), std::nullopt};
    openOn(kMemory);
    rig.host.reset();
    rig.panel.show(kDisk, &viewModel);
    EXPECT_EQ(rig.panel.kind(), kMemory);
    EXPECT_EQ(rig.surface()->pages.size(), 1u);
    rig.panel.hide(false);
    EXPECT_TRUE(rig.panel.isAnimatingOut());
}

TEST_F(DetailFlyoutPanelTest, ToggleOrCloseOfTheOpenKindSlidesAwayAndClearsTheKindAtOnce)
{
    for (bool byCloseButton : {false, true}) {
        SCOPED_TRACE(byCloseButton ? "close button" : "toggle");
        FlyoutRig fresh;
        fresh.panel.show(kBattery, &viewModel);
        fresh.motion()->finish();
        if (byCloseButton)
            fresh.surface()->onClose();
        else
            fresh.panel.toggle(kBattery, &viewModel);

        EXPECT_FALSE(fresh.panel.kind());
        EXPECT_TRUE(fresh.panel.hasPanel());
        EXPECT_TRUE(fresh.panel.isAnimatingOut());
        EXPECT_EQ(fresh.motion()->milliseconds, 260);
        EXPECT_EQ(fresh.motion()->curve, DetailFlyoutPanel::exitCurve());
        fresh.motion()->advance(0.5);
        EXPECT_EQ(fresh.surface()->frame, kResting.translated(215, 0));
        EXPECT_DOUBLE_EQ(fresh.surface()->opacity, 0.5);

        fresh.motion()->finish();
        EXPECT_FALSE(fresh.surface()->onScreen);
        FlyoutRig::settle();
        EXPECT_FALSE(fresh.panel.hasPanel());
        EXPECT_EQ(fresh.panel.panelCount(), 0);
    }
}

TEST_F(DetailFlyoutPanelTest, AnotherKindCrossfadesToAFreshPageWithoutSliding)
{
    openOn(kMemory);
    auto* surface = rig.surface();
    const int slides = rig.motion()->starts;

    rig.panel.toggle(kDisk, &viewModel);
    EXPECT_EQ(rig.panel.kind(), kDisk);
    EXPECT_EQ(rig.surfaces.size(), 1u);
    EXPECT_EQ(rig.motion()->starts, slides);
    EXPECT_EQ(surface->frame, kResting);
    EXPECT_EQ(surface->pages, (std::vector<DetailPanelKind>{kMemory, kDisk}));
    EXPECT_EQ(surface->outgoing, kMemory);
    EXPECT_EQ(rig.fade()->milliseconds, 210);
    rig.fade()->advance(0.25);
    EXPECT_DOUBLE_EQ(surface->outgoingOpacity, 0.75);
    rig.fade()->finish();
    EXPECT_FALSE(surface->outgoing);

    // The open kind shown again (not toggled) builds a fresh page too.
    rig.panel.show(kDisk, &viewModel);
    EXPECT_EQ(surface->pages, (std::vector<DetailPanelKind>{kMemory, kDisk, kDisk}));
    EXPECT_EQ(surface->outgoing, kDisk);

    // A crossfade over a crossfade drops the older page at once.
    rig.panel.show(kBattery, &viewModel);
    EXPECT_EQ(surface->outgoing, kDisk);
    EXPECT_EQ(surface->crossfadesEnded, 2);
}

TEST_F(DetailFlyoutPanelTest, TheWindowDisappearingClosesWithTheShortExit)
{
    openOn(kBattery);
    rig.panel.hide(true);
    EXPECT_EQ(rig.motion()->milliseconds, 160);
    EXPECT_FALSE(rig.panel.kind());
}

TEST_F(DetailFlyoutPanelTest, WhileClosingHideAndRepositionDoNothing)
{
    openOn(kBattery);
    rig.panel.hide(false);
    rig.motion()->advance(0.5);
    const QRect frame = rig.surface()->frame;
    const int starts = rig.motion()->starts;

    rig.panel.hide(true);
    rig.host->frame = QRect(900, 40, 510, 1000);
    rig.panel.reposition();
    EXPECT_EQ(rig.motion()->starts, starts);
    EXPECT_EQ(rig.motion()->milliseconds, 260);
    EXPECT_EQ(rig.surface()->frame, frame);

    // hide with no panel at all does nothing either.
    finishExit();
    rig.panel.hide(false);
    EXPECT_FALSE(rig.panel.hasPanel());
}

TEST_F(DetailFlyoutPanelTest, HideShowShowLeavesOnePanel)
{
    openOn(kBattery);
    rig.panel.hide(false);
    rig.panel.show(kMemory, &viewModel);
    ASSERT_EQ(rig.surfaces.size(), 2u);
    EXPECT_EQ(rig.panel.kind(), kMemory);
    EXPECT_EQ(rig.panel.panel(), rig.surface(1));
    EXPECT_FALSE(rig.panel.isAnimatingOut());

    // The new panel is open, not closing: the next show crossfades in it.
    rig.panel.show(kDisk, &viewModel);
    EXPECT_EQ(rig.surfaces.size(), 2u);
    EXPECT_EQ(rig.surface(1)->pages, (std::vector<DetailPanelKind>{kMemory, kDisk}));

    // The replaced panel finishes its exit and goes; the current one stays.
    EXPECT_EQ(rig.panel.panelCount(), 2);
    finishExit(0);
    EXPECT_EQ(rig.panel.panelCount(), 1);
    EXPECT_EQ(rig.panel.panel(), rig.surface(1));
    EXPECT_EQ(rig.panel.kind(), kDisk);

    // A hide now acts on the current panel, and a close button of a replaced panel on nothing.
    rig.panel.hide(false);
    EXPECT_TRUE(rig.panel.isAnimatingOut());
    finishExit(1);
    EXPECT_EQ(rig.panel.panelCount(), 0);
}

TEST_F(DetailFlyoutPanelTest, AReplacedPanelsCloseButtonLeavesTheNewPanelOpen)
{
    openOn(kBattery);
    rig.panel.hide(false);
    rig.panel.show(kMemory, &viewModel);
    rig.surface(0)->onClose();
    EXPECT_EQ(rig.panel.kind(), kMemory);
    EXPECT_FALSE(rig.panel.isAnimatingOut());
}

TEST_F(DetailFlyoutPanelTest, RepositionFollowsTheHostWhileOpen)
{
    openOn(kBattery);
    rig.host->frame = QRect(900, 60, 510, 1000);
    rig.panel.reposition();
    EXPECT_EQ(rig.surface()->frame, QRect(470, 60, 420, 1000));

    // During the entrance the slide heads for the new resting frame instead.
    FlyoutRig entering;
    entering.panel.show(kBattery, &viewModel);
    entering.host->frame = QRect(900, 40, 510, 1000);
    entering.panel.reposition();
    entering.motion()->advance(0.5);
    EXPECT_EQ(entering.surface()->frame, QRect(470 + 215, 40, 420, 1000));
    entering.motion()->finish();
    EXPECT_EQ(entering.surface()->frame, QRect(470, 40, 420, 1000));
}

TEST_F(DetailFlyoutPanelTest, CloseImmediatelyOrdersEveryPanelOut)
{
    openOn(kBattery);
    rig.panel.hide(false);
    rig.panel.show(kMemory, &viewModel);
    rig.panel.closeImmediately();
    EXPECT_EQ(rig.panel.panelCount(), 0);
    EXPECT_FALSE(rig.panel.kind());
}

TEST(DetailFlyoutGeometryTest, RestsOnTheSideOfTheHostWithRoom)
{
    struct Case
    {
        const char* name;
        QRect host;
        std::optional<QRect> screen;
        QRect resting;
        int towardHost;
    };
    const QRect screen(0, 25, 1440, 875);
    const Case cases[] = {
        {"mid-screen", QRect(900, 40, 510, 840), screen, QRect(470, 40, 420, 840), 1},
        {"at the right edge", QRect(930, 25, 510, 840), screen, QRect(500, 25, 420, 840), 1},
        // A tray at the left: the window opens at the screen's edge, the flyout on its right.
        {"at the left edge", QRect(0, 25, 510, 840), screen, QRect(520, 25, 420, 840), -1},
        {"near the left edge", QRect(100, 40, 510, 740), screen, QRect(620, 40, 420, 740), -1},
        // Exactly 8 clear on the left still opens there.
        {"just room on the left", QRect(438, 40, 510, 740), screen, QRect(8, 40, 420, 740), 1},
        // Room on neither side: held 8 from the left edge, overlapping the host.
        {"narrow screen", QRect(100, 40, 510, 740), QRect(0, 0, 1000, 800), QRect(8, 40, 420, 740), 1},
        {"second screen, at its left edge", QRect(1440, 40, 510, 600), QRect(1440, 0, 1920, 1080),
         QRect(1960, 40, 420, 600), -1},
        {"no screen", QRect(100, 40, 510, 740), std::nullopt, QRect(-330, 40, 420, 740), 1},
        // Nothing is clamped vertically.
        {"below the screen", QRect(900, 700, 510, 840), QRect(0, 0, 1440, 900), QRect(470, 700, 420, 840), 1},
    };
    for (const Case& c : cases) {
        const QRect resting = DetailFlyoutGeometry::restingFrame(c.host, c.screen);
        EXPECT_EQ(resting, c.resting) << c.name;
        EXPECT_EQ(DetailFlyoutGeometry::towardHost(c.host, resting), c.towardHost) << c.name;
        if (c.screen && c.towardHost == -1) {
            EXPECT_FALSE(resting.intersects(c.host)) << c.name;
            EXPECT_LE(resting.right(), c.screen->right() - DetailFlyoutGeometry::kScreenMargin) << c.name;
        }
    }
}

TEST(DetailPanelKindTest, RawValuesRoundTripExactly)
{
    for (DetailPanelKind kind : DetailPanelKinds::allCases)
        EXPECT_EQ(DetailPanelKinds::fromRawValue(DetailPanelKinds::rawValue(kind)), kind);
    EXPECT_EQ(DetailPanelKinds::rawValue(DetailPanelKind::cpu), QStringLiteral("cpu"));
    for (const char* other : {"CPU", "Battery", " disk", "", "gpu"})
        EXPECT_FALSE(DetailPanelKinds::fromRawValue(QString::fromLatin1(other))) << other;
}

} // namespace
