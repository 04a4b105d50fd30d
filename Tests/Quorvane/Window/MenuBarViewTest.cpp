#include "DashboardStateStandIn.h"
#include "MenuBarLayout.h"
#include "MenuBarView.h"
#include "PermissionsManager.h"
#include "preferences/Settings.h"
#include "UserDefaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace zelvix;
using Tab = MenuBarView::Tab;
using Screen = MenuBarView::WindowScreen;

TEST(MenuBarLayoutTest, HeightByScreenTabAndDetails)
{
    struct Case
    {
        MenuBarViewFlags flags;
        int limit;
        int height;
    };
    auto flags = [](bool welcome, bool customizing, bool onboarding, bool settings, Tab tab, bool details) {
        return MenuBarViewFlags{welcome, customizing, onboarding, settings, tab, details};
    };
    const Case cases[] = {
        {flags(true, false, true, true, Tab::guardTab, true), 12, 560},
        {flags(true, true, false, false, Tab::dashboard, false), 12, 720},
        {flags(false, true, true, true, Tab::dashboard, false), 12, 470},
        {flags(false, false, false, true, Tab::guardTab, false), 12, 600},
        {flags(false, false, false, false, Tab::guardTab, true), 5, 620},
        {flags(false, false, false, false, Tab::cleanup, false), 12, 600},
        {flags(false, false, false, false, Tab::apps, false), 12, 600},
        {flags(false, false, false, false, Tab::tools, true), 12, 600},
        {flags(false, false, false, false, Tab::dashboard, false), 5, 740},
        {flags(false, false, false, false, Tab::dashboard, true), 5, 900},
        {flags(false, false, false, false, Tab::dashboard, false), 6, 840},
        {flags(false, false, false, false, Tab::dashboard, true), 6, 1000},
        {flags(false, false, false, false, Tab::dashboard, false), 12, 840},
        {flags(false, false, false, false, Tab::dashboard, true), 10, 1000},
        {flags(false, false, false, false, Tab::dashboard, false), 0, 740},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MenuBarLayout::dashboardHeight(c.flags, c.limit), c.height) << c.height;
    // The choosing page grows to show its card whole in a longer language, up to the
    // customizing page's height; customizing keeps its own.
    const std::pair<int, int> choosing[] = {{0, 560}, {500, 560}, {611, 611}, {720, 720}, {900, 720}};
    for (const auto& [needed, height] : choosing) {
        MenuBarViewFlags welcome = flags(true, false, false, false, Tab::dashboard, false);
        welcome.welcomeChoosingHeight = needed;
        EXPECT_EQ(MenuBarLayout::dashboardHeight(welcome, 12), height) << needed;
        welcome.welcomeCustomizing = true;
        EXPECT_EQ(MenuBarLayout::dashboardHeight(welcome, 12), 720) << needed;
    }
}

TEST(MenuBarLayoutTest, ScreenPrecedence)
{
    EXPECT_EQ(MenuBarLayout::screen(false, false, false), Screen::main);
    EXPECT_EQ(MenuBarLayout::screen(false, false, true), Screen::settings);
    EXPECT_EQ(MenuBarLayout::screen(false, true, true), Screen::onboarding);
    EXPECT_EQ(MenuBarLayout::screen(true, true, true), Screen::welcome);
    EXPECT_EQ(MenuBarLayout::screen(true, false, false), Screen::welcome);
}

