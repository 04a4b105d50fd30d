/*
 * Checks how ScanJob decides which results and progress reports of overlapping, cancelled or
 * failed scans reach a screen. A scan calls begin() for its progress callback, works on a pool
 * thread and is attached with deliver(); the result then comes through the main thread's event
 * loop. Gates hold the workers, so a test chooses the order in which scans finish. The waiting
 * helpers run the loop until a delivery or report has had its turn, even when it is dropped, so a
 * test can check that nothing arrived without guessing a delay.
 */
#include "shared/BackgroundWork.h"
#include "EventWait.h"
#include "shared/ScanJob.h"
#include "WorkerGate.h"

#include <QFutureWatcher>
#include <QMetaObject>
#include <QObject>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace zelvix;
using namespace zelvix::test;

namespace {

using Found = std::vector<QString>;

/// A screen model's stand-in: the job, what reached it and how often progress changed.
class Screen : public QObject
{
public:
    explicit Screen(ScanJob::Overlap overlap = ScanJob::Overlap::latestStartDecides)
        : job(this, [this] { ++progressSignals; }, overlap)
    {
    }
    ScanJob job;
    // Results in the order they were shown, so a wrong order or a second delivery is seen as well.
    std::vector<Found> delivered;
    int progressSignals = 0;
};

/// One scan on the shared thread pool: it reports through `progress` what the test hands it
/// and finds `found` once its gate opens.
struct RunningScan
{
    // The worker holds its own share of the gate, so the gate outlives this struct if the worker
    // is still waiting there.
    std::shared_ptr<WorkerGate> gate = std::make_shared<WorkerGate>();
    QFuture<Found> future;

    // The scan begins in the constructor, so the order in which a test declares its scans is their
    // starting order.
    RunningScan(Screen& screen, Found found, std::function<void(const std::function<void(double)>&)> report = {})
    {
        auto progress = screen.job.begin();
        // The worker reports before it waits. A gate that has a waiter therefore means the report
        // function has returned.
        future = BackgroundWork::run([gate = gate, found, progress, report] {
            if (report)
                report(progress);
            gate->wait();
            return found;
        });
        // The callback refers to the screen without keeping it alive, so it relies on the job
        // dropping the delivery once the screen is gone.
        screen.job.deliver(future, [&screen](Found result) { screen.delivered.push_back(std::move(result)); });
    }
};

/// Runs the event loop until the deliveries of `future` registered so far have been handed
/// out (a watcher set afterwards is told after them), dropped or not.
void waitForDelivery(const QFuture<Found>& future)
{
    bool seen = false;
    QObject context;
    BackgroundWork::whenDone(future, &context, [&seen](QFuture<Found>) { seen = true; });
    ASSERT_TRUE(waitUntil([&] { return seen; }));
}

/// Hands `fraction` to `progress` from a thread of its own and waits until it has reached
/// (or been refused on) the main thread.
void reportFromWorker(const std::function<void(double)>& progress, double fraction)
{
    // Joined at once, so the call has returned before the marker below is queued.
    std::thread([&] { progress(fraction); }).join();
    bool marker = false;
    // Posted events are handled in order, so the marker comes after whatever the report queued for
    // the main thread. A report that was refused is then known to have been refused, not just
    // late.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&marker] { marker = true; }, Qt::QueuedConnection);
    ASSERT_TRUE(waitUntil([&] { return marker; }));
}

struct OverlapCase
{
    // Becomes part of the gtest name, which takes no spaces or punctuation.
    const char* name;
    ScanJob::Overlap overlap;
    bool earlierFinishesFirst;
    std::vector<Found> delivered;
    // Whether the job still counts as running when one of the two scans has finished and the other
    // is held.
    bool runningAfterFirstFinish;
};

class ScanJobOverlapTest : public ::testing::TestWithParam<OverlapCase>
{
};

TEST_P(ScanJobOverlapTest, ShowsTheResultsItsRuleAllows)
{
    const OverlapCase& c = GetParam();
    Screen screen(c.overlap);
    RunningScan earlier(screen, {"old"});
    RunningScan later(screen, {"new"});
    // Each begin() raises the number by one: "old" is scan 1 and "new" is scan 2.
    EXPECT_EQ(screen.job.generation(), 2u);

    RunningScan& first = c.earlierFinishesFirst ? earlier : later;
    RunningScan& second = c.earlierFinishesFirst ? later : earlier;
    first.gate->open();
    waitForDelivery(first.future);
    EXPECT_EQ(screen.job.isRunning(), c.runningAfterFirstFinish);
    second.gate->open();
    waitForDelivery(second.future);

    EXPECT_EQ(screen.delivered, c.delivered);
    EXPECT_FALSE(screen.job.isRunning());
}

using O = ScanJob::Overlap;
// When the latest start decides, "old" is dropped whether it ends first or last, and the job runs
// until "new" is in. When the last finish decides, both are shown in the order they end, and the
// first finish already stops the running state.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScanJobOverlapTest,
    ::testing::Values(
        OverlapCase{"LatestStartEarlierFirst", O::latestStartDecides, true, {{"new"}}, true},
        OverlapCase{"LatestStartLaterFirst", O::latestStartDecides, false, {{"new"}}, false},
        OverlapCase{"LastFinishEarlierFirst", O::lastFinishDecides, true, {{"old"}, {"new"}}, false},
        OverlapCase{"LastFinishLaterFirst", O::lastFinishDecides, false, {{"new"}, {"old"}}, false}),
    [](const ::testing::TestParamInfo<OverlapCase>& info) { return std::string(info.param.name); });

