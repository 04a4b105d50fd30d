/*
 * Drives the menu bar window end to end: it loads MenuBarView.qml over a dashboard model fed by
 * fakes, then clicks, types and switches tabs, and reads the result back from item properties. The
 * fixture builds model and window afresh for each test, while Settings and the disk monitor are
 * process-wide objects that outlive them. Steps are followed by a settle call where the interface
 * needs time to catch up before it is searched again. Tests also require that loading and using
 * the window left no QML warnings.
 */
#include "apps/AppsSubTab.h"
#include "CommandPaletteRowItem.h"
#include "DashboardFakes.h"
#include "GuardControllerStandIn.h"
#include "MenuBarView.h"
#include "QmlLoadChecker.h"
#include "QmlRegistration.h"
#include "ScreenEvents.h"
#include "preferences/Settings.h"
#include "SmartDiskNotificationMonitor.h"
#include "tools/ToolsCategory.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace zelvix;
using namespace zelvix::test;

namespace {

/// The real window over the real dashboard state, which runs on the dashboard tests'
/// scripted collectors and maintenance catalogue.
class WindowWiringTest : public ::testing::Test
{
protected:
    // The order matters: types are registered and the shared settings fixed before the model and
    // window exist, so the first load already sees English texts and a finished welcome and
    // onboarding. A failed load is a fatal assertion, which makes gtest skip the test body, so
    // tests may use the root item unchecked.
    void SetUp() override
    {
        registerQmlTypes();
        Settings::shared().setLanguage(AppLanguage::english);
        Settings::shared().setHasSeenWelcomeScreen(true);
        Settings::shared().setHasCompletedOnboarding(true);
        // One row is busy but responsive, the other is hung and nearly idle, so the hung banner
        // and the process list can be told apart. Tests find the rows by pid, as in
        // processRow_4242.
        ProcessInfoEntry hog = row(4242, QStringLiteral("Hog"));
        hog.cpuPercent = 95;
        hog.memoryPercent = 12.5;
        ProcessInfoEntry frozen = row(4343, QStringLiteral("Frozen"));
        frozen.isUnresponsive = true;
        // 1.5 GiB: 1.5 * 1073741824 bytes.
        frozen.memoryBytes = 1610612736;
        frozen.cpuPercent = 1;
        fakes.collectors->processes = {hog, frozen};
        model = std::make_unique<DashboardViewModel>(fakes.environment());
        ASSERT_TRUE(
            checker.loadWithProperties(QStringLiteral("qrc:/zelvix/qml/MenuBarView.qml"),
                         {{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(model.get())},
                          {QStringLiteral("guardController"), QVariant::fromValue<QObject*>(&guard)}}))
            << warnings();
        drain();
        QmlLoadChecker::settle(50);
    }

    std::string warnings() const { return checker.warnings().join('\n').toStdString(); }
    // Searches from the root at the time of the call, so call it again after a tab or palette
    // change instead of keeping the old pointer. The tests treat nullptr as "not there".
    QQuickItem* find(const QString& name) const { return findItem(checker.root(), name); }
    MenuBarView* menuBar() const { return checker.root()->findChild<MenuBarView*>(); }

    // Declaration order matters. Members are destroyed in reverse, so the checker goes before the
    // model and guard, whose raw pointers were handed to the QML, and the fakes behind the model's
    // environment go last.
    DashboardFakes fakes;
    GuardControllerStandIn guard;
    std::unique_ptr<DashboardViewModel> model;
    QmlLoadChecker checker;
};

} // namespace