TEST(MenuBarLayoutTest, RouteOnShow)
{
    struct Case
    {
        bool seenWelcome, completedOnboarding, helperInstalled;
        MenuBarRoute route;
    };
    const Case cases[] = {
        {false, false, false, {true, false}}, {false, true, true, {true, false}}, {true, false, false, {false, true}},
        {true, false, true, {false, false}},  {true, true, false, {false, false}}, {true, true, true, {false, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MenuBarLayout::routeOnShow(c.seenWelcome, c.completedOnboarding, c.helperInstalled), c.route);
}

TEST(MenuBarLayoutTest, EachScreenHasItsOwnSource)
{
    EXPECT_EQ(MenuBarLayout::screenSource(Screen::main), QUrl(QStringLiteral("qrc:/zelvix/qml/MainScreen.qml")));
    EXPECT_EQ(MenuBarLayout::screenSource(Screen::welcome),
              QUrl(QStringLiteral("qrc:/zelvix/qml/settings/WelcomeView.qml")));
    EXPECT_EQ(MenuBarLayout::screenSource(Screen::onboarding),
              QUrl(QStringLiteral("qrc:/zelvix/qml/settings/OnboardingView.qml")));
    EXPECT_EQ(MenuBarLayout::screenSource(Screen::settings),
              QUrl(QStringLiteral("qrc:/zelvix/qml/settings/SettingsView.qml")));
}

TEST(MenuBarLayoutTest, FullDiskAccessBannerWhileMissingAndNeverDismissed)
{
    EXPECT_TRUE(MenuBarLayout::showsFullDiskAccessBanner(false, false));
    EXPECT_FALSE(MenuBarLayout::showsFullDiskAccessBanner(true, false));
    EXPECT_FALSE(MenuBarLayout::showsFullDiskAccessBanner(false, true));
    EXPECT_FALSE(MenuBarLayout::showsFullDiskAccessBanner(true, true));
}

TEST(MenuBarLayoutTest, TabItemsInOrder)
{
    QTemporaryDir dir;
    platform::UserDefaults defaults(QStringLiteral("com.zelvix.app"), dir.filePath(QStringLiteral("d.plist")));
    Settings settings(defaults);
    MenuBarView view(settings, platform::HostPaths(dir.path(), dir.path()));
    const QList<TabStripItem> items = view.tabItems();
    const char* expected[][2] = {{"gauge.with.dots.needle.50percent", "Dashboard"},
                                 {"sparkles", "Cleanup"},
                                 {"shield.checkered", "Guard"},
                                 {"square.stack.3d.up", "Apps"},
                                 {"wrench.and.screwdriver", "Tools"}};
    ASSERT_EQ(items.size(), 5);
    for (int i = 0; i < 5; ++i) {
        const TabStripItem& item = items[i];
        EXPECT_EQ(item.tab, i);
        EXPECT_EQ(item.icon, QString::fromLatin1(expected[i][0]));
        EXPECT_EQ(item.title, QString::fromLatin1(expected[i][1]));
    }
}

class MenuBarViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        restart();
    }

    /// A fresh window over the settings stored so far, like a new launch.
    void restart()
    {
        m_view.reset();
        m_settings.reset();
        m_defaults = std::make_unique<platform::UserDefaults>(QStringLiteral("com.zelvix.app"),
                                                              m_root.filePath(QStringLiteral("settings.plist")));
        m_settings = std::make_unique<Settings>(*m_defaults);
        m_view = std::make_unique<MenuBarView>(*m_settings, platform::HostPaths(m_root.path(), m_root.path()));
        m_view->setViewModel(&m_viewModel);
    }

    void installHelper()
    {
        // The package's socket unit is what makes the daemon installed.
        ASSERT_TRUE(QDir(m_root.path()).mkpath(QStringLiteral("usr/lib/systemd/system")));
        QFile unit(m_root.filePath(QStringLiteral("usr/lib/systemd/system/com.zelvix.helper.socket")));
        ASSERT_TRUE(unit.open(QIODevice::WriteOnly));
    }

    QTemporaryDir m_root;
    DashboardStateStandIn m_viewModel;
    std::unique_ptr<platform::UserDefaults> m_defaults;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<MenuBarView> m_view;
};

TEST_F(MenuBarViewTest, StartsOnTheDashboardWithEveryFlagClear)
{
    EXPECT_EQ(m_view->screen(), Screen::main);
    EXPECT_EQ(m_view->selectedTab(), Tab::dashboard);
    EXPECT_FALSE(m_view->appeared());
    EXPECT_EQ(m_view->welcomeMode(), QStringLiteral("choosing"));
    EXPECT_EQ(m_view->dashboardHeight(), 840);
    EXPECT_EQ(m_view->windowWidth(), 510);
}

TEST_F(MenuBarViewTest, SamplingRunsOnlyWhileTheWindowIsShown)
{
    m_view->windowShown();
    EXPECT_EQ(m_viewModel.starts, 1);
    EXPECT_EQ(m_viewModel.stops, 0);
    EXPECT_TRUE(m_view->appeared());
    m_view->setSelectedDetail(DetailPanelKind::memory);
    m_view->windowHidden();
    EXPECT_EQ(m_viewModel.stops, 1);
    EXPECT_EQ(m_view->selectedDetail(), std::nullopt);
    m_view->windowShown();
    EXPECT_EQ(m_viewModel.starts, 2);
}

