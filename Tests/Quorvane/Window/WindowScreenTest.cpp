#include "AutoPurgeMonitor.h"
#include "DashboardNetworkItem.h"
#include "DashboardStateStandIn.h"
#include "EventWait.h"
#include "FakeAlertsEnvironment.h"
#include "FakeNotificationCenter.h"
#include "GuardControllerStandIn.h"
#include "MenuBarView.h"
#include "PermissionsManager.h"
#include "QmlLoadChecker.h"
#include "QmlRegistration.h"
#include "QuickItemSearch.h"
#include "preferences/Settings.h"
#include "UserDefaults.h"

#include <QPointF>
#include <QPromise>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelvix;

namespace {

using QuickItemSearch::findItem;

/// The text of the first Text item below `item`'s descendant named `objectName`, or of it.
QString textOf(QQuickItem* root, const QString& objectName)
{
    // Reads the text property of the named item itself and looks no deeper. A missing item gives a
    // marker text with its name, so a comparison fails with a readable message instead of a null
    // dereference.
    QQuickItem* item = findItem(root, objectName);
    return item ? item->property("text").toString() : QStringLiteral("<missing %1>").arg(objectName);
}

// The window is not loaded in SetUp: a test first fills the view model, so the opening state is
// already the one it wants to see, or loads the window itself with other properties.
class WindowScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerQmlTypes();
        // The expected texts are English, and the shared settings keep whatever an earlier test in
        // the process left in them.
        Settings::shared().setLanguage(AppLanguage::english);
        // With both first-run flags set, the window opens on its main screen, where the tests look
        // for their items.
        Settings::shared().setHasSeenWelcomeScreen(true);
        Settings::shared().setHasCompletedOnboarding(true);
    }

    void fillLiveFigures() { m_viewModel.fillLiveFigures(); }

    // Returns the outcome instead of asserting, so that the ASSERT stands in the test body, where
    // it stops the test and can print the warnings.
    bool loadWindow()
    {
        return m_checker.loadWithProperties(QStringLiteral("qrc:/zelvix/qml/MenuBarView.qml"),
                              {{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&m_viewModel)},
                               {QStringLiteral("guardController"), QVariant::fromValue<QObject*>(&m_guard)}});
    }

    // Valid only after a successful load. It searches by QObject ownership, unlike find() below,
    // which looks for visual items, and gives null when there is no such child.
    MenuBarView* menuBar() const
    {
        return m_checker.root()->findChild<MenuBarView*>(QStringLiteral("menuBarView"));
    }
    QQuickItem* find(const QString& name) const { return findItem(m_checker.root(), name); }
    std::string warnings() const { return m_checker.warnings().join(QLatin1Char('\n')).toStdString(); }

    // The order matters on destruction: the checker goes first, while the two objects its window
    // was given still exist.
    DashboardStateStandIn m_viewModel;
    GuardControllerStandIn m_guard;
    test::QmlLoadChecker m_checker;
};

} // namespace

TEST_F(WindowScreenTest, DashboardShowsLiveFiguresWithoutWarnings)
{
    fillLiveFigures();
    ASSERT_TRUE(loadWindow()) << warnings();
    // Leaves time for the counting numbers, which run up to their figure instead of jumping to it.
    test::QmlLoadChecker::settle(300);
    ASSERT_NE(menuBar(), nullptr);
    EXPECT_EQ(menuBar()->screen(), MenuBarView::WindowScreen::main);
    // The size of the main screen with the details closed; other tests see the height change with
    // the details or another screen.
    EXPECT_EQ(m_checker.root()->width(), 510);
    EXPECT_EQ(m_checker.root()->height(), 840);

    EXPECT_EQ(textOf(find(QStringLiteral("memoryCard")), QStringLiteral("available")),
              QStringLiteral("Available: 6 GB"));
    // 10 of 16 GB used is 62.5 %: the half rounds up, once, for the ring and the counting number.
    EXPECT_EQ(textOf(find(QStringLiteral("memoryCard")), QStringLiteral("usedPercent")),
              QStringLiteral("63%"));
    EXPECT_EQ(textOf(find(QStringLiteral("cpuCard")), QStringLiteral("loadText")),
              QStringLiteral("Load: 42%"));
    EXPECT_EQ(textOf(find(QStringLiteral("cpuCard")), QStringLiteral("trailingValue")),
              QStringLiteral("Nominal"));
    EXPECT_EQ(textOf(find(QStringLiteral("diskCard")), QStringLiteral("available")),
              QStringLiteral("Available: 120 GB"));
    EXPECT_EQ(textOf(find(QStringLiteral("networkSection")), QStringLiteral("downloadRate")),
              QStringLiteral("150 KB/s"));
    EXPECT_EQ(textOf(find(QStringLiteral("statusCard")), QStringLiteral("uptime")),
              QStringLiteral("Uptime: 1d 2h"));
    // The hero shows the available memory as a bare number, so it must agree with the card's 6 GB
    // and not with the 10 GB in use.
    EXPECT_EQ(textOf(find(QStringLiteral("memoryHero")), QStringLiteral("number")), QStringLiteral("6"));
    EXPECT_EQ(find(QStringLiteral("bottomBar"))->property("centerTitle").toString(),
              QStringLiteral("Disk scan"));
    EXPECT_TRUE(m_checker.warnings().isEmpty()) << warnings();
}