TEST_F(WindowWiringTest, DashboardShowsTheHungBannerTopProcessesAndActions)
{
    ASSERT_TRUE(shown(find("hungAppsPanel")));
    // Of the two scripted processes just Frozen is marked unresponsive, hence 1.
    EXPECT_EQ(find("hungAppsCount")->property("text").toString(), "1");
    EXPECT_TRUE(shown(find("topProcessesSection")));
    ASSERT_NE(find("processRow_4242"), nullptr);
    EXPECT_EQ(findItem(find("processRow_4242"), "cpuText")->property("text").toString(), "95% CPU");
    EXPECT_TRUE(shown(findItem(find("processRow_4343"), "forceQuitButton")));

    // The maintenance actions sit in the details area; a held job spins until it ends.
    EXPECT_FALSE(shown(find("actionsSection")));
    menuBar()->setShowsDetails(true);
    QmlLoadChecker::settle(50);
    ASSERT_TRUE(shown(find("actionsSection")));
    // Held before the job starts; otherwise the job could end before the spinner is looked at.
    fakes.maintenance->hold();
    model->emptyTrash();
    EXPECT_TRUE(shown(findItem(find("actionRow_emptyTrash"), "spinner")));
    EXPECT_FALSE(shown(find("actionResult")));
    fakes.maintenance->release();
    // The job ends asynchronously after the release, so this polls for up to 200 rounds and stops
    // as soon as the spinner is gone. The expectation after it reports a spinner that never
    // stopped.
    for (int i = 0; i < 200 && shown(findItem(find("actionRow_emptyTrash"), "spinner")); ++i)
        QmlLoadChecker::settle(10);
    EXPECT_FALSE(shown(findItem(find("actionRow_emptyTrash"), "spinner")));
    EXPECT_TRUE(shown(find("actionResult")));
    EXPECT_EQ(find("actionResultText")->property("text").toString(), "Trash emptied.");

    // Ignoring the hung application takes the banner away.
    click(find("hungAppsIgnore"));
    QmlLoadChecker::settle(1200);
    EXPECT_FALSE(shown(find("hungAppsPanel")));
    EXPECT_TRUE(checker.warnings().isEmpty()) << warnings();
}

TEST_F(WindowWiringTest, ToolsAndAppsTabsKeepTheirStateAcrossTabs)
{
    MenuBarView* view = menuBar();
    view->setSelectedTab(MenuBarView::Tab::tools);
    QmlLoadChecker::settle(50);
    QQuickItem* tools = find("toolsTab");
    ASSERT_NE(tools, nullptr);
    EXPECT_NE(find("toolSection_keepawake"), nullptr);
    // Two different kinds of state are changed here, the search text through the property and the
    // category through a real click. Both must survive the visit to the apps tab.
    tools->setProperty("toolsSearchQuery", "dns");
    click(find(QString::fromUtf8("toolsCategory_Sprzęt & Sieć")));

    view->setSelectedTab(MenuBarView::Tab::apps);
    QmlLoadChecker::settle(50);
    click(find("appsSubTab_Projekty Dev"));
    view->setSelectedTab(MenuBarView::Tab::tools);
    QmlLoadChecker::settle(50);
    // Looked up again because switching tabs may have replaced the item found earlier.
    tools = find("toolsTab");
    EXPECT_EQ(tools->property("toolsSearchQuery").toString(), "dns");
    // The property holds the enum as an int; it is turned back into its raw string to compare it
    // with the name that was clicked.
    EXPECT_EQ(ToolsCategories::rawValue(ToolsCategory(tools->property("selectedToolsCategory").toInt())),
              QString::fromUtf8("Sprzęt & Sieć"));
    view->setSelectedTab(MenuBarView::Tab::apps);
    QmlLoadChecker::settle(50);
    EXPECT_EQ(AppsSubTabs::rawValue(AppsSubTab(find("appsTab")->property("selectedAppsSubTab").toInt())), "Projekty Dev");
    // The sub-tab shows the developer-project sweeper, the hub's dev-projects screen.
    EXPECT_NE(find("devProjectsSweeper"), nullptr);
    EXPECT_NE(findItem(find("devProjectsSweeper"), "resultsView"), nullptr);
    EXPECT_EQ(checker.root()->height(), 600);
    // Back on the uninstaller sub-tab its own screen shows again, not an empty loader.
    click(find("appsSubTab_Deinstalator"));
    QmlLoadChecker::settle(50);
    EXPECT_EQ(find("devProjectsSweeper"), nullptr);
    ASSERT_NE(find("appUninstaller"), nullptr);
    EXPECT_TRUE(shown(find("appUninstaller")));
    // A screen can exist and count as visible while having no size, so the height is checked as
    // well.
    EXPECT_GT(find("appUninstaller")->height(), 0);
    EXPECT_TRUE(checker.warnings().isEmpty()) << warnings();
}

