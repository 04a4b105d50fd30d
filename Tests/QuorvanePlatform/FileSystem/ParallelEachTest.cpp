/*
 * Checks that ParallelEach::run handles each index once, reports progress on the caller's thread
 * and finishes even when the shared thread pool is full. The works only touch atomics, since they
 * may run side by side.
 */
#include "ParallelEach.h"

#include <QThread>
#include <QThreadPool>
#include <QtConcurrent>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

using namespace zelvix::platform;

namespace {

TEST(ParallelEachTest, DoesEveryIndexOnceAndReportsOnTheCallingThread)
{
    struct Case
    {
        std::size_t count;
        int threads;
    };
    // Covers no work at all, fewer works than threads, a single thread, and large counts.
    for (const Case& c : {Case{0, 0}, Case{1, 4}, Case{7, 1}, Case{1000, 3}, Case{20000, 0}}) {
        // Atomics can't be copied or moved, so they sit in a plain array, which make_unique starts
        // at zero.
        const auto done = std::make_unique<std::atomic<int>[]>(c.count);
        std::vector<std::size_t> reports;
        bool reportedElsewhere = false;
        QThread* const caller = QThread::currentThread();
        ParallelEach::run(
            c.count, [&](std::size_t i) { done[i].fetch_add(1); },
            [&](std::size_t finished) {
                // The flag and the list have no lock, because the reports are expected on this
                // thread only.
                reportedElsewhere |= QThread::currentThread() != caller;
                reports.push_back(finished);
            },
            c.threads);

        for (std::size_t i = 0; i < c.count; ++i)
            ASSERT_EQ(done[i].load(), 1) << c.count << " at " << i;
        // Even a count of 0 must bring a report, whose value is then 0.
        ASSERT_FALSE(reports.empty()) << c.count;
        EXPECT_EQ(reports.back(), c.count);
        EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end())) << c.count;
        EXPECT_FALSE(reportedElsewhere) << c.count;
    }
}

TEST(ParallelEachTest, FinishesFromATaskOfAFullSharedPool)
{
    // Every thread of the shared pool runs a work that itself spreads work out: none may
    // wait for a thread that never comes.
    const int tasks = QThreadPool::globalInstance()->maxThreadCount() + 2;
    std::atomic<std::size_t> total{0};
    QList<int> ids(tasks);
    QtConcurrent::blockingMap(
        ids, [&](int&) { ParallelEach::run(500, [&](std::size_t) { total.fetch_add(1); }); });
    // With a pool of 8 threads there are 10 tasks, so 5000 in all.
    EXPECT_EQ(total.load(), std::size_t(tasks) * 500);
}

} // namespace
