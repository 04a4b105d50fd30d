/*
 * Supplies the process-wide clock from std::chrono's steady clock, so wall-clock changes do not
 * disturb intervals; it is built on first use.
 */
#include "monitoring/MonitorClock.h"

#include <thread>

namespace zelvix {

namespace {

class SteadyMonitorClock final : public MonitorClock
{
public:
    TimePoint now() override { return std::chrono::steady_clock::now(); }
    void sleep(std::chrono::nanoseconds duration) override { std::this_thread::sleep_for(duration); }
};

} // namespace

MonitorClock& MonitorClock::system()
{
    static SteadyMonitorClock clock;
    return clock;
}

} // namespace zelvix
