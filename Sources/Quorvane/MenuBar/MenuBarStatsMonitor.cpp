/*
 * Produces the short menu bar text with memory use and processor load in percent. A timer calls
 * refresh, which samples on a pool thread and returns to the main thread, where publish composes
 * and sets the label. A generation number travels with each sample, and stopping or suspending
 * raises it, so results from before that moment are dropped. Suspending remembers whether the
 * timer ran, and waking starts it again if so.
 */
#include "MenuBarStatsMonitor.h"

#include "MainThread.h"
#include "menubar/SystemStatsStatusSampler.h"
#include "WorkThreadPool.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQmlEngine>

#include <cmath>

namespace zelvix {
namespace {

// Whole percent, truncated toward zero (63.97 gives 63, 99.9 gives 99).
std::optional<long long> truncatedPercent(double fraction)
{
    // Binary fractions can fall just below a whole percent: 0.29 times 100 is slightly under 29
    // and gives 28.
    const double percent = std::trunc(fraction * 100.0);
    // NaN and infinity must be caught here, because converting them to an integer is undefined.
    if (!std::isfinite(percent))
        return std::nullopt;
    return static_cast<long long>(percent);
}

} // namespace

MenuBarStatsMonitor& MenuBarStatsMonitor::shared()
{
    static auto* instance = new MenuBarStatsMonitor(QCoreApplication::instance());
    return *instance;
}

MenuBarStatsMonitor* MenuBarStatsMonitor::create(QQmlEngine*, QJSEngine*)
{
    MenuBarStatsMonitor* object = &shared();
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    return object;
}

MenuBarStatsMonitor::MenuBarStatsMonitor(QObject* parent)
    : MenuBarStatsMonitor(std::make_shared<SystemStatsStatusSampler>(), kDefaultPollInterval, parent)
{
}

MenuBarStatsMonitor::MenuBarStatsMonitor(std::shared_ptr<StatusSampler> sampler,
                                         std::chrono::milliseconds pollInterval, QObject* parent)
    : QObject(parent), m_sampler(std::move(sampler)), m_pollInterval(pollInterval)
{
}

void MenuBarStatsMonitor::start()
{
    if (m_timer || m_isSuspended)
        return;
    // Samples at once, so the label need not wait for the first poll interval.
    refresh();
    m_timer = new QTimer(this);
    m_timer->setInterval(m_pollInterval);
    connect(m_timer, &QTimer::timeout, this, &MenuBarStatsMonitor::refresh);
    m_timer->start();
}

void MenuBarStatsMonitor::stop()
{
    // Without this, a sample still on its way could bring the label back after it is cleared
    // below.
    ++m_generation;
    delete m_timer;
    m_timer = nullptr;
    setLabel(std::nullopt);
}

void MenuBarStatsMonitor::suspend()
{
    ++m_generation;
    m_isSuspended = true;
    // Must be read before the timer is deleted. Unlike stop, this method leaves the label showing
    // its last figures.
    m_wasRunningBeforeSleep = m_timer != nullptr;
    delete m_timer;
    m_timer = nullptr;
}

void MenuBarStatsMonitor::resumeAfterWake()
{
    // Cleared first, because start returns at once while the monitor is suspended.
    m_isSuspended = false;
    if (m_wasRunningBeforeSleep) {
        m_wasRunningBeforeSleep = false;
        start();
    }
}

void MenuBarStatsMonitor::refresh()
{
    // The sampler is shared with the worker so it outlives a monitor destroyed meanwhile;
    // the monitor itself is only reached back on the main thread, and only if it exists.
    QPointer<MenuBarStatsMonitor> self(this);
    platform::workThreadPool().start(
        [sampler = m_sampler, generation = m_generation, self = std::move(self)]() mutable {
            const auto memory = sampler->sampleMemory();
            const auto load = sampler->sampleCpuLoad();
            platform::runOnMainThread([self = std::move(self), generation, memory, load] {
                if (self)
                    self->publish(generation, memory, load);
            });
        });
}

void MenuBarStatsMonitor::publish(quint64 generation, const std::optional<StatusSampler::MemorySample>& memory,
                                  const std::optional<double>& load)
{
    // For example, a sample taken under generation 4 is dropped if stop has since raised the
    // number to 5.
    if (generation != m_generation)
        return;
    // When neither figure could be had, the previous label stays.
    if (auto text = composeLabel(memory, load))
        setLabel(std::move(text));
}

std::optional<QString> MenuBarStatsMonitor::composeLabel(const std::optional<StatusSampler::MemorySample>& memory,
                                                         const std::optional<double>& load)
{
    std::optional<long long> memoryFigure;
    if (memory) {
        // The used share is what remains after the available part: 4 of 16 GB available gives
        // 0.25, shown as 75%. A total of 0 would divide by zero, so the ratio is then set to 0,
        // which shows as 100%.
        const double ratio =
            memory->totalBytes == 0 ? 0.0 : double(memory->availableBytes) / double(memory->totalBytes);
        memoryFigure = truncatedPercent(1.0 - ratio);
    }
    std::optional<long long> loadFigure;
    if (load)
        loadFigure = truncatedPercent(*load);

    // Memory comes first: 75 and a load of 0.128 give "75% 12%". With one figure missing, the
    // other stands alone.
    if (memoryFigure && loadFigure)
        return QStringLiteral("%1% %2%").arg(*memoryFigure).arg(*loadFigure);
    if (memoryFigure)
        return QStringLiteral("%1%").arg(*memoryFigure);
    if (loadFigure)
        return QStringLiteral("%1%").arg(*loadFigure);
    return std::nullopt;
}

void MenuBarStatsMonitor::setLabel(std::optional<QString> label)
{
    if (label == m_label)
        return;
    m_label = std::move(label);
    emit labelChanged();
}

} // namespace zelvix
