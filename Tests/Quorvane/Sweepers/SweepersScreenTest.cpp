/*
 * Loads the three sweeper cards from a QML harness over real screen models and fixture services,
 * then reads the items by object name. A test prepares files and tool answers first, because
 * loading the cards already starts the status read and the scan. It then waits for the models,
 * lets the scene settle and compares texts and visibility. The tests end by requiring that QML
 * gave no warnings.
 */
#include "SweeperServices.h"

#include "EventWait.h"
#include "InLanguage.h"
#include "QmlLoadChecker.h"
#include "QmlRegistration.h"
#include "ScreenEvents.h"

#include <QQuickItem>
#include <QUrl>

#include "texts/Text.h"

#include <gtest/gtest.h>

using namespace zelvix;
using namespace zelvix::test;
using zelvix::platform::FakeToolRunner;

namespace {

QString harness(const char* name)
{
    // The macro is a string literal with the folder of the QML files, joined to the slash at
    // compile time. The loader gets a file URL, not a plain path.
    return QUrl::fromLocalFile(QStringLiteral(ZELVIX_SWEEPERS_QML "/") + QLatin1String(name)).toString();
}

class SweepersScreenTest : public ::testing::Test
{
protected:
    // The harness can only resolve the program's types if they are registered before it loads.
    void SetUp() override { registerQmlTypes(); }

    QQuickItem* find(const QString& objectName) const { return findItem(checker.root(), objectName); }
    // A missing item yields a marker text, so a wrong object name shows up as a failed comparison
    // and not as a null pointer access.
    QString textOf(const QString& objectName) const
    {
        QQuickItem* item = find(objectName);
        return item ? item->property("text").toString() : QStringLiteral("<missing>");
    }
    /// Makes the three cards' state over the fixture and loads the cards.
    void load(bool withBackupTool = true)
    {
        cache = std::make_unique<SystemCachesCleanerScreenModel>(s.cache());
        spotlight = std::make_unique<SpotlightIndexDoctorScreenModel>(s.spotlight());
        auto backups = s.timeMachine();
        // Whether the backup tool is there is answered by the test and not looked up on the host.
        backups.isAvailable = [withBackupTool] { return withBackupTool; };
        timeMachine = std::make_unique<TimeMachineExclusionScreenModel>(backups);
        // A failed assertion here leaves load() alone, not the test that called it. The warnings
        // are printed with it, as they tell why the QML did not load.
        ASSERT_TRUE(checker.loadWithProperties(
            harness("SweepersHarness.qml"),
            {{"cacheModel", QVariant::fromValue<QObject*>(cache.get())},
             {"spotlightModel", QVariant::fromValue<QObject*>(spotlight.get())},
             {"timeMachineModel", QVariant::fromValue<QObject*>(timeMachine.get())}}))
            << checker.warnings().join('\n').toStdString();
    }

    // Declared first so that it is destroyed last: the models' workers point at the runner inside
    // it.
    SweeperServices s;
    // The state outlives the cards that show it.
    std::unique_ptr<SystemCachesCleanerScreenModel> cache;
    std::unique_ptr<SpotlightIndexDoctorScreenModel> spotlight;
    std::unique_ptr<TimeMachineExclusionScreenModel> timeMachine;
    QmlLoadChecker checker;
};

TEST_F(SweepersScreenTest, CardsShowTheirStatesWithoutWarnings)
{
    const InLanguage polish(AppLanguage::polish);
    const QString npm = s.fx.home(".npm");
    // Gives the npm folder some content, so that it is listed as a candidate with a row of its
    // own.
    s.fx.makeFile(s.fx.homeRel(".npm/_cacache/index"), 2500000);
    const QString tmutil = s.fx.sys(TimeMachineExclusionManager::backupTool);
    // Queued before load(), since showing the card already asks the tool about this folder.
    s.fx.runner.enqueue(tmutil, {"isexcluded", npm},
                        FakeToolRunner::exited(0, "[Excluded]    " + npm.toUtf8()));
    // The indexing tool is there but cannot start: the doctor shows its launch error.
    s.fx.makeFile(QStringLiteral("sys") + SpotlightIndexDoctor::indexTool, 0);
    load();

    // Showing the panels reads the status and scans.
    ASSERT_TRUE(waitUntil([&] { return spotlight->report().has_value() && !timeMachine->isLoading(); }));
    // The models have finished, but the scene needs a moment to follow them before its items are
    // read.
    QmlLoadChecker::settle(50);
    EXPECT_EQ(textOf("spotlightHeading"), "Indeksowanie Wstrzymane");
    EXPECT_EQ(textOf("spotlightStatusText"), "Błąd wykonania mdutil: No such file or directory");
    EXPECT_EQ(find("spotlightStatusSymbol")->property("name").toString(), "exclamationmark.triangle.fill");
    // With a launch error there is no index size or process count to show, and no action has run
    // yet to leave a message.
    EXPECT_FALSE(shown(find("spotlightIndexSize")));
    EXPECT_FALSE(shown(find("spotlightProcessCount")));
    EXPECT_FALSE(shown(find("spotlightActionMessage")));

    // A row's object name ends with the folder's path, which picks out this folder's row among
    // others.
    QQuickItem* row = find("timeMachineRow_" + npm);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(shown(row));
    EXPECT_EQ(findItem(row, "timeMachineStateSymbol")->property("name").toString(), "minus.circle.fill");
    EXPECT_FALSE(shown(find("timeMachineEmpty")));

    // The cache card: the spinner while it runs, then the line.
    EXPECT_FALSE(shown(find("cacheResultMessage")));
    click(find("cacheRefreshButton"));
    // The busy state is set within the click itself, so it can be checked before any waiting.
    EXPECT_TRUE(cache->isCleaning());
    EXPECT_FALSE(find("cacheRefreshButton")->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return !cache->isCleaning(); }));
    QmlLoadChecker::settle(50);
    EXPECT_TRUE(shown(find("cacheResultMessage")));
    // No tool answers were queued for the cache steps and there are no reports to remove, so not
    // one step succeeds.
    EXPECT_EQ(textOf("cacheResultMessage"), "Nie udało się odświeżyć buforów systemowych.");
    EXPECT_TRUE(find("cacheRefreshButton")->isEnabled());

    // A repair from its button.
    click(find("spotlightRebuildButton"));
    EXPECT_TRUE(spotlight->isPerformingAction());
    ASSERT_TRUE(waitUntil([&] { return !spotlight->isPerformingAction(); }));
    QmlLoadChecker::settle(50);
    // The repair meets the same launch error, this time shown as the action's own message.
    EXPECT_EQ(textOf("spotlightActionMessage"), "Błąd wykonania mdutil: No such file or directory");

    // Checked last, so that warnings raised by the clicks and state changes above are caught too.
    EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join('\n').toStdString();
}

