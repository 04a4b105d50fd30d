#include "EventWait.h"
#include "PointerMotion.h"

#include <QMouseEvent>
#include <QObject>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <chrono>

using namespace zelvix;

// The pointer moving over a window says it moves, until it has rested a while; an event handed
// to anything but a window (an item the window passes the motion on to) is not counted again.
TEST(PointerMotionTest, MovesWhileThePointerMovesAndRestsAfter)
{
    using namespace std::chrono_literals;
    QWindow window;
    window.resize(200, 100);
    window.show();
    PointerMotion motion;
    EXPECT_FALSE(motion.moving());
    QSignalSpy changes(&motion, &PointerMotion::movingChanged);

    QObject item;
    QMouseEvent handedOn(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
    QCoreApplication::sendEvent(&item, &handedOn);
    EXPECT_FALSE(motion.moving());

    QTest::mouseMove(&window, QPoint(50, 50));
    EXPECT_TRUE(motion.moving());
    QTest::mouseMove(&window, QPoint(60, 50));
    EXPECT_TRUE(motion.moving());
    EXPECT_TRUE(test::waitUntil([&] { return !motion.moving(); }, 60s));
    EXPECT_EQ(changes.count(), 2);
}
