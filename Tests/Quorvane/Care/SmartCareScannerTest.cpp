/*
 * Drives a SmartCareScanner through its states, from idle over scanning and ready to executing and
 * completed, and checks the figures it publishes and the calls it makes. A test fills neighbours,
 * calls make(), then scans and runs; make() must come after the answers are set, because
 * services() copies them. Work finishes off the caller's path, so tests wait for a state while
 * events are processed, and gates hold a step still where a state in between is examined. What the
 * scanner asked is read from the neighbours' record and from the shared application list.
 */
#include "SmartCareScanner.h"
#include "EventWait.h"
#include "SmartCareFakes.h"
#include "SmartCarePillars.h"
#include "texts/Text.h"

#include <gtest/gtest.h>

namespace zelvix::test {
namespace {

using Kind = SmartCareState::Kind;

class SmartCareScannerTest : public ::testing::Test
{
protected:
    // Replaces an earlier scanner, if there is one, and collects the state at each change. The
    // record belongs to neighbours and is not reset here, so its counts go on across scanners.
    SmartCareScanner& make()
    {
        scanner = std::make_unique<SmartCareScanner>(neighbours.services());
        QObject::connect(scanner.get(), &SmartCareScanner::stateChanged, scanner.get(),
                         [this] { states.push_back(scanner->state()); });
        return *scanner;
    }

    // Works from idle or ready, the two states that start a scan. A timeout ends this helper but
    // not the calling test, which goes on to its own checks.
    void scanToReady()
    {
        scanner->startSmartScan();
        ASSERT_TRUE(waitUntil([&] { return scanner->state().kind == Kind::ready; }));
    }

    // Needs the ready state; from any other the run does not start and the wait times out.
    void runToCompleted()
    {
        scanner->runFullCare();
        ASSERT_TRUE(waitUntil([&] { return scanner->state().kind == Kind::completed; }));
    }

    // Takes the step texts of the executing states in the order they were shown, without removing
    // repeats, so a step announced twice would fail a comparison.
    QStringList shownSteps() const
    {
        QStringList steps;
        for (const SmartCareState& state : states) {
            if (state.kind == Kind::executing)
                steps << state.step;
        }
        return steps;
    }