TEST_F(SweepersScreenTest, WithoutTheIndexingToolTheDoctorSaysSoAndOffersNoRepair)
{
    load();
    // A report arrives even when the tool is absent; it is what tells the card to say so.
    ASSERT_TRUE(waitUntil([&] { return spotlight->report().has_value(); }));
    QmlLoadChecker::settle(50);
    EXPECT_EQ(textOf("spotlightHeading"), t("notAvailableOnThisSystem"_key));
    EXPECT_FALSE(shown(find("spotlightRebuildButton")));
    EXPECT_FALSE(shown(find("spotlightRestartButton")));
    EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join('\n').toStdString();
}

// Without the backup tool the exclusions card lists nothing, scans nothing and says so once.
TEST_F(SweepersScreenTest, WithoutTheBackupToolTheExclusionsSayTheyAreNotAvailable)
{
    const InLanguage english(AppLanguage::english);
    // A folder that would otherwise be listed, so the empty list below comes from the missing tool
    // and not from an empty home.
    s.fx.makeFile(s.fx.homeRel(".npm/_cacache/index"), 2500000);
    load(false);
    // No scan starts here, so there is no end of one to wait for.
    QmlLoadChecker::settle(50);
    EXPECT_FALSE(timeMachine->isAvailable());
    EXPECT_FALSE(timeMachine->isLoading());
    EXPECT_TRUE(timeMachine->candidates().empty());
    EXPECT_EQ(textOf("timeMachineUnavailable"), "not available on this system");
    EXPECT_TRUE(shown(find("timeMachineUnavailable")));
    // The text for an empty list stays hidden: unavailable and empty are two different states.
    EXPECT_FALSE(shown(find("timeMachineEmpty")));
    EXPECT_FALSE(shown(find("timeMachineCandidates")));
    EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join('\n').toStdString();
}

TEST_F(SweepersScreenTest, AnEmptyHomeShowsTheEmptyText)
{
    load();
    // In this home no candidate folder exists, so the scan ends with an empty list and its text
    // takes the list's place.
    ASSERT_TRUE(waitUntil([&] { return !timeMachine->isLoading(); }));
    QmlLoadChecker::settle(50);
    EXPECT_TRUE(shown(find("timeMachineEmpty")));
    EXPECT_FALSE(shown(find("timeMachineCandidates")));
    EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join('\n').toStdString();
}

TEST_F(SweepersScreenTest, ALongListScrollsWithinTheCard)
{
    const QString tmutil = s.fx.sys(TimeMachineExclusionManager::backupTool);
    // Fills each folder of the manager's own table, so that the list becomes as long as it can
    // get.
    for (const auto& row : TimeMachineExclusionManager::candidateTable())
        s.fx.makeFile(s.fx.homeRel(row.relativePath + "/data.bin"), 1000);
    load();
    // Waits for the full number of rows, since the heights below mean nothing while the list is
    // still filling.
    ASSERT_TRUE(waitUntil([&] { return timeMachine->candidates().size() == 12; }));
    QmlLoadChecker::settle(50);
    QQuickItem* list = find("timeMachineCandidates");
    // The height stops at 200 while the content is taller, so the remaining rows are reached by
    // scrolling.
    EXPECT_EQ(list->height(), 200);
    EXPECT_GT(list->property("contentHeight").toDouble(), 200);
    EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join('\n').toStdString();
}

} // namespace