// The dashboard stays in view beside an open page: each sample the state publishes reaches
// its cards while the page is open, whichever page it is, so no figure on screen is older
// than one sample (the tray and the kernel say the same meanwhile).
TEST_F(WindowScreenTest, TheCardsBesideAnOpenPageFollowEverySample)
{
    // The ull suffix keeps the products in 64 bits: 16 * GiB is 17179869184, too large for a
    // 32-bit integer.
    constexpr qulonglong GiB = 1024ull * 1024 * 1024;
    fillLiveFigures();
    ASSERT_TRUE(loadWindow()) << warnings();
    test::QmlLoadChecker::settle(300);
    ASSERT_NE(menuBar(), nullptr);
    // These look the item up on each call and keep no pointer, so they stay valid even if opening
    // or closing a page rebuilds a card.
    const auto cpuText = [&] { return textOf(find(QStringLiteral("cpuCard")), QStringLiteral("loadText")); };
    const auto memoryText = [&] { return textOf(find(QStringLiteral("memoryCard")), QStringLiteral("available")); };
    const auto memoryPercent = [&] { return textOf(find(QStringLiteral("memoryCard")), QStringLiteral("usedPercent")); };
    const auto uptimeText = [&] { return textOf(find(QStringLiteral("statusCard")), QStringLiteral("uptime")); };
    for (const DetailPanelKind page : {DetailPanelKind::cpu, DetailPanelKind::memory, DetailPanelKind::disk,
                                       DetailPanelKind::battery, DetailPanelKind::network}) {
        // Each round goes back to the first figures before its page opens. Without this, the
        // second page would start with 90% already on the card and pass even if nothing was
        // updated beside it.
        m_viewModel.cpu = QVariantMap{{QStringLiteral("load"), 0.42}};
        m_viewModel.memory =
            QVariantMap{{QStringLiteral("totalBytes"), 16 * GiB}, {QStringLiteral("availableBytes"), 6 * GiB}};
        m_viewModel.uptimeSeconds = 93784.0;
        m_viewModel.publish();
        test::QmlLoadChecker::settle(50);
        // Proves that the reset arrived, so the later 90% can only come from the sample published
        // with the page open.
        EXPECT_EQ(cpuText(), QStringLiteral("Load: 42%"));
        menuBar()->setSelectedDetail(page);
        m_viewModel.cpu = QVariantMap{{QStringLiteral("load"), 0.9}};
        // (16 - 2) / 16 is 87.5 %, which the card rounds up to the 88% awaited below.
        m_viewModel.memory =
            QVariantMap{{QStringLiteral("totalBytes"), 16 * GiB}, {QStringLiteral("availableBytes"), 2 * GiB}};
        // 3 days and 4 hours make 273600 seconds, which should read 3d 4h.
        m_viewModel.uptimeSeconds = 3 * 86400.0 + 4 * 3600.0;
        m_viewModel.publish();
        // The counting number has time to reach its figure.
        ASSERT_TRUE(test::waitUntil([&] { return memoryPercent() == QStringLiteral("88%"); }))
            << int(page) << " " << memoryPercent().toStdString();
        EXPECT_EQ(cpuText(), QStringLiteral("Load: 90%")) << int(page);
        EXPECT_EQ(memoryText(), QStringLiteral("Available: 2 GB")) << int(page);
        EXPECT_EQ(uptimeText(), QStringLiteral("Uptime: 3d 4h")) << int(page);
        // Closes the page without publishing again: the cards must keep the last sample and not
        // fall back to the figures from before the page.
        menuBar()->setSelectedDetail(std::nullopt);
        test::QmlLoadChecker::settle(50);
        EXPECT_EQ(cpuText(), QStringLiteral("Load: 90%")) << int(page);
        EXPECT_EQ(memoryText(), QStringLiteral("Available: 2 GB")) << int(page);
    }
    EXPECT_TRUE(m_checker.warnings().isEmpty()) << warnings();
}

