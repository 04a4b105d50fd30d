#pragma once

#include "shared/FinishedResult.h"

#include <QFuture>
#include <QObject>

#include <functional>
#include <utility>

namespace zelvix {

/// The scan of one screen: whether one runs, how far it has come, and which start is the
/// current one. Each `begin()` is a new generation; what an earlier generation reports later
/// (a progress value, a result) is measured against it, so a screen never shows the result
/// of a scan it has moved past. Progress only moves forward within a scan and starts at 0.
///
/// A member of the screen model `owner` it serves (the deliveries end with the owner). Main
/// thread.
class ScanJob
{
public:
    /// What a result of an earlier start does when it arrives after a newer `begin()`.
    enum class Overlap {
        /// It is dropped: only the latest start's result is shown.
        latestStartDecides,
        /// It is shown as it arrives and ends the running state, so the scan that finishes
        /// last decides: for screens whose overlapping scans were always allowed to race.
        lastFinishDecides,
    };

    /// `progressChanged` is called whenever `progress()` changes.
    ScanJob(QObject* owner, std::function<void()> progressChanged,
            Overlap overlap = Overlap::latestStartDecides);
    ScanJob(const ScanJob&) = delete;
    ScanJob& operator=(const ScanJob&) = delete;

    bool isRunning() const { return m_running; }
    /// The running or last scan's fraction done, 0 to 1.
    double progress() const { return m_progress; }
    /// Counts the starts; the current scan's number.
    quint64 generation() const { return m_generation; }

    /// Starts a new generation: running, progress back to 0. Returns the callback the scanning
    /// thread reports its fraction done through (any thread; values are coalesced and reach
    /// the main thread, only the current scan's and only forward).
    std::function<void(double)> begin();

    /// Hands the result of the scan just begun to `apply` on the main thread when `future`
    /// ends (a default value when it failed), after the job stops running. A result the
    /// overlap rule or a `cancel()` has dropped never reaches `apply`.
    template <typename T, typename Apply> void deliver(QFuture<T> future, Apply apply)
    {
        deliverFinished(std::move(future), [apply = std::move(apply)](QFuture<T> finished) mutable {
            apply(resultOrDefault(finished));
        });
    }

    /// As `deliver`, with the finished future itself: for a screen that keeps what it shows
    /// when a scan fails rather than showing nothing found.
    template <typename T, typename Apply> void deliverFinished(QFuture<T> future, Apply apply)
    {
        const quint64 started = m_generation;
        BackgroundWork::whenDone(std::move(future), m_owner,
                                 [this, started, apply = std::move(apply)](QFuture<T> finished) mutable {
                                     if (finish(started))
                                         apply(std::move(finished));
                                 });
    }

    /// Shows as running from now on, before the scan itself begins: for a removal that scans
    /// again when it ends, so the screen's loading view spans both.
    void holdForRescan() { m_running = true; }

    /// Stops waiting for every scan begun so far: their progress and results are dropped and
    /// the job is no longer running. The work itself runs on to its end unseen.
    void cancel();

private:
    /// Whether a result of generation `started` is shown; ends the running state if so.
    bool finish(quint64 started);
    void advance(quint64 started, double fraction);

    QObject* m_owner;
    std::function<void()> m_progressChanged;
    Overlap m_overlap;
    bool m_running = false;
    double m_progress = 0.0;
    quint64 m_generation = 0;
    /// Every generation up to this one was cancelled.
    quint64 m_cancelledThrough = 0;
};

} // namespace zelvix
