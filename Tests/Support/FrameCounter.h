#pragma once

#include "EventWait.h"

#include <QElapsedTimer>
#include <QObject>
#include <QQuickWindow>

#include <chrono>

namespace zelvix::test {

/// Counts the frames a window presents and how long it has presented none.
class FrameCounter
{
public:
    explicit FrameCounter(QQuickWindow* window)
    {
        m_quiet.start();
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [this] {
            ++m_frames;
            m_quiet.restart();
        });
    }
    int frames() const { return m_frames; }
    /// Runs the event loop until no frame came for `quiet`; false when frames still come
    /// after `limit`. The basic render loop draws on this thread, so a window that keeps
    /// asking for frames never leaves a gap, however slow each frame is.
    bool waitUntilQuietFor(std::chrono::milliseconds quiet, std::chrono::milliseconds limit)
    {
        return waitUntil([&] { return m_quiet.elapsed() >= quiet.count(); }, limit);
    }

private:
    int m_frames = 0;
    QElapsedTimer m_quiet;
};

} // namespace zelvix::test
