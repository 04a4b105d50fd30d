/*
 * Implements the dashboard's clock with std::chrono::steady_clock and Qt timers, behind one shared
 * instance. Timer callbacks need a running event loop in the thread that starts them.
 */
#include "dashboard/DashboardClock.h"

#include <QTimer>

namespace zelvix {
namespace {

class QtRepeatingTimer final : public DashboardClock::RepeatingTimer
{
public:
    QtRepeatingTimer(std::chrono::milliseconds interval, std::function<void()> tick)
    {
        m_timer.setInterval(interval);
        // The timer is its own context object, so destroying this wrapper stops the ticks and
        // drops the callback.
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, std::move(tick));
        m_timer.start();
    }

private:
    QTimer m_timer;
};

class SystemDashboardClock final : public DashboardClock
{
public:
    TimePoint now() override { return std::chrono::steady_clock::now(); }

    std::unique_ptr<RepeatingTimer> startRepeating(std::chrono::milliseconds interval,
                                                   std::function<void()> tick) override
    {
        return std::make_unique<QtRepeatingTimer>(interval, std::move(tick));
    }

    void singleShot(std::chrono::milliseconds delay, QObject* context, std::function<void()> fire) override
    {
        // Passing the context lets Qt discard the call when that object is destroyed before the
        // delay ends.
        QTimer::singleShot(delay, context, std::move(fire));
    }
};

} // namespace

DashboardClock& DashboardClock::system()
{
    static SystemDashboardClock clock;
    return clock;
}

} // namespace zelvix
