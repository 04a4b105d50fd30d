/*
 * Numbers each scan start and checks later progress and results against that number, so that
 * outdated or cancelled scans change nothing.
 */
#include "shared/ScanJob.h"

#include "shared/CoalescedProgress.h"

namespace zelvix {

ScanJob::ScanJob(QObject* owner, std::function<void()> progressChanged, Overlap overlap)
    : m_owner(owner), m_progressChanged(std::move(progressChanged)), m_overlap(overlap)
{
}

std::function<void(double)> ScanJob::begin()
{
    const quint64 started = ++m_generation;
    m_running = true;
    if (m_progress != 0.0) {
        m_progress = 0.0;
        if (m_progressChanged)
            m_progressChanged();
    }
    // The callback carries its own start number, so a late value is recognised after a newer
    // start.
    return coalescedProgress(m_owner, [this, started](double fraction) { advance(started, fraction); });
}

void ScanJob::advance(quint64 started, double fraction)
{
    if (started != m_generation || started <= m_cancelledThrough)
        return;
    // Written negated so that NaN is rejected too, along with equal or smaller values.
    if (!(fraction > m_progress))
        return;
    m_progress = fraction > 1.0 ? 1.0 : fraction;
    if (m_progressChanged)
        m_progressChanged();
}

bool ScanJob::finish(quint64 started)
{
    // Cancellation applies under either overlap rule: cancelling at generation 3 drops 1 to 3,
    // while 4 still passes.
    if (started <= m_cancelledThrough)
        return false;
    if (m_overlap == Overlap::latestStartDecides && started != m_generation)
        return false;
    m_running = false;
    return true;
}

void ScanJob::cancel()
{
    m_cancelledThrough = m_generation;
    m_running = false;
}

} // namespace zelvix
