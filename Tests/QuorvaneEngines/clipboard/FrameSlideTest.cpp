/*
 * Checks the frames of a FrameSlide, first through the pure frameAt calculation and then by
 * running real slides. A running slide moves on only while events are processed, so those tests
 * pump the event loop until it stops, with a five second limit so that a stuck slide fails instead
 * of hanging.
 */
#include "clipboard/FrameSlide.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace zelvix;

namespace {

TEST(FrameSlideTest, FramesFollowTheCurveFromStartToEnd)
{
    const QRect from(340, 762, 760, 138);
    const QRect to(340, 624, 760, 138);
    const QEasingCurve linear(QEasingCurve::Linear);
    EXPECT_EQ(FrameSlide::frameAt(from, to, linear, 0.0), from);
    // Half of the 138 px way is 69, and 762 - 69 = 693.
    EXPECT_EQ(FrameSlide::frameAt(from, to, linear, 0.5), QRect(340, 693, 760, 138));
    EXPECT_EQ(FrameSlide::frameAt(from, to, linear, 1.0), to);
    // Progress beyond 1 is held at the end.
    EXPECT_EQ(FrameSlide::frameAt(from, to, linear, 7.0), to);

    // The opening curve has covered most of the way by half time; the closing one starts slowly.
    const int opening = FrameSlide::frameAt(from, to, FrameSlide::cubicBezier({0.22, 1.0}, {0.36, 1.0}), 0.5).y();
    const int closing = FrameSlide::frameAt(from, to, FrameSlide::cubicBezier({0.4, 0.0}, {0.6, 1.0}), 0.1).y();
    // 693 is the linear midpoint; the opening curve must be over 40 px further. At a tenth, a
    // linear slide would have moved 13.8 px, the closing one less than 5.
    EXPECT_LT(opening, 693 - 40);
    EXPECT_GT(closing, 762 - 5);
}

TEST(FrameSlideTest, EndsExactlyOnTheTargetAndCallsDoneOnce)
{
    FrameSlide slide;
    QList<QRect> frames;
    QObject::connect(&slide, &FrameSlide::frameChanged,
                     [&frames](const QRect& frame) { frames.append(frame); });
    QList<qreal> progress;
    QObject::connect(&slide, &FrameSlide::progressed, [&progress](qreal eased) { progress.append(eased); });
    int done = 0;
    // The first frame is emitted inside start, so the handlers must be connected before it.
    slide.start(QRect(0, 100, 10, 10), QRect(0, 0, 10, 10), 60, QEasingCurve(QEasingCurve::Linear),
                [&done] { ++done; });
    EXPECT_TRUE(slide.isRunning());
    ASSERT_FALSE(frames.isEmpty());
    EXPECT_EQ(frames.first(), QRect(0, 100, 10, 10));

    QElapsedTimer waited;
    waited.start();
    while (slide.isRunning() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(frames.last(), QRect(0, 0, 10, 10));
    // The progress goes with every frame, from exactly 0 to exactly 1.
    EXPECT_EQ(progress.size(), frames.size());
    EXPECT_EQ(progress.first(), 0.0);
    EXPECT_EQ(progress.last(), 1.0);
}

TEST(FrameSlideTest, ANewSlideOrAStopDropsThePendingDone)
{
    FrameSlide slide;
    int first = 0;
    slide.start(QRect(), QRect(0, 0, 5, 5), 20, QEasingCurve(), [&first] { ++first; });
    // Stopping discards the callback without calling it.
    slide.stop();
    int second = 0;
    slide.start(QRect(), QRect(0, 0, 5, 5), 20, QEasingCurve(), [&second] { ++second; });
    // Replaces the running slide and its callback. Waiting until this one ends gives a wrongly
    // kept callback the time to fire.
    slide.start(QRect(), QRect(0, 0, 9, 9), 20, QEasingCurve());
    QElapsedTimer waited;
    waited.start();
    while (slide.isRunning() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
}

} // namespace
