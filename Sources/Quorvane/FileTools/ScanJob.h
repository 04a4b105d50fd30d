#pragma once

#include "BackgroundWork.h"
#include "CoalescedProgress.h"

#include <QFuture>
#include <QObject>

#include <cstdint>
#include <functional>
#include <utility>

namespace zelvix {

/// The finished future's result, or a default one when it holds none or failed: a scan that
/// broke finds nothing, a removal that broke is known to have moved nothing.
template <typename T> T finishedResult(const QFuture<T>& future)
{
    try {
        if (future.resultCount() > 0)
            return future.result();
    } catch (...) {
    }
    return T();
}

/// The scan a screen runs: whether it is scanning or has scanned, its progress, and a
/// generation number that says which scans still count. A cancelled scan never counts; of
/// scans started over one another, either only the newest counts or each one's result lands
/// as it finishes (the last to finish decides), as the screen chooses. A screen model keeps
/// one as a member. Main thread; the progress callback it hands to the worker may be called
/// from any thread.
class ScanJob
{
public:
    enum class Overlap {
        /// A scan started over another drops the other's result and progress.
        newestOnly,
        /// Every scan's result lands when it finishes.
        lastToFinish,
    };

    /// `owner` receives the results (nothing is applied once it is gone); `progressChanged`
    /// is called on the main thread whenever the progress moves.
    ScanJob(QObject* owner, Overlap overlap, std::function<void()> progressChanged);

    bool isScanning() const { return m_isScanning; }
    bool hasScanned() const { return m_hasScanned; }
    double progress() const { return m_progress; }

    /// Starts a scan over any earlier one: scanning, nothing scanned yet, progress 0.
    /// `start(progress)` launches the work with the progress callback and returns its future;
    /// `done(result)` then runs on the main thread with its result (`finishedResult`), after
    /// the job has marked itself scanned, while the scan still counts.
    template <typename Start, typename Done> void run(Start start, Done done);

    /// Drops every running scan: not scanning, their results and progress unused.
    void cancel();

private:
    bool counts(std::uint64_t generation) const;
    void setProgress(double progress);

    QObject* m_owner;
    Overlap m_overlap;
    std::function<void()> m_progressChanged;
    std::uint64_t m_generation = 0;
    /// The last generation a cancel dropped.
    std::uint64_t m_cancelled = 0;
    bool m_isScanning = false;
    bool m_hasScanned = false;
    double m_progress = 0.0;
};

template <typename Start, typename Done> void ScanJob::run(Start start, Done done)
{
    const std::uint64_t generation = ++m_generation;
    m_isScanning = true;
    m_hasScanned = false;
    setProgress(0.0);
    auto progress = coalescedProgress(m_owner, [this, generation](double fraction) {
        if (counts(generation))
            setProgress(fraction);
    });
    auto future = start(std::move(progress));
    BackgroundWork::whenDone(future, m_owner, [this, generation, done = std::move(done)](auto finished) mutable {
        if (!counts(generation))
            return;
        m_isScanning = false;
        m_hasScanned = true;
        done(finishedResult(finished));
    });
}

} // namespace zelvix
