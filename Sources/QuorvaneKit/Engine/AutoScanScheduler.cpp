#include "AutoScanScheduler.h"

#include "GuardPreferences.h"

#include <QTimer>

#include <algorithm>
#include <cmath>

namespace zelvix {

AutoScanScheduler& AutoScanScheduler::shared()
{
    static AutoScanScheduler* instance = new AutoScanScheduler(GuardPreferences::shared());
    return *instance;
}

AutoScanScheduler::AutoScanScheduler(GuardPreferences& preferences, QObject* parent)
    : QObject(parent), m_preferences(preferences)
{
}

AutoScanScheduler::~AutoScanScheduler() = default;

void AutoScanScheduler::start()
{
    // Idle first, so a disabled frequency leaves nothing running.
    stop();
    const std::optional<double> seconds =
        AutoScanFrequencies::intervalSeconds(m_preferences.autoScanFrequency());
    if (!seconds)
        return;

    // The weekly 604,800,000 ms still fits the timer's int.
    const double ms = std::clamp(std::round(*seconds * 1000.0 * m_intervalScale), 1.0, 2147483647.0);
    auto timer = std::make_unique<QTimer>();
    // A coarse timer may drift by 5 %, minutes on an hourly scan; the schedule has no slack.
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(int(ms));
    connect(timer.get(), &QTimer::timeout, this, &AutoScanScheduler::tick);
    timer->start();
    m_timer = std::move(timer);
}

void AutoScanScheduler::stop()
{
    m_timer.reset();
}

std::optional<QDateTime> AutoScanScheduler::nextScanDate() const
{
    if (!m_timer)
        return std::nullopt;
    return QDateTime::currentDateTime().addMSecs(std::max(0, m_timer->remainingTime()));
}

void AutoScanScheduler::tick()
{
    if (onScheduledScanTrigger)
        onScheduledScanTrigger();
}

} // namespace zelvix