TEST_F(WindowScreenTest, EmptyStatesWithoutSamplesOrBattery)
{
    // Nothing was set on the view model, so this is the window before its first sample, on a
    // machine without a battery.
    ASSERT_TRUE(loadWindow()) << warnings();
    EXPECT_TRUE(find(QStringLiteral("memoryCard"))->property("visible").toBool());
    EXPECT_TRUE(findItem(find(QStringLiteral("memoryCard")), QStringLiteral("unavailable"))->isVisible());
    EXPECT_TRUE(findItem(find(QStringLiteral("cpuCard")), QStringLiteral("unavailable"))->isVisible());
    EXPECT_TRUE(findItem(find(QStringLiteral("diskCard")), QStringLiteral("unavailable"))->isVisible());
    EXPECT_EQ(textOf(find(QStringLiteral("batteryCard")), QStringLiteral("noBattery")),
              QStringLiteral("No battery"));
    EXPECT_EQ(textOf(find(QStringLiteral("batteryCard")), QStringLiteral("trailingValue")),
              QStringLiteral("No battery"));
    EXPECT_TRUE(findItem(find(QStringLiteral("networkSection")), QStringLiteral("calculating"))->isVisible());
    EXPECT_FALSE(find(QStringLiteral("batteryHealthTile"))->isVisible());
    EXPECT_FALSE(findItem(find(QStringLiteral("statusCard")), QStringLiteral("uptime"))->isVisible());
    // A dash, not a 0, which would look like a measured load.
    EXPECT_EQ(textOf(find(QStringLiteral("cpuHero")), QStringLiteral("number")), QStringLiteral("—"));
    EXPECT_TRUE(m_checker.warnings().isEmpty()) << warnings();
}

TEST_F(WindowScreenTest, SamplingFollowsTheWindowBeingShownAndHidden)
{
    ASSERT_TRUE(loadWindow()) << warnings();
    // Loading already shows the window, so the first start is counted before the test does
    // anything.
    EXPECT_EQ(m_viewModel.starts, 1);
    EXPECT_EQ(m_viewModel.stops, 0);
    m_checker.window()->hide();
    test::QmlLoadChecker::settle(20);
    EXPECT_EQ(m_viewModel.stops, 1);
    m_checker.window()->show();
    test::QmlLoadChecker::settle(20);
    // Hiding gave one stop and showing again a second start, so starts and stops alternate and no
    // sampling is started twice over.
    EXPECT_EQ(m_viewModel.starts, 2);
    EXPECT_TRUE(m_checker.warnings().isEmpty()) << warnings();
}

TEST_F(WindowScreenTest, BatteryHealthTileAndAdviceWithABattery)
{
    // 125 minutes are 2 * 60 + 5, hence the expected 2h 5min remaining.
    m_viewModel.battery = QVariantMap{{QStringLiteral("percentage"), 18},
                                      {QStringLiteral("isCharging"), false},
                                      {QStringLiteral("minutesRemaining"), 125}};
    m_viewModel.batteryHealth = QVariantMap{{QStringLiteral("health"), QStringLiteral("Good")},
                                            {QStringLiteral("condition"), QString()},
                                            {QStringLiteral("cycleCount"), 800},
                                            {QStringLiteral("designCycleCount"), 1000}};
    ASSERT_TRUE(loadWindow()) << warnings();
    EXPECT_EQ(textOf(find(QStringLiteral("batteryCard")), QStringLiteral("status")),
              QStringLiteral("2h 5min remaining"));
    EXPECT_EQ(textOf(find(QStringLiteral("batteryCard")), QStringLiteral("percentage")),
              QStringLiteral("18%"));
    EXPECT_TRUE(find(QStringLiteral("batteryHealthTile"))->isVisible());
    EXPECT_EQ(textOf(find(QStringLiteral("batteryHealthTile")), QStringLiteral("cycles")),
              QStringLiteral("Charge cycles: 800/1000"));
    // The health tile is there from the start, but the advice belongs to the details and waits for
    // them to be opened.
    EXPECT_FALSE(find(QStringLiteral("batteryAdvice"))->isVisible());
    menuBar()->setShowsDetails(true);
    test::QmlLoadChecker::settle(50);
    EXPECT_TRUE(find(QStringLiteral("batteryAdvice"))->isVisible());
    EXPECT_EQ(textOf(find(QStringLiteral("detailsToggle")), QStringLiteral("detailsToggleTitle")),
              QStringLiteral("Hide details"));
    // Opening the details makes the window taller, from 840 to 1000.
    EXPECT_EQ(m_checker.root()->height(), 1000);
    EXPECT_TRUE(m_checker.warnings().isEmpty()) << warnings();
}