TEST(ScanJobTest, ACancelDuringTheScanDropsItsLaterProgressAndResult)
{
    for (const O overlap : {O::latestStartDecides, O::lastFinishDecides}) {
        Screen screen(overlap);
        std::function<void(double)> progress;
        // The callback is stored on the worker's thread, so the test may read it only after the
        // gate has a waiter.
        RunningScan scan(screen, {"cancelled"}, [&](const std::function<void(double)>& p) { progress = p; });
        // The worker hands over its callback, then waits at its own gate.
        ASSERT_TRUE(waitUntil([&] { return scan.gate->hasWaiter(); }));
        reportFromWorker(progress, 0.3);
        EXPECT_EQ(screen.job.progress(), 0.3);

        // The running state ends at once although the worker is still held; the cancel does not
        // wait for it.
        screen.job.cancel();
        EXPECT_FALSE(screen.job.isRunning());
        reportFromWorker(progress, 0.8);
        scan.gate->open();
        waitForDelivery(scan.future);
        // Cancelling leaves the progress where it stood: 0.3 is neither reset nor replaced by the
        // late 0.8.
        EXPECT_EQ(screen.job.progress(), 0.3);
        EXPECT_TRUE(screen.delivered.empty());

        // The next scan starts from nothing and is shown.
        RunningScan next(screen, {"next"});
        EXPECT_TRUE(screen.job.isRunning());
        EXPECT_EQ(screen.job.progress(), 0.0);
        next.gate->open();
        waitForDelivery(next.future);
        EXPECT_EQ(screen.delivered, std::vector<Found>{{"next"}});
    }
}

struct ProgressCase
{
    const char* name;
    std::vector<double> reported;
    // The progress left after the last report; progressChanges counts how often the screen was
    // told of a change on the way.
    double shown;
    int progressChanges;
};

class ScanJobProgressTest : public ::testing::TestWithParam<ProgressCase>
{
};

TEST_P(ScanJobProgressTest, OnlyMovesForward)
{
    const ProgressCase& c = GetParam();
    Screen screen;
    // No work is started; the callback alone is under test, so the reports come in exactly the
    // listed order.
    const auto progress = screen.job.begin();
    for (const double fraction : c.reported)
        reportFromWorker(progress, fraction);
    EXPECT_EQ(screen.job.progress(), c.shown);
    EXPECT_EQ(screen.progressSignals, c.progressChanges);
}

