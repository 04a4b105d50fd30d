/*
 * Time stands still until a test calls advance, which runs the callbacks that fall due before it
 * returns. Repeating timers sit in a map keyed by the handle given to the caller, delayed calls in
 * a vector. The current time is set to each callback's due time before it runs, so whatever it
 * schedules counts from there. Destroying a handle erases its map entry through a raw pointer, so
 * handles must go before the clock.
 */
#pragma once

#include "dashboard/DashboardClock.h"

#include <QPointer>

#include <algorithm>
#include <map>
#include <vector>

namespace zelvix::test {

/// A clock moved by hand: `advance` fires the timers that fall due, in time order.
class FakeDashboardClock final : public DashboardClock
{
public:
    TimePoint now() override { return m_now; }

    std::unique_ptr<RepeatingTimer> startRepeating(std::chrono::milliseconds interval,
                                                   std::function<void()> tick) override
    {
        auto timer = std::make_unique<Timer>(this);
        m_repeating[timer.get()] = {m_now + interval, interval, std::move(tick)};
        return timer;
    }

    void singleShot(std::chrono::milliseconds delay, QObject* context, std::function<void()> fire) override
    {
        m_singles.push_back({m_now + delay, QPointer<QObject>(context), std::move(fire)});
    }

    void advance(std::chrono::milliseconds by)
    {
        const TimePoint end = m_now + by;
        // The search starts afresh after each callback, which may add or remove entries. With a
        // 100 ms timer, advancing 300 ms ticks at 100, 200 and 300.
        while (true) {
            // The earliest due entry: a delayed call, else a repeating timer.
            auto single = m_singles.end();
            for (auto it = m_singles.begin(); it != m_singles.end(); ++it) {
                if (it->due <= end && (single == m_singles.end() || it->due < single->due))
                    single = it;
            }
            Repeating* repeating = nullptr;
            for (auto& [timer, entry] : m_repeating) {
                if (entry.due <= end && (!repeating || entry.due < repeating->due))
                    repeating = &entry;
            }
            // On a tie the delayed call goes first.
            if (single != m_singles.end() && (!repeating || single->due <= repeating->due)) {
                m_now = single->due;
                // Moved out and erased before it fires, because fire may call singleShot and
                // invalidate the iterator.
                Single entry = std::move(*single);
                m_singles.erase(single);
                if (entry.context)
                    entry.fire();
            } else if (repeating) {
                m_now = repeating->due;
                // Rescheduled first and called through a copy, since the tick may destroy its own
                // timer and this entry with it. The interval must be above zero or the loop would
                // not end.
                repeating->due += repeating->interval;
                auto tick = repeating->tick;
                tick();
            } else {
                break;
            }
        }
        m_now = end;
    }

    int repeatingTimers() const { return int(m_repeating.size()); }
    std::vector<std::chrono::milliseconds> intervals() const
    {
        std::vector<std::chrono::milliseconds> list;
        for (const auto& [timer, entry] : m_repeating)
            list.push_back(entry.interval);
        std::sort(list.begin(), list.end());
        return list;
    }

private:
    struct Timer final : RepeatingTimer
    {
        explicit Timer(FakeDashboardClock* clock) : clock(clock) {}
        ~Timer() override { clock->m_repeating.erase(this); }
        FakeDashboardClock* clock;
    };
    struct Repeating
    {
        TimePoint due;
        std::chrono::milliseconds interval;
        std::function<void()> tick;
    };
    struct Single
    {
        TimePoint due;
        QPointer<QObject> context;
        std::function<void()> fire;
    };

    TimePoint m_now{std::chrono::hours(1000)};
    std::map<RepeatingTimer*, Repeating> m_repeating;
    std::vector<Single> m_singles;
};

} // namespace zelvix::test
