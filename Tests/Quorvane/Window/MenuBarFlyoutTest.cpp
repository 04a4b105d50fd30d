#include "DashboardStateStandIn.h"
#include "FlyoutFakes.h"
#include "MenuBarView.h"
#include "preferences/Settings.h"
#include "UserDefaults.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelvix;
using zelvix::test::FlyoutRig;

namespace {

/// The menu-bar window's side of the flyout: tiles toggle it, the outline follows it, a change
/// of tab and the window's disappearance hide it.
class MenuBarFlyoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        m_defaults = std::make_unique<platform::UserDefaults>(
            QStringLiteral("com.zelvix.app"), m_root.filePath(QStringLiteral("settings.plist")));
        m_settings = std::make_unique<Settings>(*m_defaults);
        m_view =
            std::make_unique<MenuBarView>(*m_settings, platform::HostPaths(m_root.path(), m_root.path()));
        m_view->setViewModel(&m_viewModel);
        m_view->setDetailFlyout(m_rig.panel);
    }

    QTemporaryDir m_root;
    DashboardStateStandIn m_viewModel;
    FlyoutRig m_rig;
    std::unique_ptr<platform::UserDefaults> m_defaults;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<MenuBarView> m_view;
};

TEST_F(MenuBarFlyoutTest, TilesOpenSwitchAndCloseTheFlyoutAndTheOutlineFollows)
{
    m_view->tapDetailTile(DetailPanelKind::memory);
    EXPECT_EQ(m_view->selectedDetail(), DetailPanelKind::memory);
    ASSERT_EQ(m_rig.surfaces.size(), 1u);
    EXPECT_EQ(m_rig.surface()->viewModels.front(), &m_viewModel);
    m_rig.motion()->finish();

    m_view->tapDetailTile(DetailPanelKind::disk);
    EXPECT_EQ(m_view->selectedDetail(), DetailPanelKind::disk);
    EXPECT_EQ(m_rig.surface()->pages.back(), DetailPanelKind::disk);

    m_view->tapDetailTile(DetailPanelKind::disk);
    EXPECT_EQ(m_view->selectedDetail(), std::nullopt);
    EXPECT_TRUE(m_rig.panel.isAnimatingOut());
    EXPECT_EQ(m_rig.motion()->milliseconds, 260);

    m_view->tapDetailTile(DetailPanelKind(99));
    EXPECT_EQ(m_view->selectedDetail(), std::nullopt);
}

TEST_F(MenuBarFlyoutTest, WithoutAHostTheOutlineKeepsWhatTheFlyoutHad)
{
    m_rig.host.reset();
    m_view->tapDetailTile(DetailPanelKind::battery);
    EXPECT_EQ(m_view->selectedDetail(), std::nullopt);
    EXPECT_FALSE(m_rig.panel.hasPanel());
}

TEST_F(MenuBarFlyoutTest, TabChangeHidesWithTheNormalExitAndHidingTheWindowWithTheShortOne)
{
    m_view->tapDetailTile(DetailPanelKind::battery);
    m_rig.motion()->finish();
    m_view->setSelectedTab(MenuBarView::Tab::tools);
    EXPECT_EQ(m_rig.motion()->milliseconds, 260);
    EXPECT_EQ(m_view->selectedDetail(), std::nullopt);

    m_view->setSelectedTab(MenuBarView::Tab::dashboard);
    m_view->tapDetailTile(DetailPanelKind::cpu);
    m_rig.motion(1)->finish();
    m_view->windowHidden();
    EXPECT_EQ(m_rig.motion(1)->milliseconds, 160);
    EXPECT_EQ(m_view->selectedDetail(), std::nullopt);
}

TEST_F(MenuBarFlyoutTest, TheCloseButtonRemovesTheOutline)
{
    m_view->tapDetailTile(DetailPanelKind::network);
    m_rig.motion()->finish();
    m_rig.surface()->onClose();
    EXPECT_EQ(m_view->selectedDetail(), std::nullopt);
    EXPECT_TRUE(m_rig.panel.isAnimatingOut());
}

} // namespace
