/*
 * Drives the scan life cycle of the view model against a fake engine: start, progress, result,
 * cancel and destruction. A start changes the published state at once but asks the engine from the
 * event loop, so the tests call settle() between a request and the use of the matching entry in
 * the fake's lists. They then answer that entry by hand, which lets them hold a scan open, cancel
 * it or finish it late. Together they pin down that one scan runs at a time and that a cancelled
 * task blocks new scans until it returns.
 */
#include "GuardControllerFixture.h"
#include "GuardScannerScreen.h"

#include <QThread>

#include <functional>

namespace zelvix::test {
namespace {

using GuardControllerScansTest = GuardControllerFixture;

// Builds a report that can be told apart by its count: progressAt(3) carries "item 3", a scanned
// count of 3 and 0.3 as its last value.
ScanProgress progressAt(qint64 count)
{
    return ScanProgress(ScanPhase::enumeratingPersistence, QStringLiteral("item %1").arg(count), count, 10,
                        double(count) / 10.0);
}

TEST_F(GuardControllerScansTest, EachScanKindAsksItsScopeFromATaskOfItsOwn)
{
    const QList<QUrl> picked{QUrl::fromLocalFile("/home/user/b"), QUrl::fromLocalFile("/home/user/a")};
    const struct
    {
        const char* name;
        std::function<void(GuardViewModel&)> start;
        ScanScope scope;
    } cases[] = {
        {"quick", [](GuardViewModel& c) { c.startQuickScan(); }, ScanScope::quickPersistence()},
        {"deep", [](GuardViewModel& c) { c.startDeepScan(); }, ScanScope::fullSystemSecurity()},
        {"drive", [](GuardViewModel& c) { c.startFullDriveScan(); }, ScanScope::fullDriveScan()},
        {"custom", [&](GuardViewModel& c) { c.startCustomScan(picked); }, ScanScope::customPaths(picked)},
    };
    for (const auto& scanCase : cases) {
        SCOPED_TRACE(scanCase.name);
        auto fake = std::make_shared<FakeGuardEngineCalls>();
        // The fixture's engine is replaced before environment() is called, so the view model of
        // this round talks to the new fake and its scan list starts empty.
        engine = fake;
        GuardViewModel scanning(environment());
        scanCase.start(scanning);
        // These checks come before settle() on purpose: the scanning flag and the tab change
        // within the start call, while the engine has not been asked yet.
        EXPECT_TRUE(scanning.isScanning());
        EXPECT_EQ(scanning.selectedSubTab(), GuardSubTab::SCANNER);
        EXPECT_TRUE(fake->scans.isEmpty()) << "the engine is asked from the event loop, not inline";
        settle();
        ASSERT_EQ(fake->scans.size(), 1);
        EXPECT_EQ(fake->scans[0]->scope, scanCase.scope);
        // Ends the scan, so the round does not destroy its view model with a task still open.
        fake->scans[0]->result.succeed(makeSession({}));
        settle();
    }
}

TEST_F(GuardControllerScansTest, ARequestWhileScanningChangesNothing)
{
    controller->startQuickScan();
    settle();
    ASSERT_EQ(engine->scans.size(), 1);
    engine->scans[0]->onProgress(progressAt(3));
    settle();
    // Moves away from the scanner tab, where the start had put it, so that a refused request that
    // still switched tabs would be noticed. It precedes the connections below, so this change is
    // not counted.
    controller->setSelectedSubTab(GuardSubTab::DASHBOARD);

    int changes = 0;
    for (auto signal : {&GuardViewModel::selectedSubTabChanged, &GuardViewModel::scanProgressChanged,
                        &GuardViewModel::isScanningChanged})
        QObject::connect(controller.get(), signal, [&] { ++changes; });
    controller->startDeepScan();
    controller->startCustomScan({QUrl::fromLocalFile("/home/user")});
    controller->startQuickScan();
    settle();
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(engine->scans.size(), 1);
    EXPECT_EQ(controller->selectedSubTab(), GuardSubTab::DASHBOARD);
    EXPECT_EQ(controller->scanProgress(), progressAt(3));
}

TEST_F(GuardControllerScansTest, ProgressFromAnyThreadArrivesInOrderEachReportOnce)
{
    QList<qint64> seen;
    // Reads the value inside the handler, so each report must be published before its signal goes
    // out. Two reports merged into one would leave fewer than 50 entries.
    QObject::connect(controller.get(), &GuardViewModel::scanProgressChanged,
                     [&] { seen.append(controller->scanProgress().scannedCount()); });
    controller->startQuickScan();
    settle();
    ASSERT_EQ(engine->scans.size(), 1);
    // Copies the callback so that the worker thread calls it without touching the fake's lists.
    auto report = engine->scans[0]->onProgress;
    std::unique_ptr<QThread> worker(QThread::create([report] {
        for (qint64 count = 1; count <= 50; ++count)
            report(progressAt(count));
    }));
    worker->start();
    ASSERT_TRUE(waitUntil([&] { return seen.size() == 50; }));
    worker->wait();
    QList<qint64> expected;
    for (qint64 count = 1; count <= 50; ++count)
        expected.append(count);
    // The wait above only proves the number of reports; this comparison proves their order, 1 to
    // 50 with no repeats.
    EXPECT_EQ(seen, expected);
}

TEST_F(GuardControllerScansTest, TheSessionDecidesTheSubTabAndTheEnginesShieldsArePublished)
{
    const struct
    {
        const char* name;
        QList<GuardFinding> findings;
        GuardSubTab tab;
        qint64 active;
    } cases[] = {
        {"no findings", {}, GuardSubTab::SCANNER, 0},
        {"findings",
         {makeFinding("a"), makeFinding("b", true, true), makeFinding("c")},
         GuardSubTab::FINDINGS,
         2},
    };
    for (const auto& scanCase : cases) {
        SCOPED_TRACE(scanCase.name);
        auto fake = std::make_shared<FakeGuardEngineCalls>();
        engine = fake;
        // The shield status is prepared on the fake, not derived from the findings, so the
        // equality check after the scan shows that the engine's figures are published as they are.
        fake->engineShields = initialGuardShieldStatus();
        fake->engineShields.isPrivacySentinelActive = false;
        fake->engineShields.lastFullScanDate = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
        fake->engineShields.activeThreatsCount = scanCase.active;
        GuardViewModel scanning(environment());
        scanning.startQuickScan();
        settle();
        ASSERT_EQ(fake->scans.size(), 1);
        const ScanSession session = makeSession(scanCase.findings);
        fake->scans[0]->result.succeed(session);
        settle();
        EXPECT_FALSE(scanning.isScanning());
        EXPECT_EQ(scanning.selectedSubTab(), scanCase.tab);
        ASSERT_TRUE(scanning.latestSession().has_value());
        EXPECT_EQ(scanning.latestSession()->id, session.id);
        EXPECT_EQ(scanning.shieldStatus(), fake->engineShields);
        // Reads the session a second time as a screen would, through the scanner face's property.
        // value_or() turns an absent record into an empty session, so a missing one counts as 0
        // findings instead of being dereferenced.
        EXPECT_EQ(scanning.scanner()->property("latestSession")
                      .value<GuardSessionItem>()
                      .record()
                      .value_or(ScanSession())
                      .findings.size(),
                  scanCase.findings.size());
    }
}

TEST_F(GuardControllerScansTest, AnEmptyListOrACancelledPickerDoesNothing)
{
    controller->startCustomScan({});
    // An empty list stands for a picker that was closed without a choice.
    picker->next = {};
    controller->promptCustomScanFolder();
    settle();
    EXPECT_FALSE(controller->isScanning());
    EXPECT_EQ(controller->selectedSubTab(), GuardSubTab::DASHBOARD);
    EXPECT_TRUE(engine->scans.isEmpty());
    // One title, not two: startCustomScan with an empty list returns without opening the picker,
    // and only the prompt call shows it.
    EXPECT_EQ(picker->titles, QStringList{"Scan"});
    EXPECT_EQ(picker->messages,
              QStringList{"Choose a folder, an external drive or an app for Zelvix Guard to examine"});

    picker->next = {QUrl::fromLocalFile("/media/usb"), QUrl::fromLocalFile("/home/user/App")};
    controller->promptCustomScanFolder();
    settle();
    ASSERT_EQ(engine->scans.size(), 1);
    EXPECT_EQ(engine->scans[0]->scope, ScanScope::customPaths(picker->next));
}

TEST_F(GuardControllerScansTest, AfterACancelScansWaitForTheOldTaskWhichPublishesNothing)
{
    // Gives the controller a finished session with one finding, so there is something the
    // cancelled scan could wrongly replace.
    const std::optional<ScanSession> previous = makeSession({makeFinding("kept")});
    controller->startQuickScan();
    settle();
    engine->scans[0]->result.succeed(*previous);
    settle();
    ASSERT_EQ(controller->selectedSubTab(), GuardSubTab::FINDINGS);

    // This start also moves the tab from FINDINGS to SCANNER, which is the tab expected at the end
    // of the cancelled scan.
    controller->startDeepScan();
    settle();
    ASSERT_EQ(engine->scans.size(), 2);
    engine->scans[1]->onProgress(progressAt(4));
    settle();
    controller->cancelScan();
    settle();
    ASSERT_EQ(engine->cancels.size(), 1);
    EXPECT_TRUE(controller->isScanning()) << "idle only once the engine took the request";
    // Answers the cancel request only; scans[1] stays open, which separates being idle from being
    // ready for a new scan.
    engine->cancels[0].succeed();
    settle();
    EXPECT_FALSE(controller->isScanning());
    EXPECT_EQ(controller->scanProgress(), ScanProgress::idle());

    // The cancelled task has not returned yet: new requests are ignored, late reports too.
    controller->startQuickScan();
    engine->scans[1]->onProgress(progressAt(5));
    settle();
    EXPECT_EQ(engine->scans.size(), 2);
    EXPECT_FALSE(controller->isScanning());
    EXPECT_EQ(controller->scanProgress(), ScanProgress::idle());

    // The old task finally returns with a finding. An accepted result would switch to FINDINGS and
    // replace the session, so the kept id and the SCANNER tab show it was dropped.
    engine->scans[1]->result.succeed(makeSession({makeFinding("partial")}));
    settle();
    EXPECT_EQ(controller->latestSession()->id, previous->id);
    EXPECT_EQ(controller->selectedSubTab(), GuardSubTab::SCANNER);
    EXPECT_FALSE(controller->isScanning());

    // With the old task back, the same request that was ignored above is accepted and becomes the
    // third scan.
    controller->startQuickScan();
    settle();
    EXPECT_EQ(engine->scans.size(), 3);
    EXPECT_TRUE(controller->isScanning());
}

TEST_F(GuardControllerScansTest, ACancelWithoutAScanStillAsksTheEngineAndGoesIdle)
{
    controller->cancelScan();
    settle();
    ASSERT_EQ(engine->cancels.size(), 1);
    engine->cancels[0].succeed();
    settle();
    EXPECT_FALSE(controller->isScanning());
    EXPECT_EQ(controller->scanProgress(), ScanProgress::idle());
    // There is no old task to wait for here, so a cancel on an idle controller must not hold back
    // the next scan.
    controller->startQuickScan();
    settle();
    EXPECT_EQ(engine->scans.size(), 1);
}

TEST_F(GuardControllerScansTest, AControllerDestroyedWithWorkPendingPublishesNothing)
{
    controller->start();
    controller->startQuickScan();
    controller->createBaselineSnapshot();
    controller->quarantine(makeFinding("pending"));
    // Lets all four kinds of work reach the fake, so that each has an entry to answer after the
    // controller is gone.
    settle();
    ASSERT_EQ(engine->scans.size(), 1);
    auto report = engine->scans[0]->onProgress;
    // No settle() follows before the reset, so the controller is destroyed right after a report
    // was handed in.
    report(progressAt(1));
    controller.reset();
    std::unique_ptr<QThread> worker(QThread::create([report] { report(progressAt(2)); }));
    worker->start();
    // Waits for the late report to be handed in before the remaining answers are given and the
    // event loop runs.
    worker->wait();
    engine->scans[0]->result.succeed(makeSession({makeFinding("late")}));
    engine->baselineCreations[0].fail("late");
    engine->quarantines[0].second.fail("late");
    engine->listings[0].succeed(QList<QuarantineRecord>());
    settle();
    // Nothing is left to inspect once the controller is gone; the test passes by getting through
    // the late report, the four answers and the last settle() without crashing.
    SUCCEED();
}

} // namespace
} // namespace zelvix::test
