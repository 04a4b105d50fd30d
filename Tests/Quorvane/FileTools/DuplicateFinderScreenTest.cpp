/*
 * Drives the duplicate finder's QML screen offscreen through a real screen model whose services
 * are replaced by fixed answers. SetUp() sets the language and the services, loadHarness() then
 * loads the QML with that model, and a test acts either on the model or by clicking items. The
 * view catches up on later frames, so tests wait for a state before they look at it. Most of the
 * tests end by checking that the QML gave no warnings, which also catches broken bindings.
 */
#include "texts/AppLanguage.h"
#include "DuplicateFinderScreenModel.h"
#include "DuplicateTestSupport.h"
#include "EventWait.h"
#include "QmlLoadChecker.h"
#include "QmlRegistration.h"
#include "QuickItemSearch.h"
#include "ScreenEvents.h"
#include "preferences/Settings.h"
#include "TrashService.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace zelvix;
using namespace zelvix::test;
using zelvix::QuickItemSearch::findItem;

namespace {

// Nothing is on disk behind these paths, since the scan and the Trash are both replaced. Equal
// sizes and no dates leave the order of the files as the only difference between them.
DuplicateFile file(const QString& path)
{
    return DuplicateFile::at(path, 1'500'000, std::nullopt);
}

class DuplicateFinderScreenTest : public ::testing::TestWithParam<AppLanguage>
{
protected:
    void SetUp() override
    {
        // The types must be registered before any QML that uses them is loaded.
        registerQmlTypes();
        // The settings are shared by the whole process, so TearDown() sets English again for the
        // tests that follow.
        Settings::shared().setLanguage(GetParam());
        DuplicateFinderServices services;
        services.home = QStringLiteral("/home/al");
        services.trash = &trash;
        // Reports the end at once and returns three groups of two files, one group each for jpg,
        // pdf and zip. The counter texts checked below, 3 / 3 and 1 / 3, depend on these numbers.
        services.scan = [](const std::optional<QString>&, const DuplicateFileFinder::Progress& progress) {
            progress(1.0);
            std::vector<DuplicateGroup> groups;
            for (const char* kind : {"jpg", "pdf", "zip"}) {
                DuplicateGroup group;
                group.files = {
                    file(QStringLiteral("/home/al/Downloads/a.") + QLatin1String(kind)),
                    file(QStringLiteral("/home/al/Documents/a very long folder name that is cut at "
                                        "its head so the name shows/a.") +
                         QLatin1String(kind))};
                // The first path differs by extension, so the three ids are distinct.
                group.id = group.files.front().id;
                groups.push_back(group);
            }
            return groups;
        };
        // Answers as if no folder had been chosen, so no dialog opens during a test.
        services.pickFolder = [](const QString&) { return std::nullopt; };
        screen.setServices(services);
    }
    void TearDown() override { Settings::shared().setLanguage(AppLanguage::english); }

    /// The duplicate finder over this test's screen model, offscreen at the window's width.
    bool loadHarness()
    {
        // The macro is joined to the file name as adjacent string literals, so the build has to
        // define it as a quoted path.
        const QString harness =
            QUrl::fromLocalFile(QStringLiteral(ZELVIX_FILE_TOOLS_QML "/DuplicateHarness.qml")).toString();
        // Passed as a plain QObject pointer. The model remains a member of the fixture and must
        // not be deleted by the QML side.
        return checker.loadWithProperties(harness, {{"testScreen", QVariant::fromValue<QObject*>(&screen)}});
    }
    QQuickItem* find(const QString& name) const { return findItem(checker.root(), name); }
    // An item that does not exist counts as not shown, so a false result does not prove that the
    // item was created. isVisible() also takes the parents into account: an item inside a hidden
    // one is not shown.
    bool shows(const QString& name) const
    {
        QQuickItem* item = find(name);
        return item && item->isVisible();
    }

