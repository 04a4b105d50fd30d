#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>

namespace zelvix {

/// Lets a deletion's progress through at most once every 0.1 s, plus its last step: the
/// first call of a run always passes. One per deletion run; thread-safe.
class DeleteProgressThrottle
{
public:
    using Clock = std::chrono::steady_clock;

    explicit DeleteProgressThrottle(std::function<Clock::time_point()> now = &Clock::now);

    /// Whether this step is published; a published step restarts the interval.
    bool shouldPublish(bool isLast);

private:
    std::function<Clock::time_point()> m_now;
    std::mutex m_lock;
    std::optional<Clock::time_point> m_lastPublish;
};

} // namespace zelvix
