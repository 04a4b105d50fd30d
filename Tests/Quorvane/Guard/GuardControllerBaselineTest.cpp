/*
 * Checks how the controller creates, compares, reads and deletes the autostart baseline, and when
 * a scheduled comparison sends a notification. The controller holds two optional values, the
 * active baseline and the last comparison, and the tests follow how each operation sets, keeps or
 * clears them. Engine requests stay pending until the test succeeds or fails them, so a settle is
 * needed both before a request can be answered and before its effect can be read. Creating and
 * comparing share one busy flag, while reading and deleting go ahead regardless of it.
 */
#include "GuardControllerFixture.h"
#include "GuardScannerScreen.h"
#include "InLanguage.h"

namespace zelvix::test {
namespace {

using GuardControllerBaselineTest = GuardControllerFixture;

// The id doubles as the display name, so a single string is enough to tell items apart.
PersistenceScanItem entry(const QString& id)
{
    PersistenceScanItem item;
    item.id = id;
    item.name = GuardSentence::plain(id);
    return item;
}

// The creation time is fixed but the id is new on each call, so two snapshots of the same size are
// not interchangeable. A test that compares for equality has to keep the very object it handed to
// the engine.
SystemBaselineSnapshot snapshotOf(int count)
{
    SystemBaselineSnapshot snapshot;
    snapshot.id = QUuid::createUuid();
    snapshot.createdAt = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
    for (int i = 0; i < count; ++i)
        snapshot.items.append(entry(QStringLiteral("/etc/xdg/autostart/%1.desktop").arg(i)));
    return snapshot;
}

TEST_F(GuardControllerBaselineTest, CreationSavesClearsTheComparisonAndCountsTheEntries)
{
    // Zero entries is a valid baseline: it is saved and reported as "0 item(s)" instead of being
    // treated as a failure.
    for (int count : {0, 3}) {
        SCOPED_TRACE(count);
        // A comparison is put on display first; without it the later check that creation clears
        // the comparison would pass even if creation cleared nothing.
        controller->compareAgainstBaseline();
        settle();
        engine->baselineDiffs.last().succeed(std::optional<BaselineDiffReport>(BaselineDiffReport{}));
        settle();
        ASSERT_TRUE(controller->baselineDiffReport().has_value());

        controller->createBaselineSnapshot();
        // The flag rises as soon as the call returns, before the engine has been given time to
        // act.
        EXPECT_TRUE(controller->isProcessingBaseline());
        settle();
        const SystemBaselineSnapshot snapshot = snapshotOf(count);
        engine->baselineCreations.last().succeed(snapshot);
        settle();
        EXPECT_EQ(controller->activeBaseline(), snapshot);
        EXPECT_FALSE(controller->baselineDiffReport().has_value());
        EXPECT_FALSE(controller->isProcessingBaseline());
        EXPECT_EQ(controller->alertMessage(),
                  QStringLiteral("Autostart baseline saved with %1 item(s).").arg(count));
    }
}

TEST_F(GuardControllerBaselineTest, AFailedCreationKeepsTheBaselineOnDisplay)
{
    controller->createBaselineSnapshot();
    settle();
    // The first creation succeeds so that there is a baseline to lose when the second one fails.
    const SystemBaselineSnapshot kept = snapshotOf(2);
    engine->baselineCreations[0].succeed(kept);
    settle();
    controller->createBaselineSnapshot();
    settle();
    // The engine's reason is appended unchanged to the controller's English prefix, so the alert
    // can mix languages.
    engine->baselineCreations[1].fail(QStringLiteral("Brak miejsca."));
    settle();
    EXPECT_EQ(controller->alertMessage(), QStringLiteral("Could not save the baseline: Brak miejsca."));
    EXPECT_EQ(controller->activeBaseline(), kept);
    EXPECT_FALSE(controller->isProcessingBaseline());
}

TEST_F(GuardControllerBaselineTest, EachComparisonOutcomeHasItsText)
{
    const InLanguage polish(AppLanguage::polish);
    // Just the added list is filled, and the expected text has just the "+2" part: kinds of change
    // with no entries are left out of the message.
    BaselineDiffReport twoAdded;
    twoAdded.addedItems = {entry("a"), entry("b")};
    // An absent report and an empty report mean different things. The first says there was no
    // baseline to compare with, the second that the comparison ran and found no change.
    const struct
    {
        const char* name;
        std::optional<BaselineDiffReport> report;
        QString text;
    } cases[] = {
        {"no baseline", std::nullopt,
         "Brak zapisanego punktu odniesienia. Kliknij 'Utwórz Punkt Odniesienia' najpierw."},
        {"two added", twoAdded, "Wykryto zmiany w autostarcie od punktu odniesienia:\n+2 dodanych"},
        {"no change", BaselineDiffReport{},
         "Stan autostartu jest w 100% zgodny z punktem odniesienia (brak zmian)."},
    };
    for (const auto& compareCase : cases) {
        SCOPED_TRACE(compareCase.name);
        controller->compareAgainstBaseline();
        settle();
        engine->baselineDiffs.last().succeed(compareCase.report);
        settle();
        // The stored report follows the answer even when it is absent, so a comparison without a
        // baseline also removes the report left by an earlier one.
        EXPECT_EQ(controller->baselineDiffReport(), compareCase.report);
        EXPECT_EQ(controller->alertMessage(), compareCase.text);
        EXPECT_FALSE(controller->isProcessingBaseline());
        EXPECT_EQ(controller->scanner()->property("baselineDiffReport").value<GuardDiffReportItem>().isSet(),
                  compareCase.report.has_value());
    }
}

TEST_F(GuardControllerBaselineTest, ASecondCreateOrCompareWhileBusyIsIgnored)
{
    controller->compareAgainstBaseline();
    // The comparison above is still unanswered, so both of these calls are dropped without an
    // alert. They are not queued either: after settling there is one comparison and no creation.
    controller->createBaselineSnapshot();
    controller->compareAgainstBaseline();
    settle();
    EXPECT_EQ(engine->baselineDiffs.size(), 1);
    EXPECT_TRUE(engine->baselineCreations.isEmpty());
    EXPECT_FALSE(controller->showAlert());

    // A refresh or a deletion is never held back.
    controller->refreshBaseline();
    // The comparison is still pending here, yet both requests reach the engine, so neither depends
    // on the busy flag.
    controller->clearBaselineSnapshot();
    settle();
    EXPECT_EQ(engine->baselineReads.size(), 1);
    EXPECT_EQ(engine->baselineClears.size(), 1);
}

TEST_F(GuardControllerBaselineTest, DeletionClearsBothCopiesUnlessTheEngineFailed)
{
    controller->refreshBaseline();
    settle();
    const SystemBaselineSnapshot saved = snapshotOf(1);
    // Reading a saved baseline fills the active one, which gives the test its first copy; the
    // comparison below supplies the second.
    engine->baselineReads[0].succeed(std::optional<SystemBaselineSnapshot>(saved));
    controller->compareAgainstBaseline();
    settle();
    engine->baselineDiffs[0].succeed(std::optional<BaselineDiffReport>(BaselineDiffReport{}));
    settle();

    controller->clearBaselineSnapshot();
    settle();
    // On failure both values must survive, since the saved baseline may still exist and the
    // display should go on matching it.
    engine->baselineClears[0].fail(QStringLiteral("Brak uprawnień."));
    settle();
    EXPECT_EQ(controller->alertMessage(), QStringLiteral("Could not remove the baseline: Brak uprawnień."));
    EXPECT_EQ(controller->activeBaseline(), saved);
    EXPECT_TRUE(controller->baselineDiffReport().has_value());

    controller->clearBaselineSnapshot();
    settle();
    // Deletion answers without a value. The controller then clears the baseline and also the
    // comparison, which would otherwise refer to a baseline that is gone.
    engine->baselineClears[1].succeed();
    settle();
    EXPECT_EQ(controller->alertMessage(), QStringLiteral("The saved baseline was removed."));
    EXPECT_FALSE(controller->activeBaseline().has_value());
    EXPECT_FALSE(controller->baselineDiffReport().has_value());
}

TEST_F(GuardControllerBaselineTest, AScheduledTickComparesAndNotifiesOnlyWhenTheSettingsAsk)
{
    const InLanguage polish(AppLanguage::polish);
    controller->start();
    settle();
    // Taken after start() has settled, so a comparison made during start-up cannot satisfy the
    // last check of the test.
    const qsizetype before = engine->baselineDiffs.size();
    BaselineDiffReport changed;
    changed.addedItems = {entry(QStringLiteral("/root/.config/autostart/x.desktop"))};
    for (const bool notify : {true, false}) {
        SCOPED_TRACE(notify);
        surroundings.preferences->setNotifyOnBaseline(notify);
        surroundings.notifications.clear();
        // The count is read anew in each pass because earlier comparisons stay in the list; the
        // difference shows whether this tick asked for one.
        const qsizetype asked = engine->baselineDiffs.size();
        controller->runAutomaticBaselineDiff();
        settle();
        // With the setting off, the tick does not even ask the engine, instead of comparing and
        // then discarding the result. The pass ends there because no request is waiting for an
        // answer.
        ASSERT_EQ(engine->baselineDiffs.size(), asked + (notify ? 1 : 0));
        if (!notify)
            continue;
        engine->baselineDiffs.last().succeed(std::optional<BaselineDiffReport>(changed));
        settle();
        ASSERT_EQ(surroundings.notifications.size(), 1);
        // The notification uses the same wording as the alert of a manual comparison, here with
        // one added entry.
        EXPECT_EQ(surroundings.notifications[0].second,
                  QStringLiteral("Wykryto zmiany w autostarcie od punktu odniesienia:\n+1 dodanych"));
    }
    // No changes, no notification.
    surroundings.preferences->setNotifyOnBaseline(true);
    // Emptied so that the check below sees just this tick. The setting is on again, so silence can
    // come from the empty report alone.
    surroundings.notifications.clear();
    controller->runAutomaticBaselineDiff();
    settle();
    engine->baselineDiffs.last().succeed(std::optional<BaselineDiffReport>(BaselineDiffReport{}));
    settle();
    EXPECT_TRUE(surroundings.notifications.isEmpty());
    EXPECT_GT(engine->baselineDiffs.size(), before);
}

} // namespace
} // namespace zelvix::test