// The fast tick beside an open page reads only what the page shows, and everything again once
// no page is open (also after the window was hidden).
TEST_F(MenuBarViewTest, TheOpenPageDecidesWhatIsSampled)
{
    using Figures = DashboardState::SampledFigures;
    const std::pair<std::optional<DetailPanelKind>, Figures> cases[] = {
        {DetailPanelKind::battery, Figures::power}, {DetailPanelKind::network, Figures::network},
        {DetailPanelKind::disk, Figures::none},     {DetailPanelKind::cpu, Figures::processor},
        {DetailPanelKind::memory, Figures::memory}, {std::nullopt, Figures::all},
    };
    m_view->windowShown();
    for (const auto& [page, figures] : cases) {
        EXPECT_EQ(MenuBarLayout::sampledFigures(page), figures);
        m_view->setSelectedDetail(DetailPanelKind::network);
        m_view->setSelectedDetail(page);
        EXPECT_EQ(m_viewModel.sampledFigures, figures);
    }
    m_view->setSelectedDetail(DetailPanelKind::battery);
    m_view->windowHidden();
    EXPECT_EQ(m_viewModel.sampledFigures, Figures::all);
}

TEST_F(MenuBarViewTest, FirstLaunchWithTheHelperInstalledGoesFromWelcomeToTheMainScreen)
{
    installHelper();
    m_view->windowShown();
    EXPECT_EQ(m_view->screen(), Screen::welcome);
    EXPECT_EQ(m_view->dashboardHeight(), 560);
    m_view->setWelcomeMode(QStringLiteral("customizing"));
    EXPECT_EQ(m_view->dashboardHeight(), 720);

    m_view->finishWelcome();
    EXPECT_EQ(m_view->screen(), Screen::main);
    EXPECT_EQ(m_view->welcomeMode(), QStringLiteral("choosing"));
    EXPECT_TRUE(m_settings->hasSeenWelcomeScreen());
    EXPECT_FALSE(m_settings->hasCompletedOnboarding());

    m_view->windowHidden();
    m_view->windowShown();
    EXPECT_EQ(m_view->screen(), Screen::main);
}

TEST_F(MenuBarViewTest, HelperStepReturnsOnEveryShowingUntilSkipped)
{
    m_view->windowShown();
    m_view->finishWelcome();
    EXPECT_EQ(m_view->screen(), Screen::onboarding);
    EXPECT_EQ(m_view->dashboardHeight(), 470);

    restart();
    m_view->windowShown();
    EXPECT_EQ(m_view->screen(), Screen::onboarding);

    restart();
    m_view->windowShown();
    m_view->skipOnboarding();
    EXPECT_EQ(m_view->screen(), Screen::main);
    EXPECT_TRUE(m_settings->hasCompletedOnboarding());

    restart();
    m_view->windowShown();
    EXPECT_EQ(m_view->screen(), Screen::main);
}

TEST_F(MenuBarViewTest, LeavingTheHelperStepByGrantCompletesOnboarding)
{
    m_settings->setHasSeenWelcomeScreen(true);
    m_view->windowShown();
    ASSERT_EQ(m_view->screen(), Screen::onboarding);
    m_view->grantOnboarding();
    EXPECT_EQ(m_view->screen(), Screen::main);
    EXPECT_TRUE(m_settings->hasCompletedOnboarding());
}

TEST_F(MenuBarViewTest, SettingsOpenCloseAndHandOverToTheHelperStep)
{
    m_settings->setHasSeenWelcomeScreen(true);
    m_settings->setHasCompletedOnboarding(true);
    m_view->setShowSettings(true);
    EXPECT_EQ(m_view->screen(), Screen::settings);
    EXPECT_EQ(m_view->dashboardHeight(), 600);
    m_view->closeSettings();
    EXPECT_EQ(m_view->screen(), Screen::main);

    m_view->setShowSettings(true);
    QList<Screen> seen;
    QObject::connect(m_view.get(), &MenuBarView::screenChanged, m_view.get(), [&] { seen.append(m_view->screen()); });
    m_view->requestOnboardingFromSettings();
    EXPECT_EQ(m_view->screen(), Screen::onboarding);
    EXPECT_FALSE(m_view->showSettings());
    // The window goes straight from settings to the helper step, never through the main screen.
    EXPECT_FALSE(seen.contains(Screen::main));
}