TEST_F(WindowScreenTest, EveryScreenAndTabLoadsWithoutWarnings)
{
    ASSERT_TRUE(loadWindow()) << warnings();
    MenuBarView* view = menuBar();
    ASSERT_NE(view, nullptr);

    // The dashboard comes last, so the screens tested after the loop are opened from it.
    for (auto tab : {MenuBarView::Tab::cleanup, MenuBarView::Tab::guardTab, MenuBarView::Tab::apps,
                     MenuBarView::Tab::tools, MenuBarView::Tab::dashboard}) {
        view->setSelectedTab(tab);
        test::QmlLoadChecker::settle(30);
        // Adds the tab's number to the message of any failure in the rest of this round.
        SCOPED_TRACE(int(tab));
        if (tab == MenuBarView::Tab::cleanup) {
            // The hub, opening on smart clean: no placeholder.
            ASSERT_NE(findItem(find(QStringLiteral("tabContent")), QStringLiteral("cleanupHub")), nullptr);
            EXPECT_EQ(findItem(find(QStringLiteral("tabContent")), QStringLiteral("placeholderNote")),
                      nullptr);
        } else if (tab == MenuBarView::Tab::guardTab) {
            // The Guard module over the window's controller, opening on its overview.
            ASSERT_NE(findItem(find(QStringLiteral("tabContent")), QStringLiteral("guardTab")), nullptr);
            EXPECT_NE(findItem(find(QStringLiteral("tabContent")), QStringLiteral("guardDashboard")),
                      nullptr);
        } else if (tab == MenuBarView::Tab::apps || tab == MenuBarView::Tab::tools) {
            // The apps tab opens on the uninstaller, the tools tab on its first section.
            EXPECT_EQ(findItem(find(QStringLiteral("tabContent")), QStringLiteral("placeholderNote")),
                      nullptr);
            if (tab == MenuBarView::Tab::apps) {
                QQuickItem* uninstaller =
                    findItem(find(QStringLiteral("tabContent")), QStringLiteral("appUninstaller"));
                ASSERT_NE(uninstaller, nullptr);
                EXPECT_TRUE(uninstaller->isVisible());
                EXPECT_GT(uninstaller->height(), 0);
                EXPECT_NE(findItem(uninstaller, QStringLiteral("uninstallerInstalled")), nullptr);
            }
        }
    }

    // The settings helper's screens, wired by their signals.
    QQuickItem* loader = find(QStringLiteral("screenLoader"));
    // The loader replaces its item with each screen, so the item is fetched anew every time; a
    // stored pointer would outlive its screen.
    auto screenItem = [loader] { return loader->property("item").value<QQuickItem*>(); };

    view->setShowWelcome(true);
    test::QmlLoadChecker::settle(50);
    EXPECT_FALSE(find(QStringLiteral("mainScreen"))->isVisible());
    ASSERT_NE(screenItem(), nullptr);
    // The height follows the welcome mode: 560 while choosing, and 720 once the screen switches to
    // customizing.
    EXPECT_EQ(m_checker.root()->height(), 560);
    // The mode is set on the loaded screen and read from the view, which checks that a change made
    // inside the screen travels outward.
    screenItem()->setProperty("mode", QStringLiteral("customizing"));
    EXPECT_EQ(view->welcomeMode(), QStringLiteral("customizing"));
    EXPECT_EQ(m_checker.root()->height(), 720);
    QMetaObject::invokeMethod(screenItem(), "finished");
    EXPECT_FALSE(view->showWelcome());
    // Finishing also puts the mode back, so the welcome screen would open at its first step the
    // next time.
    EXPECT_EQ(view->welcomeMode(), QStringLiteral("choosing"));

    view->setShowSettings(true);
    test::QmlLoadChecker::settle(50);
    ASSERT_NE(screenItem(), nullptr);
    // Settings must work on the same view model as the window, not on one of its own.
    EXPECT_EQ(screenItem()->property("viewModel").value<QObject*>(), &m_viewModel);
    // One signal does two things: it closes the settings and moves the window on to onboarding.
    QMetaObject::invokeMethod(screenItem(), "onboardingRequested");
    EXPECT_FALSE(view->showSettings());
    EXPECT_EQ(view->screen(), MenuBarView::WindowScreen::onboarding);
    // Gives the loader time to bring in the onboarding screen; skipRequested has to go to that
    // screen, not to the settings just closed.
    test::QmlLoadChecker::settle(50);
    QMetaObject::invokeMethod(screenItem(), "skipRequested");
    EXPECT_FALSE(view->showOnboarding());

    // Opened a second time to follow the plain way out, which must end on the main screen.
    view->setShowSettings(true);
    test::QmlLoadChecker::settle(50);
    QMetaObject::invokeMethod(screenItem(), "closeRequested");
    EXPECT_FALSE(view->showSettings());
    EXPECT_TRUE(find(QStringLiteral("mainScreen"))->isVisible());

    // The palette is opened and closed only to bring out warnings; the check below covers it
    // together with the screens above.
    view->setShowCommandPalette(true);
    test::QmlLoadChecker::settle(30);
    view->setShowCommandPalette(false);
    EXPECT_TRUE(m_checker.warnings().isEmpty()) << warnings();
}

