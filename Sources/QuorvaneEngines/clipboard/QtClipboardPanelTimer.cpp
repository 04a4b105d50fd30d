/*
 * Runs one pending action from a single-shot QTimer; start() replaces both the action and the
 * running countdown.
 */
#include "clipboard/QtClipboardPanelTimer.h"

#include <cmath>

namespace zelvix {

QtClipboardPanelTimer::QtClipboardPanelTimer()
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        // The action may start this timer again; run a copy.
        auto action = std::move(m_action);
        // A moved-from std::function has an unspecified value, so it is emptied explicitly.
        m_action = nullptr;
        if (action)
            action();
    });
}

void QtClipboardPanelTimer::start(double seconds, std::function<void()> action)
{
    m_action = std::move(action);
    // Seconds become whole milliseconds: 0.25 gives 250.
    m_timer.start(int(std::lround(seconds * 1000.0)));
}

void QtClipboardPanelTimer::cancel()
{
    m_timer.stop();
    m_action = nullptr;
}

} // namespace zelvix
