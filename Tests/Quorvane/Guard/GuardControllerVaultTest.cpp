/*
 * Checks how quarantine, restore, delete and the two ways of allowlisting a finding change the
 * session, the shields, the vault list and the alert. Each test follows the same path: call the
 * controller, settle() so that its task reaches the fake engine, answer the recorded call, then
 * settle() again so that the controller handles the answer. The order matters, because the
 * recorded call does not exist before the first settle(). Where the controller reads the engine's
 * session or shields after an answer, the test sets those fields before answering. Most tests
 * first publish a session through scanInto(), as there would otherwise be no findings to change.
 */
#include "GuardControllerFixture.h"
#include "GuardVaultScreen.h"
#include "InLanguage.h"
#include "QuarantineError.h"
#include "SafetyError.h"

#include <functional>

namespace zelvix::test {
namespace {

using GuardControllerVaultTest = GuardControllerFixture;

// The time is fixed but the id is new on each call, so a record has to be kept and reused when a
// test compares it later.
QuarantineRecord makeRecord(const QString& name)
{
    QuarantineRecord record;
    record.id = QUuid::createUuid();
    record.originalURL = QUrl::fromLocalFile(QStringLiteral("/home/user/") + name);
    record.vaultURL = QUrl::fromLocalFile(QStringLiteral("/home/user/.vault/") + name);
    record.quarantinedAt = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
    record.threatName = name;
    return record;
}

/// Publishes a session with `findings` through a finished quick scan.
void scanInto(GuardViewModel& controller, FakeGuardEngineCalls& engine, const QList<GuardFinding>& findings)
{
    // Expects no scan to be running, since the answer goes to the last recorded scan and must
    // belong to this one. The first settle() is what puts that scan on the list.
    controller.startQuickScan();
    settle();
    engine.scans.last()->result.succeed(makeSession(findings));
    settle();
}

TEST_F(GuardControllerVaultTest, AFailedVaultActionShowsItsPrefixAndChangesNothingElse)
{
    const GuardFinding finding = makeFinding("threat");
    scanInto(*controller, *engine, {finding});
    const QuarantineRecord record = makeRecord("kept");
    // The lambdas look up the engine's last call when they run, not when the table is built, so
    // fail must follow act and a settle(). Called earlier, it would find an empty list or answer a
    // previous case.
    const struct
    {
        const char* name;
        std::function<void()> act;
        std::function<void(const QString&)> fail;
        QString prefix;
    } cases[] = {
        {"quarantine", [&] { controller->quarantine(finding); },
         [&](const QString& why) { engine->quarantines.last().second.fail(why); }, "Quarantine error: "},
        {"restore", [&] { controller->restore(record); },
         [&](const QString& why) { engine->restores.last().second.fail(why); }, "Restore error: "},
        {"delete", [&] { controller->deleteRecord(record); },
         [&](const QString& why) { engine->deletions.last().second.fail(why); }, "Delete error: "},
    };
    for (const auto& vaultCase : cases) {
        SCOPED_TRACE(vaultCase.name);
        // Taken afresh for each case, because all three share one controller and its alert carries
        // over from the case before.
        const auto sessionBefore = controller->latestSession()->findings;
        const GuardShieldStatus shieldsBefore = controller->shieldStatus();
        const qsizetype listingsBefore = engine->listings.size();
        int otherChanges = 0;
        for (auto signal : {&GuardViewModel::latestSessionChanged, &GuardViewModel::quarantinedItemsChanged,
                            &GuardViewModel::shieldStatusChanged})
            QObject::connect(controller.get(), signal, controller.get(), [&] { ++otherChanges; });
        vaultCase.act();
        settle();
        // The reason is passed through word for word: only the prefix is the controller's, so a
        // Polish reason appears after an English prefix.
        vaultCase.fail(QStringLiteral("Plik nie istnieje."));
        settle();
        EXPECT_EQ(controller->alertMessage(), vaultCase.prefix + "Plik nie istnieje.");
        EXPECT_TRUE(controller->showAlert());
        // Signals are counted besides comparing values, so a needless republication of equal data
        // fails too.
        EXPECT_EQ(otherChanges, 0);
        EXPECT_EQ(controller->latestSession()->findings, sessionBefore);
        EXPECT_EQ(controller->shieldStatus(), shieldsBefore);
        EXPECT_EQ(engine->listings.size(), listingsBefore) << "the vault list is not reloaded";
        // Removes this round's connections, which have the controller as both sender and context.
        // Their lambdas hold a reference to otherChanges, which ends with the iteration, so a
        // later signal would write to a dead variable.
        controller->disconnect(controller.get());
    }
}

// The vault's own failures reach the screen as its sentences: each reads in the interface
// language, the one beneath another too, and in Polish as the kit wrote it.
TEST_F(GuardControllerVaultTest, TheVaultsOwnFailuresShowInEnglishAndInPolish)
{
    const GuardFinding finding = makeFinding("threat");
    scanInto(*controller, *engine, {finding});
    const QuarantineRecord record = makeRecord("kept");
    // The detail ends in the operating system's own wording, which stays untranslated in both
    // languages; the sentences around it are what change.
    const QuarantineError moveFailed(
        QuarantineError::Kind::ioError,
        GuardSentence::of(GuardPhraseKind::vaultMoveFailed,
                          {QStringLiteral("/home/user/a.sh: Permission denied")}));
    const QuarantineError taken(
        QuarantineError::Kind::destinationExists,
        GuardSentence::of(GuardPhraseKind::vaultOriginalPathTaken, {QStringLiteral("/home/user/kept")}));
    // A different error class from the two above, so the table also covers a refusal that does not
    // come as a QuarantineError.
    const SafetyError refused = SafetyError::systemProtectedPath(QStringLiteral("/usr/bin/ls"));
    const struct
    {
        const char* name;
        std::function<void()> act;
        std::function<void()> fail;
        QString english;
        QString polish;
    } cases[] = {
        {"quarantine", [&] { controller->quarantine(finding); },
         [&] { engine->quarantines.last().second.failWith(moveFailed); },
         "Quarantine error: Input/output error: Could not move the file to quarantine: /home/user/a.sh: "
         "Permission denied",
         "Błąd kwarantanny: " + moveFailed.description()},
        {"restore", [&] { controller->restore(record); },
         [&] { engine->restores.last().second.failWith(taken); },
         "Restore error: The destination file already exists: A file already exists at the original path: "
         "/home/user/kept",
         "Błąd przywracania: " + taken.description()},
        {"delete", [&] { controller->deleteRecord(record); },
         [&] { engine->deletions.last().second.failWith(refused); },
         "Delete error: Operation blocked: the path belongs to the system's critical resources: "
         "/usr/bin/ls",
         "Błąd usuwania: " + refused.description()},
    };
    // The Polish column is built from description(), so it would follow any change in that text.
    // Spelling one sentence out here ties it to fixed wording, and doing so before a language is
    // chosen shows that description() is Polish by itself.
    ASSERT_EQ(moveFailed.description(), "Błąd wejścia/wyjścia: Nie udało się przenieść pliku do kwarantanny: "
                                        "/home/user/a.sh: Permission denied");
    for (AppLanguage language : {AppLanguage::english, AppLanguage::polish}) {
        // Must be alive for the action, the failure and the comparison alike, so it is scoped to
        // the whole pass over the table.
        const InLanguage shown(language);
        for (const auto& vaultCase : cases) {
            SCOPED_TRACE(vaultCase.name);
            vaultCase.act();
            settle();
            vaultCase.fail();
            settle();
            EXPECT_EQ(controller->alertMessage(),
                      language == AppLanguage::english ? vaultCase.english : vaultCase.polish);
        }
    }
}

TEST_F(GuardControllerVaultTest, OnlyQuarantinableFindingsReachTheEngine)
{
    // A single finding that cannot be quarantined is refused with a message and no engine call,
    // whereas the batch below leaves such findings out and goes on with the rest.
    controller->quarantine(makeFinding("process", false));
    settle();
    EXPECT_TRUE(engine->quarantines.isEmpty());
    ASSERT_TRUE(controller->alertMessage().has_value());
    EXPECT_TRUE(controller->alertMessage()->startsWith("Quarantine error: "));

    const GuardFinding movable = makeFinding("file");
    const GuardFinding alreadyMoved = makeFinding("moved", true, true);
    const GuardFinding fixed = makeFinding("setting", false);
    controller->quarantineAll({movable, alreadyMoved, fixed});
    settle();
    // Filtering comes before vetting: three findings go in, but the batch check sees one URL,
    // because one finding is already in the vault and another cannot be moved. Anything the check
    // counts is therefore counted after the filter.
    ASSERT_EQ(vettedBatches.size(), 1);
    EXPECT_EQ(vettedBatches[0], QList<QUrl>{movable.targetURL});
    ASSERT_EQ(engine->quarantines.size(), 1);
    EXPECT_EQ(engine->quarantines[0].first.id, movable.id);
}

TEST_F(GuardControllerVaultTest, ARefusedBatchMovesNothingAndShowsTheRefusal)
{
    // Makes the fixture's batch check refuse. The check covers the batch as a whole and runs
    // before the first move, so neither file is touched and a batch is never left half done by a
    // refusal.
    batchRefusal = QStringLiteral("Za dużo plików.");
    controller->quarantineAll({makeFinding("a"), makeFinding("b")});
    settle();
    EXPECT_TRUE(engine->quarantines.isEmpty());
    EXPECT_EQ(controller->alertMessage(), QStringLiteral("Quarantine error: Za dużo plików."));
}

TEST_F(GuardControllerVaultTest, QuarantinePublishesTheEnginesSessionRestoreTheShieldsDeleteOnlyTheList)
{
    // Starts the engine's shields from known values, so that each flag flipped later is a marker:
    // seeing it in the controller proves that the shields were read from the engine again.
    engine->engineShields = initialGuardShieldStatus();
    GuardFinding finding = makeFinding("agent");
    scanInto(*controller, *engine, {finding, makeFinding("other")});
    const QuarantineRecord record = makeRecord("agent");

    controller->quarantine(finding);
    settle();
    GuardFinding marked = finding;
    marked.isQuarantined = true;
    // A new session with its own id, which lets the id check below tell the engine's session from
    // a local edit of the scanned one. It is set before the answer, because the controller picks
    // it up once the quarantine succeeds.
    engine->engineSession = makeSession({marked, makeFinding("other")});
    engine->engineShields.isPersistenceSentinelActive = false;
    engine->quarantines[0].second.succeed(record);
    settle();
    ASSERT_EQ(engine->listings.size(), 1);
    engine->listings[0].succeed(QList<QuarantineRecord>{record});
    settle();
    EXPECT_EQ(controller->latestSession()->id, engine->engineSession->id);
    // The engine's own count is still the initial 0, so this 1 is counted from the session: the
    // quarantined finding drops out and the other remains.
    EXPECT_EQ(controller->shieldStatus().activeThreatsCount, 1);
    EXPECT_FALSE(controller->shieldStatus().isPersistenceSentinelActive);
    EXPECT_EQ(controller->quarantinedItems(), QList<QuarantineRecord>{record});
    EXPECT_EQ(controller->vault()->property("quarantinedItems").value<GuardVaultList>().count(), 1);

    // A restore republishes the shields and the engine's session, where the restored file's
    // finding is off the active list, and reloads the list.
    engine->engineShields.isPersistenceSentinelActive = true;
    // Copied from the unmarked finding, so it is no longer quarantined; being ignored is what
    // keeps it off the active list. Without that flag the count below would be 2 instead of 1.
    GuardFinding restored = finding;
    restored.isIgnored = true;
    engine->engineSession = makeSession({restored, makeFinding("other")});
    controller->restore(record);
    settle();
    engine->restores[0].second.succeed();
    settle();
    // Listings are numbered across the whole test: 0 follows the quarantine, 1 the restore and 2
    // the delete.
    engine->listings[1].succeed(QList<QuarantineRecord>{});
    settle();
    EXPECT_TRUE(controller->shieldStatus().isPersistenceSentinelActive);
    EXPECT_FALSE(controller->latestSession()->findings[0].isQuarantined);
    EXPECT_FALSE(GuardFindings::isActive(controller->latestSession()->findings[0]));
    EXPECT_EQ(controller->shieldStatus().activeThreatsCount, 1);
    EXPECT_TRUE(controller->quarantinedItems().isEmpty());

    // A delete changes only the list.
    const QuarantineRecord other = makeRecord("other");
    // Changed in the engine alone. The controller must still show true at the end, which proves
    // that a delete does not fetch the shields again.
    engine->engineShields.isUSBSentryActive = false;
    // Connected after the restore has settled, so the signals from the earlier steps are not
    // counted against the delete.
    int otherChanges = 0;
    for (auto signal : {&GuardViewModel::latestSessionChanged, &GuardViewModel::shieldStatusChanged})
        QObject::connect(controller.get(), signal, [&] { ++otherChanges; });
    controller->deleteRecord(other);
    settle();
    engine->deletions[0].second.succeed();
    settle();
    ASSERT_EQ(engine->listings.size(), 3);
    engine->listings[2].succeed(QList<QuarantineRecord>{});
    settle();
    EXPECT_EQ(otherChanges, 0);
    EXPECT_TRUE(controller->shieldStatus().isUSBSentryActive);
}

TEST_F(GuardControllerVaultTest, TrustingDropsTheFindingRecountsAndSendsTheFindingsKey)
{
    const GuardFinding a = makeFinding("A");
    const GuardFinding b = makeFinding("B", true, true);
    // Cannot be quarantined but carries a key of its own, so it shows that trusting does not
    // depend on whether a file can be moved, and that the key is sent in place of the path.
    const GuardFinding c = makeFinding("C", false, false, QStringLiteral("com.example.agent"));
    scanInto(*controller, *engine, {a, b, c});

    controller->trustItem(c);
    settle();
    ASSERT_EQ(engine->allowlistings.size(), 1);
    EXPECT_EQ(engine->allowlistings[0].first, QStringLiteral("com.example.agent"));
    engine->allowlistings[0].second.succeed(true);
    settle();
    EXPECT_EQ(controller->latestSession()->findings, (QList<GuardFinding>{a, b}));
    // A is still active and B is already quarantined, which gives 1. Once A is dropped as well, B
    // alone remains and the count falls to 0, although the findings list is not empty.
    EXPECT_EQ(controller->shieldStatus().activeThreatsCount, 1);
    // Trusting is silent, while marking a false positive below does the same removal and then
    // shows a message.
    EXPECT_FALSE(controller->showAlert());

    controller->markAsFalsePositive(a);
    settle();
    EXPECT_EQ(engine->allowlistings[1].first, a.targetURL.path()) << "without a key, the target's path";
    engine->allowlistings[1].second.succeed(true);
    settle();
    EXPECT_EQ(controller->latestSession()->findings, QList<GuardFinding>{b});
    EXPECT_EQ(controller->shieldStatus().activeThreatsCount, 0);
    EXPECT_EQ(controller->alertMessage(),
              QStringLiteral("Item 'A' was marked as a false positive and added to the allowlist."));
}

TEST_F(GuardControllerVaultTest, AFalsePositiveWithoutASessionStillConfirms)
{
    controller->trustItem(makeFinding("quiet"));
    settle();
    // The engine answers false and there is no session to drop the finding from. Neither matters
    // to the outcome: trusting stays quiet here, and the false positive below still gets its
    // confirmation.
    engine->allowlistings[0].second.succeed(false);
    settle();
    EXPECT_FALSE(controller->showAlert());
    EXPECT_FALSE(controller->latestSession().has_value());

    controller->markAsFalsePositive(makeFinding("loud"));
    settle();
    engine->allowlistings[1].second.succeed(false);
    settle();
    EXPECT_EQ(controller->alertMessage(),
              QStringLiteral("Item 'loud' was marked as a false positive and added to the allowlist."));
    EXPECT_TRUE(controller->showAlert());
}

TEST_F(GuardControllerVaultTest, ATrustedFindingStaysGoneAfterALaterQuarantine)
{
    const GuardFinding trusted = makeFinding("trusted");
    const GuardFinding moved = makeFinding("moved");
    scanInto(*controller, *engine, {trusted, moved});
    controller->trustItem(trusted);
    settle();
    engine->allowlistings[0].second.succeed(true);
    settle();

    // The engine's own session still holds the trusted finding when the quarantine returns.
    GuardFinding marked = moved;
    marked.isQuarantined = true;
    // Contains the trusted finding again, as the engine's copy is not edited by the controller.
    // Publishing it unfiltered would bring the finding back on screen.
    engine->engineSession = makeSession({trusted, marked});
    // The engine still counts the trusted finding as a threat. The controller has to recount after
    // filtering: one finding is left and it is quarantined, so the expected result is 0, not this
    // 1.
    engine->engineShields.activeThreatsCount = 1;
    controller->quarantine(moved);
    settle();
    engine->quarantines[0].second.succeed(makeRecord("moved"));
    settle();
    EXPECT_EQ(controller->latestSession()->findings, QList<GuardFinding>{marked});
    EXPECT_EQ(controller->shieldStatus().activeThreatsCount, 0);
}

// A restore that gave the file back without a set-id bit says so; one that gave back
// everything says nothing.
TEST_F(GuardControllerVaultTest, ARestoreWithoutItsSetIdBitSaysSo)
{
    // The zero case has to run first: both rounds share one controller, and an alert raised by the
    // set-user-ID case would still be showing when the silent case is checked.
    for (const mode_t dropped : {mode_t(0), mode_t(S_ISUID)}) {
        SCOPED_TRACE(dropped);
        const QuarantineRecord record = makeRecord("tool");
        controller->restore(record);
        settle();
        // Taken once the restore has reached the engine, so the equality below shows that handling
        // the outcome does not ask for a second restore, even when a bit was lost.
        const qsizetype shown = engine->restores.size();
        engine->restores.last().second.succeed(QuarantineRestoreOutcome{.droppedModeBits = dropped});
        settle();
        ASSERT_EQ(engine->restores.size(), shown);
        if (dropped)
            EXPECT_EQ(controller->alertMessage(),
                      "Restored without its set-user-ID or set-group-ID bit: " + record.originalURL.path());
        // Covers both rounds: with 0 no alert may appear, and with a dropped bit the alert must be
        // up as well as its text set.
        EXPECT_EQ(controller->showAlert(), dropped != 0);
    }
}

} // namespace
} // namespace zelvix::test
