#include "ParallelEach.h"

#include <QThread>
#include <QThreadPool>
#include <QtConcurrent>

#include <gtest/gtest.h>

#include <algorithm>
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
    for (const Case& c : {Case{0, 0}, Case{1, 4}, Case{7, 1}, Case{1000, 3}, Case{20000, 0}}) {
        const auto done = std::make_unique<std::atomic<int>[]>(c.count);
        std::vector<std::size_t> reports;
        bool reportedElsewhere = false;
        QThread* const caller = QThread::currentThread();
        ParallelEach::run(
            c.count, [&](std::size_t i) { done[i].fetch_add(1); },
            [&](std::size_t finished) {
                reportedElsewhere |= QThread::currentThread() != caller;
                reports.push_back(finished);
            },
            c.threads);

        for (std::size_t i = 0; i < c.count; ++i)
            ASSERT_EQ(done[i].load(), 1) << c.count << " at " << i;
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
    EXPECT_EQ(total.load(), std::size_t(tasks) * 500);
}

TEST(ParallelEachTest, NestedRunsFinishWhileEveryHelperWorks)
{
    // Each index of the outer run starts a run of its own while the outer run holds every
    // helper thread: the inner runs' callers must do their work themselves.
    const int threads = QThread::idealThreadCount() + 2;
    std::atomic<std::size_t> total{0};
    ParallelEach::run(
        std::size_t(threads) * 4,
        [&](std::size_t) { ParallelEach::run(300, [&](std::size_t) { total.fetch_add(1); }, {}, threads); }, {},
        threads);
    EXPECT_EQ(total.load(), std::size_t(threads) * 4 * 300);
}

TEST(ParallelEachTest, ACallingThreadOnlyScopeKeepsEveryIndexOnTheCaller)
{
    // Asked for many threads, inside the scope (and inside an inner one, and after the inner
    // one ends) the work never leaves the thread that runs it.
    QThread* const caller = QThread::currentThread();
    const auto runsElsewhere = [caller] {
        std::atomic<int> elsewhere{0};
        std::atomic<std::size_t> total{0};
        ParallelEach::run(
            5000,
            [&](std::size_t) {
                total.fetch_add(1);
                if (QThread::currentThread() != caller)
                    elsewhere.fetch_add(1);
            },
            {}, 8);
        EXPECT_EQ(total.load(), 5000u);
        return elsewhere.load();
    };
    const ParallelEach::CallingThreadOnly outer;
    EXPECT_EQ(runsElsewhere(), 0);
    {
        const ParallelEach::CallingThreadOnly inner;
        EXPECT_EQ(runsElsewhere(), 0);
    }
    EXPECT_EQ(runsElsewhere(), 0);
}

TEST(ParallelEachTest, ThreadsForShortWork)
{
    const int cores = std::max(1, QThread::idealThreadCount());
    struct Case
    {
        std::size_t count;
        std::size_t perThread;
        int threads;
    };
    for (const Case& c : {Case{0, 20, 1}, Case{19, 20, 1}, Case{40, 20, std::min(2, cores)},
                          Case{100'000, 20, cores}, Case{5, 0, std::min(5, cores)}})
        EXPECT_EQ(ParallelEach::threadsFor(c.count, c.perThread), c.threads) << c.count << "/" << c.perThread;
}

} // namespace
