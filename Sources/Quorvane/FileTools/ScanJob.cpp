#include "ScanJob.h"

namespace zelvix {

ScanJob::ScanJob(QObject* owner, Overlap overlap, std::function<void()> progressChanged)
    : m_owner(owner), m_overlap(overlap), m_progressChanged(std::move(progressChanged))
{
}

void ScanJob::cancel()
{
    m_cancelled = m_generation;
    m_isScanning = false;
}

bool ScanJob::counts(std::uint64_t generation) const
{
    if (generation <= m_cancelled)
        return false;
    return m_overlap == Overlap::lastToFinish || generation == m_generation;
}

void ScanJob::setProgress(double progress)
{
    if (progress == m_progress)
        return;
    m_progress = progress;
    if (m_progressChanged)
        m_progressChanged();
}

} // namespace zelvix