TEST_F(WindowWiringTest, PaletteOpensWithCtrlKAndItsActionsReachTheWindow)
{
    // In Polish, so the rows are found by their Polish words.
    Settings::shared().setLanguage(AppLanguage::polish);
    MenuBarView* view = menuBar();
    QQuickWindow* window = checker.window();
    window->requestActivate();
    // sendEvent delivers synchronously and doesn't take ownership, so the events can live on the
    // stack.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_K, Qt::ControlModifier);
    QCoreApplication::sendEvent(window, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_K, Qt::ControlModifier);
    QCoreApplication::sendEvent(window, &release);
    QmlLoadChecker::settle(50);
    ASSERT_TRUE(view->showCommandPalette());
    QQuickItem* palette = find("commandPalette");
    ASSERT_NE(palette, nullptr);

    // The key code is Key_A for all four letters; it is the text argument that ends up in the
    // search field, giving "kond".
    for (const char* key : {"k", "o", "n", "d"})
        pressKey(window, Qt::Key_A, QString::fromLatin1(key));
    QObject* state = palette->property("paletteState").value<QObject*>();
    EXPECT_EQ(state->property("searchText").toString(), "kond");
    pressKey(window, Qt::Key_Return); // "Kondycja Baterii i Zasilanie": the tools tab
    QmlLoadChecker::settle(50);
    EXPECT_FALSE(view->showCommandPalette());
    EXPECT_EQ(view->selectedTab(), MenuBarView::Tab::tools);

    // A new showing starts empty; "Uwolnij Pamięć RAM" asks the dashboard state to purge.
    view->setShowCommandPalette(true);
    QmlLoadChecker::settle(50);
    // Fetched again, since the state read during the first showing need not belong to this one.
    state = find("commandPalette")->property("paletteState").value<QObject*>();
    EXPECT_EQ(state->property("searchText").toString(), "");
    // This time the query is set and run directly on the state object, without the keyboard, so
    // the check is about the action reaching the model: exactly one purge must have started.
    state->setProperty("searchText", "Uwolnij");
    QMetaObject::invokeMethod(state, "runSelected");
    QmlLoadChecker::settle(50);
    EXPECT_EQ(fakes.purge.started, 1);
    EXPECT_FALSE(view->showCommandPalette());

    // The dimmed layer closes it too.
    view->setShowCommandPalette(true);
    QmlLoadChecker::settle(50);
    clickAt(window, QPointF(5, 5)); // outside the palette
    EXPECT_FALSE(view->showCommandPalette());
    EXPECT_TRUE(checker.warnings().isEmpty()) << warnings();
    // The language lives in the shared settings, so it is put back for whatever runs next in this
    // process.
    Settings::shared().setLanguage(AppLanguage::english);
}

