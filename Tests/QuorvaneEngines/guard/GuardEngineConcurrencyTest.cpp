/*
 * Checks how the guard engine interleaves a running scan with the operations and cancels queued
 * meanwhile. The tests hang a latch on a hook of the fake sub-engines: the engine stops inside a
 * chosen stage, the test queues more work and looks at what has run, then opens the latch and
 * reads the result. Some stages free the engine while they wait and others hold it, and the
 * expectations differ accordingly. The last test covers closing, where queued and later operations
 * end cancelled.
 */
#include "EventWait.h"
#include "GuardEngineTestFixture.h"

#include <atomic>
#include <thread>

namespace zelvix {
namespace {

using namespace std::chrono_literals;
class GuardEngineConcurrencyTest : public test::GuardEngineFixture
{
protected:
    // Gives each file in the temporary folder a copy of file000's detection, keyed by the
    // /private/tmp path under which the engine evaluates it. The detection of file000 has to be
    // set beforehand, because a missing key would yield a default-constructed value to copy.
    void detectEveryTemporaryFile()
    {
        for (const QString& name : QDir(temporaryFolder()).entryList(QDir::Files))
            fake.detections.insert(QStringLiteral("/private/tmp/") + name,
                                   fake.detections.value(QStringLiteral("/private/tmp/file000")));
    }
};

/// Operations queued while a scan waits finish before it resumes (the latch is still shut
/// when they return).
TEST_F(GuardEngineConcurrencyTest, OperationsQueuedDuringTheEnumerationRunBeforeItResumes)
{
    test::Latch enumeration;
    // The hook runs inside the enumeration: it reports its arrival and then blocks until open() is
    // called. The latch is captured by reference, so the scan has to be over before the test
    // returns; running.result() sees to that.
    fake.duringPersistenceScan = [&] { enumeration.arriveAndWait(); };
    fake.persistenceItems = {entry(QStringLiteral("/Library/LaunchDaemons/a.plist"))};
    QFuture<ScanSession> running = engine().scan(ScanScope::quickPersistence(), log.handler());
    // From here on the scan is known to be inside the enumeration. Without this wait the
    // operations below might be queued before the scan got that far and prove nothing.
    ASSERT_TRUE(enumeration.waitForArrival());

    // result() blocks until the operation is done, so getting an answer at all while the latch is
    // shut shows that the engine is free during the wait.
    EXPECT_TRUE(engine().addToAllowlist(fake.persistenceItems.first().trustKey()).result());
    // Arrival order holds among the operations queued meanwhile.
    QFuture<DylibAuditResult> first = engine().auditDylibs();
    QFuture<ConfigurationProfilesReport> second = engine().auditConfigurationProfiles();
    QFuture<bool> third = engine().flushDNSCache();
    // Waits for the last operation only. If arrival order holds, the two before it must be
    // finished by then, which the next line checks.
    third.waitForFinished();
    EXPECT_TRUE(first.isFinished() && second.isFinished());
    const QStringList calls = fake.calls();
    EXPECT_LT(calls.indexOf(QStringLiteral("dylibs")), calls.indexOf(QStringLiteral("profiles")));
    EXPECT_LT(calls.indexOf(QStringLiteral("profiles")), calls.indexOf(QStringLiteral("flushDNS")));
    EXPECT_FALSE(running.isFinished());

    enumeration.open();
    const ScanSession session = running.result();
    // The entry trusted during the wait is skipped by the rest of the scan.
    EXPECT_TRUE(session.findings.isEmpty());
    // No recorded call mentions the path, so the entry was left out before a sub-engine was asked
    // about it, not evaluated first and dropped afterwards.
    EXPECT_EQ(fake.calls().filter(QStringLiteral("LaunchDaemons")), QStringList{});
}

// The earliest cancel: the list of entries is still being gathered, so there is nothing to report
// and the scan returns without announcing the cancelled phase, unlike the later check points in
// the next test.
TEST_F(GuardEngineConcurrencyTest, CancelDuringTheEnumerationReturnsEarlyAndKeepsTheState)
{
    giveEveryStageOneFinding();
    // A complete scan comes first so that there is a kept session and status to compare with
    // afterwards.
    const ScanSession previous = scan();
    const GuardShieldStatus before = engine().shieldStatus();

    test::Latch enumeration;
    fake.duringPersistenceScan = [&] { enumeration.arriveAndWait(); };
    test::ProgressLog cancelled;
    QFuture<ScanSession> running = engine().scan(ScanScope::quickPersistence(), cancelled.handler());
    ASSERT_TRUE(enumeration.waitForArrival());
    // Waits for the cancel while the latch is still shut, so the request is in place before the
    // enumeration can return.
    engine().cancelScan().waitForFinished();
    enumeration.open();
    const ScanSession session = running.result();

    EXPECT_TRUE(session.findings.isEmpty());
    EXPECT_EQ(session.itemsScannedCount, 1);
    EXPECT_EQ(cancelled.last().phase(), ScanPhase::enumeratingPersistence);
    EXPECT_EQ(engine().latestSession()->id, previous.id);
    EXPECT_EQ(engine().shieldStatus(), before);
}

/// A cancel at each later check point: the scan ends "cancelled" with what it found so far,
/// and the kept session, date and count do not change.
TEST_F(GuardEngineConcurrencyTest, CancelAtEachCheckPointEndsCancelledAndKeepsTheState)
{
    giveEveryStageOneFinding();
    makeFiles(temporaryFolder(), 3);
    detectEveryTemporaryFile();
    struct CancelCase
    {
        const char* name;
        std::function<void(test::FakeGuardSubEngines&, test::Latch&)> arm;
        ScanScope scope;
        /// Findings of the cut-short scan.
        qsizetype findings;
    };
    // The expected findings show how far each scan got: 1 when it is cut while persistence entries
    // are evaluated, 13 when it is cut in the quick scope or the deep scan.
    const CancelCase cases[] = {
        {"during a persistence evaluation",
         [](test::FakeGuardSubEngines& f, test::Latch& latch) {
             f.existingFiles.insert(QStringLiteral("/Library/LaunchDaemons/a.plist"));
             // The evaluation hook is called for more than one stage, so the path prefix picks the
             // one to stop in: /Library for persistence entries here, /private/tmp for the quick
             // scope in the next row.
             f.duringEvaluate = [&](const QUrl& url) {
                 if (url.path().startsWith(QStringLiteral("/Library")))
                     latch.arriveAndWait();
             };
         },
         ScanScope::quickPersistence(), 1},
        {"during the first quick-scope evaluation",
         [](test::FakeGuardSubEngines& f, test::Latch& latch) {
             f.duringEvaluate = [&](const QUrl& url) {
                 if (url.path().startsWith(QStringLiteral("/private/tmp")))
                     latch.arriveAndWait();
             };
         },
         ScanScope::quickPersistence(), 13},
        {"during the deep scan",
         [](test::FakeGuardSubEngines& f, test::Latch& latch) {
             f.duringDeepScan = [&] { latch.arriveAndWait(); };
         },
         ScanScope::fullDriveScan(), 13},
    };
    for (const CancelCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The hook armed by the previous row refers to that row's latch, which no longer exists.
        // It has to be cleared before the full scan below, which would otherwise call into it.
        fake.duringEvaluate = nullptr;
        fake.duringDeepScan = nullptr;
        const ScanSession previous = scan();
        const GuardShieldStatus before = engine().shieldStatus();
        test::Latch latch;
        c.arm(fake, latch);
        // The recorded calls also include those of the complete scan just made, so the count is
        // taken here and only the difference is judged after the cancel.
        const int evaluationsBefore = fake.callCount(QStringLiteral("evaluate /private/tmp"));
        test::ProgressLog cut;
        QFuture<ScanSession> running = engine().scan(c.scope, cut.handler());
        ASSERT_TRUE(latch.waitForArrival());
        engine().cancelScan().waitForFinished();
        latch.open();
        const ScanSession session = running.result();

        // The closing report gives the number of scanned items as both the progress and the total,
        // with the fraction at 1.0, so a cancelled scan ends with full progress whatever was left
        // undone.
        EXPECT_EQ(cut.last(),
                  ScanProgress(ScanPhase::cancelled, GuardSentence::of(GuardPhraseKind::scanCancelled),
                               session.itemsScannedCount, session.itemsScannedCount, 1.0));
        EXPECT_EQ(cut.last().currentItemName(), QStringLiteral("Skanowanie anulowane"));
        EXPECT_EQ(session.findings.size(), c.findings);
        EXPECT_EQ(engine().latestSession()->id, previous.id);
        EXPECT_EQ(engine().shieldStatus(), before);
        // The quick stage stops before its next entry; the deep scanner saw the request.
        EXPECT_LE(fake.callCount(QStringLiteral("evaluate /private/tmp")) - evaluationsBefore, 1);
        if (c.scope.kind() == ScanScope::Case::fullDriveScan) {
            EXPECT_TRUE(fake.deepSawCancellation);
        }
    }
}

/// A synchronous stage holds the engine: a cancel queued meanwhile waits for it and for the
/// stages after it, and is carried out at the first quick-scope evaluation.
TEST_F(GuardEngineConcurrencyTest, CancelQueuedDuringASynchronousStageWaitsForTheNextWait)
{
    giveEveryStageOneFinding();
    makeFiles(temporaryFolder(), 3);
    detectEveryTemporaryFile();
    test::Latch processAudit;
    fake.duringProcessAudit = [&] { processAudit.arriveAndWait(); };
    QFuture<ScanSession> running = engine().scan(ScanScope::quickPersistence(), log.handler());
    ASSERT_TRUE(processAudit.waitForArrival());
    QFuture<void> cancel = engine().cancelScan();
    QFuture<bool> allowlisted = engine().isAllowlisted(QStringLiteral("x"));
    // That something does not happen cannot be waited for, so the queued calls get 200 ms in which
    // they would finish if the engine were free.
    test::spinFor(200ms);
    EXPECT_FALSE(cancel.isFinished());
    EXPECT_FALSE(allowlisted.isFinished());

    processAudit.open();
    const ScanSession session = running.result();
    // The scan's result is already in, and the cancel was carried out during the scan, so its
    // future must be finished without any further wait.
    EXPECT_TRUE(cancel.isFinished());
    // Every common stage completed and kept its findings; one quick entry was examined.
    EXPECT_EQ(session.findings.size(), 13);
    // There are three files, all with detections, yet only one is evaluated: the queued cancel
    // takes effect during that evaluation and the scan stops before the next file.
    EXPECT_EQ(fake.callCount(QStringLiteral("evaluate /private/tmp")), 1);
    EXPECT_EQ(log.last().phase(), ScanPhase::cancelled);
}

/// A new scan does not clear the cancel flag of one still running: it waits for it to return.
TEST_F(GuardEngineConcurrencyTest, ASecondScanWaitsForTheFirst)
{
    test::Latch enumeration;
    fake.duringPersistenceScan = [&] { enumeration.arriveAndWait(); };
    test::ProgressLog firstLog, secondLog;
    QFuture<ScanSession> first = engine().scan(ScanScope::quickPersistence(), firstLog.handler());
    ASSERT_TRUE(enumeration.waitForArrival());
    QFuture<ScanSession> second = engine().scan(ScanScope::quickPersistence(), secondLog.handler());
    // Sent after the second scan was asked for, yet it must hit only the first: the second has not
    // started and later runs to completion.
    engine().cancelScan().waitForFinished();
    test::spinFor(200ms);
    EXPECT_TRUE(secondLog.reports().isEmpty()) << "the second scan started while the first waited";
    // One persistence enumeration so far, the first scan's. Together with the empty log it shows
    // that the second scan has not begun any work.
    EXPECT_EQ(fake.callCount(QStringLiteral("scanPersistence")), 1);

    enumeration.open();
    EXPECT_EQ(firstLog.last().phase(), ScanPhase::enumeratingPersistence); // cut short
    const ScanSession secondSession = second.result();
    ASSERT_TRUE(engine().latestSession().has_value());
    // The cut-short scan leaves no session behind, so the kept one is the second scan's.
    EXPECT_EQ(engine().latestSession()->id, secondSession.id);
    EXPECT_EQ(secondLog.last().phase(), ScanPhase::completed);
    EXPECT_TRUE(first.isFinished());
}

TEST_F(GuardEngineConcurrencyTest, BaselineAndIntegrityWaitsFreeTheEngine)
{
    // The operations return different types; converting each future to QFuture<void> lets one
    // table and one loop serve all three.
    const std::function<QFuture<void>(GuardEngine&)> operations[] = {
        [](GuardEngine& e) { return QFuture<void>(e.getActiveBaseline()); },
        [](GuardEngine& e) { return QFuture<void>(e.createBaselineSnapshot()); },
        [](GuardEngine& e) { return QFuture<void>(e.auditSystemIntegrity(true)); },
    };
    for (const auto& operation : operations) {
        test::Latch wait;
        fake.duringBaseline = [&] { wait.arriveAndWait(); };
        QFuture<void> waiting = operation(engine());
        ASSERT_TRUE(wait.waitForArrival());
        // The answer arrives while the operation is still held at the latch, so its wait does not
        // block the engine. It is false because this test trusts nothing.
        EXPECT_FALSE(engine().isAllowlisted(QStringLiteral("x")).result());
        EXPECT_FALSE(waiting.isFinished());
        wait.open();
        waiting.waitForFinished();
    }
}

/// Closing for the process's end waits for the operation that runs, and nothing queued or
/// asked for afterwards runs at all: the host's services are about to be destroyed.
TEST_F(GuardEngineConcurrencyTest, ClosingForExitWaitsForTheRunningOperationAndCancelsTheRest)
{
    test::Latch processAudit;
    fake.duringProcessAudit = [&] { processAudit.arriveAndWait(); };
    QFuture<QList<ProcessTreeNode>> running = engine().auditProcessTree();
    ASSERT_TRUE(processAudit.waitForArrival());
    // Queued behind the held process audit, so it has not started when closing begins and must end
    // cancelled without reaching its sub-engine.
    QFuture<DylibAuditResult> queued = engine().auditDylibs();

    // Atomic because the closing thread writes it while the test thread reads it.
    std::atomic<bool> closed = false;
    // closeForExit() blocks until the running operation ends, and that operation waits for this
    // test to open the latch. Called on the test's own thread it would never return.
    std::thread closer([&] {
        engine().closeForExit();
        closed = true;
    });
    // The engine counts as closed before closeForExit() returns. Waiting for that state makes sure
    // the latch is opened only after closing has begun.
    ASSERT_TRUE(test::waitUntil([&] { return engine().isClosedForExit(); }));
    test::spinFor(100ms);
    EXPECT_FALSE(closed) << "returned while an operation still ran";
    processAudit.open();
    closer.join();

    // Both futures are finished, but only the queued one is cancelled: the running operation ends
    // normally, with its result kept.
    EXPECT_TRUE(running.isFinished() && !running.isCanceled());
    EXPECT_TRUE(queued.isFinished() && queued.isCanceled());
    QFuture<bool> later = engine().flushDNSCache();
    later.waitForFinished();
    EXPECT_TRUE(later.isCanceled());
    EXPECT_EQ(fake.calls().filter(QStringLiteral("dylibs")), QStringList{});
    EXPECT_EQ(fake.calls().filter(QStringLiteral("flushDNS")), QStringList{});
}

} // namespace
} // namespace zelvix