    // Declared before the screen, which holds a pointer to it through the services. Members are
    // destroyed in reverse order, so it outlives the screen.
    RecordingTrash trash;
    DuplicateFinderScreenModel screen;
    // Declared last and so destroyed first, while the screen model its QML was given still exists.
    QmlLoadChecker checker;
};

TEST_P(DuplicateFinderScreenTest, LoadsAndWalksFromStartToTheFreedBanner)
{
    ASSERT_TRUE(loadHarness()) << checker.warnings().join('\n').toStdString();

    EXPECT_TRUE(shows("startButton"));
    EXPECT_FALSE(shows("groupCounter"));
    EXPECT_TRUE(find("folderLabel")->property("text").toString().size() > 0);

    screen.startScan();
    ASSERT_TRUE(waitUntil([&] { return shows("resultsView"); }));
    EXPECT_TRUE(shows("categoryFilterBar"));
    EXPECT_TRUE(shows("groupCounter"));
    EXPECT_EQ(find("groupCounter")->property("text").toString(), "3 / 3");
    // The list lays its rows out on the next frame.
    ASSERT_TRUE(waitUntil([&] { return find("groupRow_0") != nullptr; }));
    QQuickItem* firstRow = find("groupRow_0");
    ASSERT_NE(firstRow, nullptr);
    // There are just two expected texts, so this test can run in English and Polish only. Any
    // other language would be compared with the English word.
    EXPECT_EQ(findItem(firstRow, "fileBadge")->property("text").toString(),
              GetParam() == AppLanguage::polish ? QStringLiteral("Oryginał") : QStringLiteral("Original"));

    // Removal takes two steps: the request opens the confirmation, and nothing is moved until it
    // is confirmed. The test picks no files itself and relies on the copies being selected once
    // the scan is done.
    screen.requestRemoval();
    ASSERT_TRUE(waitUntil([&] { return shows("removalConfirmation"); }));
    screen.confirmRemoval();
    // Each group had two files, so with the copies gone no group has anything left to compare and
    // the empty view takes over with its banner.
    ASSERT_TRUE(waitUntil([&] { return shows("emptyView"); }));
    EXPECT_TRUE(shows("emptyResultBanner"));

    EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join('\n').toStdString();
}

// The category pills and the keep-rule menu's entries hand their kind and rule back to the screen.
TEST_P(DuplicateFinderScreenTest, PillsAndRuleEntriesChooseWhatTheyShow)
{
    ASSERT_TRUE(loadHarness()) << checker.warnings().join('\n').toStdString();
    screen.startScan();
    // The list and the bar's row take their places on a later frame: the pill is clicked once
    // it stands right of "All".
    const auto placed = [&] {
        QQuickItem* all = find("categoryPill_all");
        QQuickItem* images = find("categoryPill_images");
        // Both edges are taken in scene coordinates, so the check does not depend on how the pills
        // are nested. Before layout the pills may overlap, and a click could land on the wrong
        // one.
        return find("groupRow_0") && all && images && images->width() > 0 &&
               images->mapToScene({0, 0}).x() > all->mapToScene({all->width(), 0}).x();
    };
    ASSERT_TRUE(waitUntil(placed));

    click(find("categoryPill_images"));
    EXPECT_EQ(screen.selectedCategory(), FileCategory::images);
    // One of the three groups holds jpg files. The second number stays at the total, not at what
    // the filter lets through.
    ASSERT_TRUE(waitUntil([&] { return find("groupCounter")->property("text").toString() == "1 / 3"; }));

    // The menu opens in the window's overlay, beside the screen.
    const auto entry = [&] {
        // Looked up anew on each call, because the entry may not exist until the menu has opened.
        return findItem(checker.root()->window()->contentItem(), "ruleEntry_keepNewest");
    };
    click(find("ruleMenuButton"));
    ASSERT_TRUE(waitUntil([&] { return entry() && entry()->isVisible(); }));
    click(entry());
    EXPECT_EQ(screen.selectedRule(), DuplicateAutoSelectRule::keepNewest);
    // The button's title is compared with the rule's own title function, so this holds in any
    // language.
    EXPECT_EQ(find("ruleMenuTitle")->property("text").toString(),
              DuplicateAutoSelectRules::title(DuplicateAutoSelectRule::keepNewest));
    EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, DuplicateFinderScreenTest,
                         ::testing::Values(AppLanguage::english, AppLanguage::polish));

// In every language the results' header and tool row stay inside the screen: the keep rule's
// title is the longest of them, and a row too wide for it pushed the counter, the search field
// and the removal button past the window's edge.
using DuplicateFinderFitTest = DuplicateFinderScreenTest;

// The alias gives this test a suite name of its own over the same fixture. It can then run in all
// languages while the tests with fixed texts stay with two.
TEST_P(DuplicateFinderFitTest, TheResultsHeaderAndToolRowFitTheScreen)
{
    ASSERT_TRUE(loadHarness()) << checker.warnings().join('\n').toStdString();
    screen.startScan();
    // The order of the conditions matters: the search field is looked up and used without a null
    // check only after the first row exists.
    ASSERT_TRUE(waitUntil([&] { return find("groupRow_0") != nullptr && find("searchField")->width() > 0; }));
    // Lets pending layout passes finish, so that the positions measured below are the final ones.
    QmlLoadChecker::settle(100);

    // The screen's right edge in scene coordinates, the same system as the items' edges, so it
    // need not start at zero.
    const qreal screenRight = find("duplicateScreen")->mapToScene({find("duplicateScreen")->width(), 0}).x();
    for (const char* name : {"groupCounter", "searchField", "selectCopiesButton", "ruleMenuButton"}) {
        QQuickItem* item = find(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr) << name;
        // The half pixel allows for fractional positions from the layout.
        EXPECT_LE(item->mapToScene({item->width(), 0}).x(), screenRight + 0.5) << name;
    }
    EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join('\n').toStdString();
}

// The language's raw value becomes part of the test's name, so GoogleTest requires it to be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(AllLanguages, DuplicateFinderFitTest, ::testing::ValuesIn(AppLanguages::allCases),
                         [](const auto& info) { return AppLanguages::rawValue(info.param).toStdString(); });

} // namespace