TEST_F(WindowScreenTest, TabTitlesFollowTheLanguage)
{
    ASSERT_TRUE(loadWindow()) << warnings();
    EXPECT_EQ(menuBar()->tabItems().first().title, QStringLiteral("Dashboard"));
    Settings::shared().setLanguage(AppLanguage::polish);
    test::QmlLoadChecker::settle(20);
    EXPECT_EQ(textOf(find(QStringLiteral("statusCard")), QStringLiteral("modeLine")),
              QStringLiteral("Tryb podstawowy"));
    // The dash for a missing figure is the same in both languages.
    EXPECT_EQ(textOf(find(QStringLiteral("cpuHero")), QStringLiteral("number")), QStringLiteral("—"));
    // This fixture has no TearDown, so the shared language is put back here for the tests that
    // follow.
    Settings::shared().setLanguage(AppLanguage::english);
    EXPECT_TRUE(m_checker.warnings().isEmpty()) << warnings();
}

TEST_F(WindowScreenTest, BannersAndTheAutomaticPurgeFromTheSharedServices)
{
    // The probe answers false, so the window sees full disk access as not granted and has to show
    // its banner.
    PermissionsManager permissions([] { return false; });
    // The automatic purge over settings of its own with pressure relief on, memory under
    // pressure and a purge that lasts until the test ends it.
    QTemporaryDir folder;
    // The defaults live in a file in the temporary folder, so turning pressure relief on here
    // leaves the shared settings alone.
    platform::UserDefaults defaults(QStringLiteral("com.zelvix.app"), folder.filePath(QStringLiteral("defaults.plist")));
    Settings settings(defaults);
    settings.setAutoMemoryPressureRelief(true);
    test::FakeNotificationCenter center;
    test::ManualClock clock;
    // The test holds the promise and so decides when the purge ends. A QPromise serves a single
    // run, which suits the one purge started here.
    QPromise<MemoryOptimizationResult> purge;
    // 1 of 16 GB available at the critical level, a reading on which the monitor is expected to
    // purge.
    const auto underPressure = [] {
        MemoryStats stats;
        stats.totalBytes = 16ull << 30;
        stats.availableBytes = 1ull << 30;
        stats.pressureLevel = MemoryPressureLevel::critical;
        return std::optional<MemoryStats>(stats);
    };
    // Declared after the settings, center, clock and promise it works with, so it is destroyed
    // before them.
    AutoPurgeMonitor autoPurge(settings, center, underPressure,
                               [&purge] {
                                   purge.start();
                                   return purge.future();
                               },
                               clock);
    ASSERT_TRUE(
        m_checker.loadWithProperties(QStringLiteral("qrc:/zelvix/qml/MenuBarView.qml"),
                       {{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&m_viewModel)},
                        {QStringLiteral("permissions"), QVariant::fromValue<QObject*>(&permissions)},
                        {QStringLiteral("autoPurgeMonitor"), QVariant::fromValue<QObject*>(&autoPurge)}}))
        << warnings();
    EXPECT_TRUE(find(QStringLiteral("fullDiskAccessBanner"))->isVisible());
    EXPECT_TRUE(find(QStringLiteral("helperBanner"))->isVisible());
    QMetaObject::invokeMethod(
        findItem(find(QStringLiteral("fullDiskAccessBanner")), QStringLiteral("dismissButton")), "clicked");
    // Read without settling: the dismissal has to hide the banner within the signal's own
    // handling.
    EXPECT_FALSE(find(QStringLiteral("fullDiskAccessBanner"))->isVisible());
    // The dismissal goes to the shared settings, not to the local ones above, and would keep the
    // banner hidden in later tests if it were not cleared again.
    EXPECT_TRUE(Settings::shared().dismissedFDABanner());
    Settings::shared().setDismissedFDABanner(false);

    QQuickItem* spinner = findItem(find(QStringLiteral("memoryCard")), QStringLiteral("actionSpinner"));
    ASSERT_NE(spinner, nullptr);
    EXPECT_FALSE(spinner->isVisible());
    autoPurge.checkAndPurgeIfNeeded();
    // The purge has to begin within the call above. If it did not, the spinner check would say
    // nothing about the monitor.
    ASSERT_TRUE(autoPurge.isPurging());
    EXPECT_TRUE(spinner->isVisible());
    purge.addResult(MemoryOptimizationResult{1, std::int64_t(3ull << 30), 0, 0});
    purge.finish();
    // The end of the purge reaches the monitor through its future, so the test waits for it and
    // does not expect it at once.
    ASSERT_TRUE(test::waitUntil([&] { return !autoPurge.isPurging(); }));
    // With the monitor idle again, the same spinner must answer to the view model's own flag:
    // either source of a purge may turn it on.
    m_viewModel.isPurging = true;
    m_viewModel.publish();
    EXPECT_TRUE(spinner->isVisible());
    EXPECT_TRUE(m_checker.warnings().isEmpty()) << warnings();
}

