/*
 * Exercises the hand-over of results from pool threads to callbacks on a receiver object: once for
 * each job, not after the receiver is gone, and also when the work throws. Jobs are either held by
 * an atomic flag until the test sets it or kept so short that they end during the attaching.
 * Callbacks arrive while the test runs the event loop, and most checks keep it running a little
 * longer to catch a surplus call. The last test instead shows that painting gets on while
 * background work fills its pool.
 */
#include "shared/BackgroundWork.h"
#include "EventWait.h"

#include <QDeadlineTimer>
#include <QImage>
#include <QPainter>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace zelvix::test {
namespace {

using namespace std::chrono_literals;

// Work that ends at the very moment the main thread attaches its callback is where a
// continuation used to run twice; a few thousand short jobs meet that moment many times.
TEST(BackgroundWorkTest, EachCallbackRunsOnceEvenWhenTheWorkEndsWhileItIsAttached)
{
    QThreadPool pool;
    pool.setMaxThreadCount(8);
    QObject receiver;
    constexpr int jobs = 20000;
    // Plain ints are enough as long as the callbacks run on the thread of the receiver, which is
    // the test's own.
    std::vector<int> calls(jobs, 0);
    int withResult = 0;
    for (int i = 0; i < jobs; ++i) {
        // Jobs of a few microseconds each, so that many end during the attaching.
        auto future = BackgroundWork::runOn(pool, [i] {
            // The length runs from 0 to 6 microseconds: job 7 ends at once, job 13 spins for 6.
            QDeadlineTimer spin(std::chrono::microseconds(i % 7));
            while (!spin.hasExpired()) {
            }
            return i;
        });
        BackgroundWork::whenDone(future, &receiver, [&calls, &withResult, i](QFuture<int> finished) {
            ++calls[std::size_t(i)];
            // The count is looked at first, so that result() is asked only when there is one.
            if (finished.resultCount() == 1 && finished.result() == i)
                ++withResult;
        });
    }
    ASSERT_TRUE(waitUntil([&] { return withResult == jobs; }));
    // A callback that ran twice could arrive after the total was reached, so the loop runs on
    // before the counts of the single jobs are compared.
    spinFor(50ms);
    for (int i = 0; i < jobs; ++i)
        ASSERT_EQ(calls[std::size_t(i)], 1) << "job " << i;
}

TEST(BackgroundWorkTest, NoCallbackReachesAReceiverThatIsGoneAndFailuresStillArrive)
{
    QThreadPool pool;
    std::atomic<bool> release = false;
    auto gate = [&release] {
        while (!release)
            QThread::msleep(1);
    };
    // The receiver is destroyed at the end of the block below while its job still waits at the
    // gate, so that job ends with nobody left to tell.
    bool calledAfterDestruction = false;
    {
        QObject gone;
        BackgroundWork::whenDone(BackgroundWork::runOn(pool, gate), &gone,
                                 [&](QFuture<void>) { calledAfterDestruction = true; });
    }
    QObject receiver;
    bool failureSeen = false;
    // The exception is kept in the future and thrown again by waitForFinished() in the callback.
    // The lambda names its return type because a body that only throws would make it void.
    BackgroundWork::whenDone(BackgroundWork::runOn(pool, []() -> int { throw std::runtime_error("no"); }), &receiver,
                             [&](QFuture<int> finished) {
                                 try {
                                     finished.waitForFinished();
                                 } catch (const std::runtime_error&) {
                                     failureSeen = true;
                                 }
                             });
    release = true;
    // The held job reads the local flag, so it has to be done before the test leaves.
    pool.waitForDone();
    ASSERT_TRUE(waitUntil([&] { return failureSeen; }));
    spinFor(50ms);
    EXPECT_FALSE(calledAfterDestruction);
}

TEST(BackgroundWorkTest, AllDoneWaitsForTheSlowestAndKeepsTheOrder)
{
    QThreadPool pool;
    QObject receiver;
    std::atomic<bool> release = false;
    QList<QFuture<int>> futures;
    futures << BackgroundWork::runOn(pool, [&release] {
        while (!release)
            QThread::msleep(1);
        return 1;
    });
    // This job does not wait for the flag, so it can finish before the first one; the expected {1,
    // 2} is the order of the list, not of finishing.
    futures << BackgroundWork::runOn(pool, [] { return 2; });
    int calls = 0;
    QList<int> seen;
    BackgroundWork::whenAllDone(futures, &receiver, [&](const QList<QFuture<int>>& all) {
        ++calls;
        for (const auto& future : all)
            seen << future.result();
    });
    spinFor(100ms);
    EXPECT_EQ(calls, 0);
    release = true;
    ASSERT_TRUE(waitUntil([&] { return calls > 0; }));
    spinFor(50ms);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, (QList<int>{1, 2}));

    bool emptyCalled = false;
    // With no future to wait for, the callback still comes, with an empty list.
    BackgroundWork::whenAllDone(QList<QFuture<int>>(), &receiver,
                                [&](const QList<QFuture<int>>& all) { emptyCalled = all.isEmpty(); });
    EXPECT_TRUE(waitUntil([&] { return emptyCalled; }));
}

TEST(BackgroundWorkTest, APictureIsPaintedWhileEveryThreadOfTheWorkPoolIsBusy)
{
    // Qt's raster engine hands the pieces of a large translucent fill to its global pool and
    // waits for them; work in the background on that pool's one thread would hold the
    // painting until the work ends.
    QThreadPool& qtPool = *QThreadPool::globalInstance();
    // The global pool belongs to the whole process, so its size is kept and put back at the end
    // for the tests that follow.
    const int qtThreads = qtPool.maxThreadCount();
    platform::keepQtGlobalPoolForPainting();
    std::atomic<bool> release = false;
    QList<QFuture<void>> busy;
    // Takes the larger of the two pool sizes: with 8 and 6 threads it starts 8 jobs, enough to
    // fill whichever pool they run on.
    for (int i = 0; i < std::max(qtThreads, platform::workThreadPool().maxThreadCount()); ++i)
        busy << BackgroundWork::run([&release] {
            while (!release)
                QThread::msleep(1);
        });
    // Ends a failing run instead of leaving it waiting for ever.
    std::atomic<bool> painted = false;
    std::thread watchdog([&] {
        const QDeadlineTimer limit(20s);
        while (!painted && !limit.hasExpired())
            QThread::msleep(5);
        release = true;
    });

    QImage picture(400, 400, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.fillRect(picture.rect(), QColor(20, 40, 60, 128));
    painter.end();
    // Has to be read before painted is set, since the watchdog sets release as soon as it sees
    // painted. Still false here means the fill ended while the jobs were held.
    const bool paintedWhileBusy = !release;
    painted = true;
    watchdog.join();
    // The jobs refer to the local flag, so they must end before it goes.
    for (QFuture<void>& work : busy)
        work.waitForFinished();
    qtPool.setMaxThreadCount(qtThreads);

    EXPECT_TRUE(paintedWhileBusy);
    // The centre and a corner have the same colour, so the fill reached both.
    EXPECT_EQ(picture.pixelColor(200, 200), picture.pixelColor(0, 399));
}

} // namespace
} // namespace zelvix::test