// A palette entry that goes to a tab hands the window that tab: a click on the row selects the
// tab strip's item its badge numbers and the tab's own screen fills the window.
TEST_F(WindowWiringTest, ThePalettesTabEntriesSwitchToTheTabTheyShow)
{
    MenuBarView* view = menuBar();
    // One palette entry: its row id, the tab it must select, and the name of the item that must
    // then be visible.
    struct Case
    {
        const char* id;
        MenuBarView::Tab tab;
        const char* screen;
    };
    const Case cases[] = {
        {"nav.cleanUP", MenuBarView::Tab::cleanup, "cleanupHub"},
        {"nav.guard", MenuBarView::Tab::guardTab, "guardTab"},
        {"nav.apps", MenuBarView::Tab::apps, "appsTab"},
        {"nav.tools", MenuBarView::Tab::tools, "toolsTab"},
        {"tool.shredder", MenuBarView::Tab::tools, "toolsTab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Starting from the dashboard, which no case expects, makes each case prove a real switch.
        // Without it tool.shredder would pass unaided, as nav.tools before it already leaves the
        // tools tab selected.
        view->setSelectedTab(MenuBarView::Tab::dashboard);
        view->setShowCommandPalette(true);
        QmlLoadChecker::settle(50);
        QQuickItem* palette = find("commandPalette");
        ASSERT_NE(palette, nullptr);
        QObject* state = palette->property("paletteState").value<QObject*>();
        CommandPaletteRowItem entry;
        // Copies the row out of the unfiltered list to learn its title and badge. If no row has
        // the id, entry keeps its default and the assertion below stops the test.
        for (const QVariant& row : state->property("rows").toList()) {
            if (row.value<CommandPaletteRowItem>().id == QLatin1String(c.id))
                entry = row.value<CommandPaletteRowItem>();
        }
        ASSERT_EQ(entry.id, QLatin1String(c.id));
        // The row is found as the user finds it, by its title, and clicked.
        state->setProperty("searchText", entry.title);
        QmlLoadChecker::settle(50);
        QQuickItem* first = nullptr;
        // Asks the list for its first delegate, so searching the full title must rank the wanted
        // row at index 0. The settle before it gives the list time to build its delegates; a null
        // result means there is none.
        QMetaObject::invokeMethod(find("paletteResults"), "itemAtIndex", Q_RETURN_ARG(QQuickItem*, first),
                                  Q_ARG(int, 0));
        ASSERT_NE(first, nullptr);
        click(first);
        QmlLoadChecker::settle(50);

        EXPECT_FALSE(view->showCommandPalette());
        EXPECT_EQ(view->selectedTab(), c.tab);
        if (entry.badgeText.startsWith(QLatin1String("Tab "))) {
            // Badges count from 1 and strip items from 0: for "Tab 3", mid(4) gives "3", and 3 - 1
            // finds "tab2". Rows with another kind of badge skip this check.
            QQuickItem* item = findItem(find("tabStrip"), QStringLiteral("tab%1").arg(entry.badgeText.mid(4).toInt() - 1));
            ASSERT_NE(item, nullptr) << entry.badgeText.toStdString();
            EXPECT_TRUE(item->property("selected").toBool()) << entry.badgeText.toStdString();
        }
        ASSERT_NE(find(QLatin1String(c.screen)), nullptr);
        EXPECT_TRUE(shown(find(QLatin1String(c.screen))));
    }
    EXPECT_TRUE(checker.warnings().isEmpty()) << warnings();
}

TEST_F(WindowWiringTest, LowDiskBannerSitsUnderTheHeaderOnEveryTab)
{
    auto& monitor = SmartDiskNotificationMonitor::shared();
    bool checked = false;
    QObject::connect(&monitor, &SmartDiskNotificationMonitor::checkFinished, [&] { checked = true; });
    monitor.checkStatus();
    // Lets the check finish, for at most 200 rounds, before the alert is set by hand, so that a
    // result arriving late doesn't interfere with it.
    for (int i = 0; i < 200 && !checked; ++i)
        QmlLoadChecker::settle(25);
    monitor.setActiveAlert(SmartDiskAlertKind::lowDiskSpace);
    QmlLoadChecker::settle(50);
    for (auto tab : {MenuBarView::Tab::dashboard, MenuBarView::Tab::tools, MenuBarView::Tab::guardTab}) {
        menuBar()->setSelectedTab(tab);
        QmlLoadChecker::settle(30);
        EXPECT_TRUE(shown(find("smartDiskBanner")));
    }
    click(find("smartDiskAction")); // "Oczyść": the cleanup tab, the alert stays
    EXPECT_EQ(menuBar()->selectedTab(), MenuBarView::Tab::cleanup);
    // Following the banner's action leads to cleanup but doesn't dismiss the alert.
    EXPECT_TRUE(monitor.activeAlert().has_value());
    EXPECT_TRUE(checker.warnings().isEmpty()) << warnings();
}