// For 0.2, 0.6, 0.4 the first two move the value and the third is refused, giving 0.6 after 2
// changes. 1.5 is cut to 1.0 and counts once, and 0.0 equals the starting value, so nobody is
// told.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScanJobProgressTest,
    ::testing::Values(ProgressCase{"Rising", {0.2, 0.5, 1.0}, 1.0, 3},
                      ProgressCase{"ABackStepIsIgnored", {0.2, 0.6, 0.4}, 0.6, 2},
                      ProgressCase{"ARepeatIsNoChange", {0.5, 0.5}, 0.5, 1},
                      ProgressCase{"BeyondTheEndStopsAtOne", {1.5}, 1.0, 1},
                      ProgressCase{"ZeroIsTheStart", {0.0}, 0.0, 0}),
    [](const ::testing::TestParamInfo<ProgressCase>& info) { return std::string(info.param.name); });

TEST(ScanJobTest, ARescanStartsAtZeroAndIgnoresTheEarlierScansProgress)
{
    // Under this rule the earlier scan's result would still be shown, yet its progress no longer
    // counts once a new scan has begun.
    Screen screen(O::lastFinishDecides);
    std::function<void(double)> earlierProgress;
    RunningScan earlier(screen, {"old"}, [&](const std::function<void(double)>& p) { earlierProgress = p; });
    ASSERT_TRUE(waitUntil([&] { return earlier.gate->hasWaiter(); }));
    reportFromWorker(earlierProgress, 0.9);
    EXPECT_EQ(screen.job.progress(), 0.9);

    const int before = screen.progressSignals;
    RunningScan later(screen, {"new"});
    EXPECT_EQ(screen.job.progress(), 0.0);
    // Going back from 0.9 to 0 is a change the screen has to hear about, and it is told once.
    EXPECT_EQ(screen.progressSignals, before + 1);
    // 0.95 is higher than the current 0, so the rule against steps back would let it through; it
    // is refused because it belongs to the earlier scan.
    reportFromWorker(earlierProgress, 0.95);
    EXPECT_EQ(screen.job.progress(), 0.0);
    // Both workers are let go and waited for, so neither is left at its gate when the test ends.
    earlier.gate->open();
    later.gate->open();
    waitForDelivery(earlier.future);
    waitForDelivery(later.future);
}

TEST(ScanJobTest, AHeldJobRunsUntilTheRescanArrives)
{
    Screen screen;
    // Holding marks the job as running without starting a scan, so the generation stays 0. The
    // rescan's begin() takes over from there, and its delivery ends the running state.
    screen.job.holdForRescan(); // a removal runs
    EXPECT_TRUE(screen.job.isRunning());
    EXPECT_EQ(screen.job.generation(), 0u);
    RunningScan rescan(screen, {"after"});
    EXPECT_TRUE(screen.job.isRunning());
    rescan.gate->open();
    waitForDelivery(rescan.future);
    EXPECT_FALSE(screen.job.isRunning());
    EXPECT_EQ(screen.delivered, std::vector<Found>{{"after"}});
}

TEST(ScanJobTest, AFailedScanShowsAsNothingFound)
{
    Screen screen;
    // Started by hand because this worker throws and needs no gate. Nothing reports progress, so
    // the callback is not kept.
    screen.job.begin();
    auto future = BackgroundWork::run([]() -> Found { throw std::runtime_error("runner broke"); });
    screen.job.deliver(future, [&screen](Found result) { screen.delivered.push_back(std::move(result)); });
    waitForDelivery(future);
    // One delivery of an empty list, not no delivery at all: the screen gets an answer and the job
    // stops running.
    EXPECT_EQ(screen.delivered, std::vector<Found>{Found{}});
    EXPECT_FALSE(screen.job.isRunning());
}

TEST(ScanJobTest, AGoneScreenGetsNothing)
{
    // On the heap, so that it can be destroyed while its scan is still held at the gate.
    auto screen = std::make_unique<Screen>();
    RunningScan scan(*screen, {"late"});
    screen.reset();
    scan.gate->open();
    waitForDelivery(scan.future); // the delivery finds no screen
}

} // namespace