TEST(CardScreenTest, EachCardLoadsAloneWithoutWarnings)
{
    registerQmlTypes();
    for (const char* card :
         {"MemoryCard", "CPUCard", "BatteryCard", "DiskCard", "NetworkSection", "GlassStatCard"}) {
        // A checker per card keeps the warnings apart, so a failure names the card that caused it.
        // No properties are passed, so each card must cope with its defaults.
        test::QmlLoadChecker checker;
        const QString url = QStringLiteral("qrc:/zelvix/qml/cards/%1.qml").arg(QLatin1String(card));
        ASSERT_TRUE(checker.load(url)) << card << checker.warnings().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(checker.warnings().isEmpty())
            << card << checker.warnings().join(QLatin1Char('\n')).toStdString();
    }
}

// The tile's two lines are drawn from the rates it was handed, a point per recorded sample.
// (Lines handed to the chart as a variant list once reached it as no numbers at all.)
TEST(CardScreenTest, TheNetworkTileDrawsALineForEachDirection)
{
    registerQmlTypes();
    test::QmlLoadChecker checker;
    ASSERT_TRUE(checker.load(QStringLiteral("qrc:/zelvix/qml/cards/NetworkSection.qml")))
        << checker.warnings().join(QLatin1Char('\n')).toStdString();
    QQuickItem* tile = checker.root();
    // Each assignment stands for one recorded sample, so after two of them both lines should hold
    // two points.
    for (const NetworkThroughput& rates : {NetworkThroughput{1000, 50000}, NetworkThroughput{3000, 20000}})
        tile->setProperty("network", QVariant::fromValue(DashboardNetworkItem(rates)));
    test::QmlLoadChecker::settle(300);
    for (const char* name : {"uploadLine", "downloadLine"}) {
        QQuickItem* line = findItem(tile, QString::fromLatin1(name));
        ASSERT_NE(line, nullptr) << name;
        // QVariant::value gives an empty list when the property holds something it cannot convert
        // to points, so a wrong type shows up here as 0 instead of 2.
        EXPECT_EQ(line->property("points").value<QList<QPointF>>().size(), 2) << name;
    }
    EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join(QLatin1Char('\n')).toStdString();
}
