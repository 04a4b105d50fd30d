// The scan job the scan screens compose: which overlapping scans count, cancelling, failures.

#include "DuplicateTestSupport.h"
#include "EventWait.h"
#include "ScanJob.h"

#include <QCoreApplication>
#include <QObject>

#include <gtest/gtest.h>

using namespace zelvix;
using namespace zelvix::test;

namespace {

// Runs a job against a scripted runner, so each test chooses when and in what order overlapping
// scans finish. Results are collected in the order the job delivers them.
class ScanJobTest : public ::testing::Test
{
protected:
    // Starts a scan whose work reports `fraction` and then finds `found`.
    void start(int found, double fraction)
    {
        job.run(
            [this, found, fraction](std::function<void(double)> progress) {
                return scans([found, fraction, progress] {
                    progress(fraction);
                    return found;
                });
            },
            [this](int result) { results.push_back(result); });
    }
    // Delivers what finished work posted to the main thread.
    static void deliver()
    {
        // Handling one event can post another, so several passes are made. Tests use this where
        // nothing should arrive and there is no condition to wait for.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // Declared before the job, which receives its address, so it is destroyed after the job.
    QObject owner;
    int progressChanges = 0;
    ScanJob job{&owner, ScanJob::Overlap::newestOnly, [this] { ++progressChanges; }};
    ScriptedRunner<int> scans;
    std::vector<int> results;
};

} // namespace

TEST_F(ScanJobTest, AScanReportsItsProgressThenItsResult)
{
    EXPECT_FALSE(job.isScanning());
    start(7, 0.5);
    EXPECT_TRUE(job.isScanning());
    EXPECT_FALSE(job.hasScanned());
    scans.finish();
    ASSERT_TRUE(waitUntil([&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector<int>{7});
    EXPECT_FALSE(job.isScanning());
    EXPECT_TRUE(job.hasScanned());
    EXPECT_EQ(job.progress(), 0.5);
    // One report gives one notification. The progress also stays at the reported 0.5 after the
    // scan ends instead of jumping to 1.
    EXPECT_EQ(progressChanges, 1);
}

TEST_F(ScanJobTest, AnEarlierScanFinishingLastIsDropped)
{
    start(1, 0.9);
    start(2, 0.3);
    // Scans are numbered from 0 in starting order, so this finishes the second one first. The
    // first then ends late, and both its result 1 and its progress 0.9 are ignored.
    scans.finish(1);
    ASSERT_TRUE(waitUntil([&] { return !results.empty(); }));
    scans.finish(0);
    deliver();
    EXPECT_EQ(results, std::vector<int>{2});
    EXPECT_EQ(job.progress(), 0.3);
    EXPECT_TRUE(job.hasScanned());
}

TEST_F(ScanJobTest, WhenTheLastToFinishDecidesEveryResultLands)
{
    ScanJob lastToFinish(&owner, ScanJob::Overlap::lastToFinish, [] {});
    const auto begin = [&](int found) {
        lastToFinish.run([&, found](std::function<void(double)>) { return scans([found] { return found; }); },
                         [this](int result) { results.push_back(result); });
    };
    begin(1);
    begin(2);
    scans.finish(1);
    ASSERT_TRUE(waitUntil([&] { return results.size() == 1; }));
    scans.finish(0);
    ASSERT_TRUE(waitUntil([&] { return results.size() == 2; }));
    // Results land in finishing order, not starting order.
    EXPECT_EQ(results, (std::vector<int>{2, 1}));
    // A cancel still drops what was running.
    begin(3);
    lastToFinish.cancel();
    scans.finish();
    deliver();
    EXPECT_EQ(results.size(), 2u);
}

TEST_F(ScanJobTest, ACancelledScanLeavesNoResultAndNoProgress)
{
    start(5, 0.8);
    job.cancel();
    EXPECT_FALSE(job.isScanning());
    scans.finish();
    deliver();
    EXPECT_TRUE(results.empty());
    EXPECT_FALSE(job.hasScanned());
    // The 0.8 reported by the cancelled scan must not show up either.
    EXPECT_EQ(job.progress(), 0.0);
}

TEST_F(ScanJobTest, AFailedScanFindsNothing)
{
    job.run(
        [](std::function<void(double)>) {
            // The future is already finished and holds an exception when the job receives it. The
            // job turns that into a default-constructed result, 0 for int, and still counts the
            // scan as done.
            QPromise<int> promise;
            promise.start();
            promise.setException(std::make_exception_ptr(std::runtime_error("broken runner")));
            promise.finish();
            return promise.future();
        },
        [this](int result) { results.push_back(result); });
    ASSERT_TRUE(waitUntil([&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector<int>{0});
    EXPECT_TRUE(job.hasScanned());
}
