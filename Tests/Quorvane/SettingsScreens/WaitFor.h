#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

namespace zelvix::test {

/// Runs the event loop until `condition` holds or `milliseconds` pass; answers the condition.
template <typename Condition> bool waitFor(Condition condition, int milliseconds = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

} // namespace zelvix::test
