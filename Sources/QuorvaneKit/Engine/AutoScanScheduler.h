#pragma once

#include <QDateTime>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class QTimer;

namespace zelvix {

class GuardPreferences;

/// Fires the automatic security scan at the frequency of the Guard preferences: one
/// repeating timer on the main thread that calls `onScheduledScanTrigger` on every tick.
/// Nothing persists: the schedule starts again at each `start()`.
/// Main thread only.
class AutoScanScheduler : public QObject
{
    Q_OBJECT

public:
    /// The instance over `GuardPreferences::shared()`, created on first use.
    static AutoScanScheduler& shared();

    explicit AutoScanScheduler(GuardPreferences& preferences, QObject* parent = nullptr);
    ~AutoScanScheduler() override;

    /// (Re)arms the timer from the frequency stored now; no timer when it is disabled.
    /// The first tick comes one full interval after the call.
    void start();
    void stop();
    void restart() { start(); }

    /// When the running timer fires next; nothing when no timer runs.
    std::optional<QDateTime> nextScanDate() const;
    bool isArmed() const { return m_timer != nullptr; }

    /// Called on every tick, the one set at that moment; none does nothing.
    std::function<void()> onScheduledScanTrigger;

    /// Multiplies every interval so a test can watch ticks arrive; 1 in the product.
    void setIntervalScaleForTesting(double scale) { m_intervalScale = scale; }

private:
    void tick();

    GuardPreferences& m_preferences;
    std::unique_ptr<QTimer> m_timer;
    double m_intervalScale = 1.0;
};

} // namespace zelvix