    SmartCareNeighbours neighbours;
    std::unique_ptr<SmartCareScanner> scanner;
    std::vector<SmartCareState> states;
};

TEST_F(SmartCareScannerTest, OnlyIdleAndReadyStartAScan)
{
    // Both gates are set before make(), since the closures copy the gate pointers when the
    // services are built.
    neighbours.cleanupGate = std::make_shared<WorkerGate>();
    neighbours.trashGate = std::make_shared<WorkerGate>();
    make();

    // idle starts.
    scanner->startSmartScan();
    // Checked straight after the call: the scanning state is set before startSmartScan() returns,
    // and the closed gate keeps the scan from finishing.
    EXPECT_EQ(scanner->state(), SmartCareState::scanning(0.1, 0.1, 0.1));
    // scanning does not start a second one.
    const std::size_t before = states.size();
    scanner->startSmartScan();
    // Compares the number of changes, because a second scan would begin with an equal state and a
    // comparison of states could miss it.
    EXPECT_EQ(states.size(), before);
    // The gate stays open from here on, so the second scan below passes it without another open().
    neighbours.cleanupGate->open();
    ASSERT_TRUE(waitUntil([&] { return scanner->state().kind == Kind::ready; }));

    // ready starts again.
    scanner->startSmartScan();
    EXPECT_EQ(scanner->state().kind, Kind::scanning);
    ASSERT_TRUE(waitUntil([&] { return scanner->state().kind == Kind::ready; }));

    // executing does not.
    scanner->runFullCare();
    // Once the Trash step waits at its gate the run cannot move on, so the state read next holds
    // still while the test presses again.
    ASSERT_TRUE(waitUntil([&] { return neighbours.trashGate->hasWaiter(); }));
    const SmartCareState executing = scanner->state();
    ASSERT_EQ(executing.kind, Kind::executing);
    scanner->startSmartScan();
    EXPECT_EQ(scanner->state(), executing);
    neighbours.trashGate->open();
    ASSERT_TRUE(waitUntil([&] { return scanner->state().kind == Kind::completed; }));

    // completed does not either.
    const SmartCareState completed = scanner->state();
    scanner->startSmartScan();
    // There is no event to wait for when nothing should happen; the short spin gives a wrongly
    // started scan the chance to show itself.
    spinFor(std::chrono::milliseconds(20));
    EXPECT_EQ(scanner->state(), completed);
}

TEST_F(SmartCareScannerTest, ResetDuringAScanStillEndsInReady)
{
    neighbours.cleanupGate = std::make_shared<WorkerGate>();
    neighbours.folderSizes = {{neighbours.home + "/Library/Caches", 700}};
    make();
    scanner->startSmartScan();
    // A reset shows idle at once but does not cancel the scan, which still waits at the gate and
    // later publishes its result over the idle state.
    scanner->reset();
    EXPECT_EQ(scanner->state(), SmartCareState::idle());
    neighbours.cleanupGate->open();
    ASSERT_TRUE(waitUntil([&] { return scanner->state().kind == Kind::ready; }));
    EXPECT_EQ(scanner->cleanupWastedBytes(), 700);

    // With no scan under way the reset is final: the state, the offered figure and the breakdown
    // go back to their empty values.
    scanner->reset();
    EXPECT_EQ(scanner->state(), SmartCareState::idle());
    EXPECT_EQ(scanner->cleanupWastedBytes(), 0);
    EXPECT_EQ(scanner->details(), SmartCareScanDetails{});
}

// The five figures and the state arrive in one burst, the state last: nothing between the
// scanning state and the burst, and no handler sees a partial set.
TEST_F(SmartCareScannerTest, TheScanPublishesItsResultsInOneBurst)
{
    // Each figure gets a value of its own, so a swapped or missing one is noticed: 1000 bytes of
    // caches, one threat from two entries, 5555 bytes of memory.
    neighbours.folderSizes = {{neighbours.home + "/Library/Caches", 1000}};
    neighbours.persistence.resize(2);
    neighbours.persistence[0].isOrphaned = true;
    neighbours.memory = MemoryStats{};
    neighbours.memory->inactiveBytes = 5555;
    make();
    QStringList signalsSeen;
    // Makes a handler that logs its signal's name. Whenever the state already reads ready, the
    // other figures must be in place too, whichever signal brought the handler here.
    const auto note = [&](const char* name) {
        return [&, name] {
            signalsSeen << QString::fromLatin1(name);
            if (scanner->state().kind == Kind::ready) {
                EXPECT_EQ(scanner->cleanupWastedBytes(), 1000);
                EXPECT_EQ(scanner->threatsCount(), 1);
                EXPECT_EQ(scanner->reclaimableMemoryBytes(), 5555);
            }
        };
    };
    QObject::connect(scanner.get(), &SmartCareScanner::detailsChanged, note("details"));
    QObject::connect(scanner.get(), &SmartCareScanner::cleanupWastedBytesChanged, note("cleanup"));
    QObject::connect(scanner.get(), &SmartCareScanner::threatsCountChanged, note("threats"));
    QObject::connect(scanner.get(), &SmartCareScanner::hungAppsCountChanged, note("hung"));
    QObject::connect(scanner.get(), &SmartCareScanner::reclaimableMemoryBytesChanged, note("memory"));
    QObject::connect(scanner.get(), &SmartCareScanner::stateChanged, note("state"));
    bool burstWasWhole = false;
    // The comparison is made inside the signal, so it shows that the whole sequence came before
    // it. The first "state" is the start of scanning and the last is ready. "hung" is expected
    // although that count is 0, so a figure is announced even when it has not changed.
    QObject::connect(scanner.get(), &SmartCareScanner::scanPublished, [&] {
        burstWasWhole =
            signalsSeen == QStringList{"state", "details", "cleanup", "threats", "hung", "memory", "state"};
    });

    scanToReady();
    EXPECT_TRUE(burstWasWhole) << signalsSeen.join(',').toStdString();
    EXPECT_EQ(scanner->details().threatsCount, scanner->threatsCount());
    EXPECT_EQ(scanner->details().reclaimableMemoryBytes, scanner->reclaimableMemoryBytes());
}

TEST_F(SmartCareScannerTest, TheOfferedFigureIsWhatTheRunRemovesCountedOnce)
{
    const QString home = neighbours.home;
    // The amounts use different digits, so a part left out or added twice can be read off the sum.
    // The offered figure is 1,000,000 + 1,100,001 + 42,000 = 2,142,001 bytes.
    neighbours.folderSizes = {{home + "/Library/Caches", 1'000'000},
                              {home + "/Library/Logs", 300'000},
                              {home + "/.local/share/Trash/files", 40'000},
                              {"/media/usb/.Trash-1000/files", 2'000}};
    // Two Trash folders, one of them on another volume; their 40,000 and 2,000 bytes are reported
    // as one figure.
    neighbours.trashFolders = {home + "/.local/share/Trash/files", "/media/usb/.Trash-1000/files"};
    // Measured for the breakdown, but not part of the offer, because the run does not remove it.
    neighbours.brokenDownloads = {DiskScanItem::atPath(home + "/Pobrane/a.part", 777)};
    MessengerAppCache telegram;
    telegram.id = "telegram";
    telegram.totalBytes = 600'000;
    MessengerAppCache slack;
    slack.id = "slack";
    slack.totalBytes = 500'001;
    neighbours.messengers = {telegram, slack};
    // Four entries: one suspicious, one orphaned, one both and one neither. That makes three
    // threats, since the entry with both marks counts once.
    neighbours.persistence.resize(4);
    neighbours.persistence[0].suspiciousReasons = {GuardSentence::plain(QStringLiteral("unsigned"))};
    neighbours.persistence[1].isOrphaned = true;
    neighbours.persistence[2].suspiciousReasons = {GuardSentence::plain(QStringLiteral("hidden"))};
    neighbours.persistence[2].isOrphaned = true;
    make();
    scanToReady();

    const SmartCareScanDetails& d = scanner->details();
    EXPECT_EQ(d.userCachesBytes, 1'000'000);
    EXPECT_EQ(d.userLogsBytes, 300'000);
    EXPECT_EQ(d.trashBytes, 42'000);
    EXPECT_EQ(d.brokenDownloadsBytes, 777);
    EXPECT_EQ(d.messengersBytes, 1'100'001);
    EXPECT_EQ(d.messengersCount, 2);
    EXPECT_EQ(d.messengersApps, neighbours.messengers);
    EXPECT_EQ(d.crashReportsCount, 0); // no reports folder under this home
    EXPECT_EQ(d.threatsCount, 3);
    // Caches + old crash reports + messengers + Trash; neither the logs nor the downloads.
    EXPECT_EQ(scanner->cleanupWastedBytes(), 1'000'000 + 0 + 1'100'001 + 42'000);
}

TEST_F(SmartCareScannerTest, NoMessengerFoundGivesEmptyFigures)
{
    // Nothing is scripted here, so the messenger scan returns an empty list; that must end in
    // zeros and still reach ready.
    make();
    scanToReady();
    EXPECT_EQ(scanner->details().messengersBytes, 0);
    EXPECT_EQ(scanner->details().messengersCount, 0);
    EXPECT_TRUE(scanner->details().messengersApps.empty());
}

TEST_F(SmartCareScannerTest, OnlyTheFirstFiveOfFifteenAreProbedOneAtATime)
{
    // Fifteen rows with pids 101 to 115, each matched by a running application named App1 to
    // App15.
    std::vector<platform::RunningApplication> apps;
    for (int i = 1; i <= 15; ++i) {
        neighbours.processes.push_back(processRow(100 + i));
        apps.push_back(regularApp(100 + i, QStringLiteral("org.example.App%1").arg(i)));
    }
    QStringList hung;
    for (const auto& app : apps)
        hung << *app.busName;
    // All fifteen are set as hung, so the count shows which were asked and not which would have
    // answered.
    neighbours.setHung(hung);
    apps[1].activationPolicy = platform::ActivationPolicy::accessory; // second: not regular
    apps[2].bundleIdentifier.reset();                                 // third: no entry
    apps[3].isStopped = true;                                         // fourth: paused
    neighbours.applications->setApplications(apps);
    make();
    scanToReady();

    // Fifteen rows are asked for, but just the first five are considered. App2, App3 and App4 drop
    // out, and App6 does not take a free place, which leaves App1 and App5.
    EXPECT_EQ(neighbours.record->largestAsked, 15);
    EXPECT_EQ(neighbours.record->probes, (QStringList{"org.example.App1", "org.example.App5"}));
    // The scan allows each probe 0.8 seconds; the run uses a shorter limit, checked further down.
    EXPECT_EQ(neighbours.record->probeTimeouts, (QList<double>{0.8, 0.8}));
    EXPECT_EQ(neighbours.record->mostProbesAtOnce, 1);
    EXPECT_EQ(scanner->hungAppsCount(), 2);
    EXPECT_EQ(scanner->details().hungAppsCount, 2);
    ASSERT_EQ(scanner->unresponsiveApplications().size(), 2u);
    EXPECT_EQ(scanner->unresponsiveApplications()[1].pid, 105);
}

TEST_F(SmartCareScannerTest, ThreeProcessesGiveAtMostThreeProbes)
{
    // Rows for pids 11 to 13 only. The application with pid 14 runs and hangs but has no row, so
    // it must not be asked, and the hung count stays 0.
    for (int i = 1; i <= 3; ++i)
        neighbours.processes.push_back(processRow(i + 10));
    neighbours.applications->setApplications({regularApp(11, "org.a.A"), regularApp(12, "org.b.B"),
                                              regularApp(13, "org.c.C"), regularApp(14, "org.d.D")});
    neighbours.setHung({"org.d.D"});
    make();
    scanToReady();
    EXPECT_EQ(neighbours.record->probes, (QStringList{"org.a.A", "org.b.B", "org.c.C"}));
    EXPECT_EQ(scanner->hungAppsCount(), 0);
}

TEST_F(SmartCareScannerTest, MissingOrZeroInactiveMemoryGivesFourHundredMebibytes)
{
    // An absent value stands for no memory reading at all, which is a different case from a
    // reading of 0; both lead to the same fallback.
    struct Case
    {
        std::optional<std::uint64_t> inactive;
        std::int64_t expected;
    };
    // The fallback is 400 × 1024 × 1024 = 419,430,400 bytes, while a real value such as 123,456
    // passes through unchanged.
    for (const Case& c : {Case{std::nullopt, 419'430'400}, Case{0, 419'430'400}, Case{123'456, 123'456}}) {
        neighbours.memory.reset();
        if (c.inactive) {
            neighbours.memory = MemoryStats{};
            neighbours.memory->inactiveBytes = *c.inactive;
        }
        // A new scanner for each case, because the memory answer was copied into the previous
        // one's services.
        make();
        scanToReady();
        EXPECT_EQ(scanner->reclaimableMemoryBytes(), c.expected);
    }
}

TEST_F(SmartCareScannerTest, RunOutsideReadyAndASecondPressChangeNothing)
{
    make();
    // A run needs a finished scan to know what to remove, so from idle it must leave the state and
    // the clean-ups untouched.
    scanner->runFullCare(); // idle
    spinFor(std::chrono::milliseconds(20));
    EXPECT_EQ(scanner->state(), SmartCareState::idle());
    EXPECT_EQ(neighbours.record->cachesCleaned, 0);

    scanToReady();
    scanner->runFullCare();
    // The first call has set executing before it returns, so the second is turned away without
    // waiting for any event.
    scanner->runFullCare(); // the second press finds executing
    ASSERT_TRUE(waitUntil([&] { return scanner->state().kind == Kind::completed; }));
    scanner->runFullCare(); // completed
    spinFor(std::chrono::milliseconds(20));
    // Four presses in all, in idle, ready, executing and completed, and the clean-ups ran once.
    EXPECT_EQ(neighbours.record->cachesCleaned, 1);
    EXPECT_EQ(neighbours.record->trashEmptied, 1);
    EXPECT_EQ(neighbours.record->sounds, 1);
}

TEST_F(SmartCareScannerTest, TheRunShowsItsStepsAndAddsWhatEachFreed)
{
    MessengerAppCache telegram;
    telegram.id = "telegram";
    telegram.totalBytes = 900'000;
    struct Case
    {
        const char* name;
        bool messengers;
        std::optional<std::int64_t> caches, trash, memory;
        std::int64_t expectedFreed;
    };
    // The expected sums are 5235, 1235 and 4200 bytes. In the last row caches, Trash and memory
    // throw, and what is left is 200 from crash reports and 4000 from messengers.
    const Case cases[] = {
        {"everything works", true, 1000, 30, 5, 1000 + 200 + 4000 + 30 + 5},
        {"no messengers, no messenger step", false, 1000, 30, 5, 1000 + 200 + 30 + 5},
        {"failing clean-ups add nothing", true, std::nullopt, std::nullopt, std::nullopt, 200 + 4000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each case a new record and a new application list, so the counts checked below
        // start from zero.
        neighbours = {};
        neighbours.messengers = c.messengers ? std::vector{telegram} : std::vector<MessengerAppCache>{};
        neighbours.cachesFreed = c.caches;
        neighbours.crashFreed = 200;
        // Set even in the case without messengers: if the clean-up ran there by mistake, 4000
        // bytes would turn up in the sum.
        neighbours.messengersFreed = 4000;
        neighbours.trashFreed = c.trash;
        neighbours.memoryFreed = c.memory;
        neighbours.persistence.resize(1);
        neighbours.persistence[0].isOrphaned = true;
        states.clear();
        make();
        scanToReady();
        // A copy, not a reference, so that it still holds the scan's figures when compared after
        // the run.
        const SmartCareScanDetails details = scanner->details();
        const std::int64_t offered = scanner->cleanupWastedBytes();
        // Drops the states of the scan, leaving those of the run for shownSteps().
        states.clear();
        runToCompleted();

        QStringList expectedSteps{t("smartCareStepCleanup"_key),
                                  t("smartCareStepCrashReports"_key)};
        // With no messenger found the step is left out entirely, rather than shown and passed
        // over.
        if (c.messengers)
            expectedSteps << t("smartCareStepMessengers"_key);
        expectedSteps << t("smartCareStepTrash"_key) << t("smartCareStepPerf"_key);
        // The failing case expects the same steps as the working one: a clean-up that throws does
        // not stop those after it.
        EXPECT_EQ(shownSteps(), expectedSteps);
        // The closing state carries the bytes freed, no closed application and the one threat the
        // scan found.
        EXPECT_EQ(scanner->state(), SmartCareState::completed(c.expectedFreed, 0, 1));
        // The run is handed the scan's own listing, never asked to look again.
        ASSERT_EQ(neighbours.record->crashReportsListed.size(), 1u);
        EXPECT_TRUE(neighbours.record->crashReportsListed[0].empty());
        EXPECT_EQ(neighbours.record->messengerCleans.size(), c.messengers ? 1u : 0u);
        EXPECT_EQ(neighbours.record->dnsFlushes, 1);
        EXPECT_EQ(neighbours.record->sounds, 1);
        // The run leaves the scan's figures as they were.
        EXPECT_EQ(scanner->details(), details);
        EXPECT_EQ(scanner->cleanupWastedBytes(), offered);
        EXPECT_EQ(scanner->threatsCount(), 1);
    }
}

// The run closes only the applications the scan named, and only while they still do not
// answer: a quit request first, the force after the grace; a refused force is not counted.
TEST_F(SmartCareScannerTest, TheRunClosesOnlyNamedApplicationsThatStillHang)
{
    // Pids 201 to 206, each named after its fate in this test, all with start time 100.
    const std::vector<platform::RunningApplication> atScan{
        regularApp(201, "org.quits.Politely"), regularApp(202, "org.needs.Force"),
        regularApp(203, "org.refuses.Force"),  regularApp(204, "org.paused.Later"),
        regularApp(205, "org.pid.Reused"),     regularApp(206, "org.sixth.Hung")};
    for (const auto& app : atScan)
        neighbours.processes.push_back(processRow(app.pid));
    neighbours.applications->setApplications(atScan);
    QStringList hung;
    for (const auto& app : atScan)
        hung << *app.busName;
    neighbours.setHung(hung);
    make();
    scanToReady();
    ASSERT_EQ(scanner->hungAppsCount(), 5); // the sixth by memory is not probed

    // Between the scan and the run one is paused and one pid now belongs to a new start; two
    // ignore the quit request and one of those refuses the force too.
    std::vector<platform::RunningApplication> now = atScan;
    now[3].isStopped = true;
    // The same pid with another start time is another process, and closing it would hit a program
    // the scan never named.
    now[4].startTime = 999;
    // The scanner asks this same list object again, so the change reaches it although its services
    // were made before.
    neighbours.applications->setApplications(now);
    // With -1 the application stays in the list after the quit request, so the run has to go on to
    // the force.
    neighbours.applications->setLingering(202, -1);
    neighbours.applications->setLingering(203, -1);
    neighbours.applications->setRefusesForceTerminate({203});
    runToCompleted();

    // The paused one and the reused pid get no request at all, and neither does the sixth, which
    // the scan did not name.
    EXPECT_EQ(neighbours.applications->terminateRequests(), (QList<qint32>{201, 202, 203}));
    // 201 left after the quit request and needs no force; the other two were still there when the
    // grace ended.
    EXPECT_EQ(neighbours.applications->forceTerminateRequests(), (QList<qint32>{202, 203}));
    // 201 quit and 202 was forced; 203 withstood both and is not counted.
    EXPECT_EQ(scanner->state().closedApps, 2);
    // The grace is 5000 milliseconds. The scripted wait records it without spending it.
    EXPECT_TRUE(neighbours.record->waits.contains(5000));
    // The first five timeouts belong to the scan. The run asks again with 0.5 seconds, three
    // times, so 204 and 205 were ruled out before being probed.
    EXPECT_EQ(neighbours.record->probeTimeouts.mid(5), (QList<double>{0.5, 0.5, 0.5}));
}

TEST_F(SmartCareScannerTest, AnApplicationThatAnswersAgainIsLeftAlone)
{
    neighbours.processes = {processRow(301)};
    neighbours.applications->setApplications({regularApp(301, "org.slow.Start")});
    neighbours.setHung({"org.slow.Start"});
    make();
    scanToReady();
    ASSERT_EQ(scanner->hungAppsCount(), 1);
    // Works after make() because setHung() writes to the shared record, which the probe reads at
    // each call.
    neighbours.setHung({});
    runToCompleted();
    // The run probes again before it acts, and an application that now answers gets neither a quit
    // request nor the force.
    EXPECT_TRUE(neighbours.applications->terminateRequests().isEmpty());
    EXPECT_TRUE(neighbours.applications->forceTerminateRequests().isEmpty());
    EXPECT_EQ(scanner->state().closedApps, 0);
}

} // namespace
} // namespace zelvix::test