TEST_F(MenuBarViewTest, HeightFollowsTabsDetailsAndTheTopProcessLimit)
{
    int heights = 0;
    QObject::connect(m_view.get(), &MenuBarView::dashboardHeightChanged, m_view.get(), [&] { ++heights; });
    m_viewModel.setTopProcessesLimit(5);
    EXPECT_EQ(m_view->dashboardHeight(), 740);
    m_view->setShowsDetails(true);
    EXPECT_EQ(m_view->dashboardHeight(), 900);
    m_viewModel.setTopProcessesLimit(10);
    EXPECT_EQ(m_view->dashboardHeight(), 1000);
    m_view->setSelectedTab(Tab::guardTab);
    EXPECT_EQ(m_view->dashboardHeight(), 620);
    m_view->openCleanup();
    EXPECT_EQ(m_view->dashboardHeight(), 600);
    m_view->setSelectedTab(Tab::apps);
    EXPECT_EQ(heights, 5);
}

TEST_F(MenuBarViewTest, ChangingTabsClearsTheDetailSelection)
{
    m_view->setSelectedDetail(DetailPanelKind::disk);
    m_view->setSelectedTab(Tab::dashboard);
    EXPECT_EQ(m_view->selectedDetail(), DetailPanelKind::disk);
    m_view->setSelectedTab(Tab::tools);
    EXPECT_EQ(m_view->selectedDetail(), std::nullopt);
}

TEST_F(MenuBarViewTest, CheckNowSamplesEverythingAgain)
{
    m_view->refreshNow();
    EXPECT_EQ(m_viewModel.refreshes, 1);
}

// QML hands a tab over as any number (the command palette's rows, the tab strip); a number
// that is no tab keeps the tab.
TEST_F(MenuBarViewTest, OnlyATabIsSelected)
{
    const std::pair<Tab, Tab> cases[] = {
        {Tab::cleanup, Tab::cleanup}, {Tab::guardTab, Tab::guardTab}, {Tab::apps, Tab::apps},
        {Tab::tools, Tab::tools},     {Tab(5), Tab::tools},           {Tab(-1), Tab::tools},
        {Tab(99), Tab::tools},        {Tab::dashboard, Tab::dashboard},
    };
    for (const auto& [handed, tab] : cases) {
        m_view->setSelectedTab(handed);
        EXPECT_EQ(m_view->selectedTab(), tab) << int(handed);
    }
}

TEST_F(MenuBarViewTest, HelperInstalledIsTestedAfresh)
{
    EXPECT_FALSE(m_view->isHelperInstalled());
    installHelper();
    EXPECT_TRUE(m_view->isHelperInstalled());
}

TEST_F(MenuBarViewTest, WithoutAViewModelNothingIsSampled)
{
    m_view->setViewModel(nullptr);
    m_view->windowShown();
    m_view->windowHidden();
    m_view->refreshNow();
    EXPECT_EQ(m_viewModel.starts, 0);
    EXPECT_EQ(m_view->topProcessesLimit(), 12);
}

// QML may try to hand over any object; one that is not a dashboard state is refused (the
// property is typed) and never called.
TEST_F(MenuBarViewTest, AnObjectWithoutTheDashboardInterfaceIsNeverCalled)
{
    QObject plain;
    plain.setProperty("topProcessesLimit", 5);
    m_view->setViewModel(nullptr);
    EXPECT_FALSE(m_view->setProperty("viewModel", QVariant::fromValue<QObject*>(&plain)));
    EXPECT_EQ(m_view->viewModel(), nullptr);
    m_view->windowShown();
    m_view->refreshNow();
    m_view->windowHidden();
    EXPECT_EQ(m_view->topProcessesLimit(), 12);
    EXPECT_EQ(m_viewModel.starts, 0);
    EXPECT_EQ(m_viewModel.refreshes, 0);
}

TEST_F(MenuBarViewTest, ShowingProbesFullDiskAccessAgainAndTheBannerFollows)
{
    int probes = 0;
    bool granted = false;
    PermissionsManager permissions([&] {
        ++probes;
        return granted;
    });
    EXPECT_FALSE(m_view->showsFullDiskAccessBanner());
    m_view->setPermissions(&permissions);
    const int probesBefore = probes;
    EXPECT_TRUE(m_view->showsFullDiskAccessBanner());

    granted = true;
    m_view->windowShown();
    QCoreApplication::processEvents();
    EXPECT_EQ(probes, probesBefore + 1);
    EXPECT_FALSE(m_view->showsFullDiskAccessBanner());

    granted = false;
    m_view->windowHidden();
    m_view->windowShown();
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_view->showsFullDiskAccessBanner());
    m_view->dismissFullDiskAccessBanner();
    EXPECT_FALSE(m_view->showsFullDiskAccessBanner());
    EXPECT_TRUE(m_settings->dismissedFDABanner());
}
