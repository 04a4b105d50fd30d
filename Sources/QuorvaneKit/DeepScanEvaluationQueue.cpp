#include "DeepScanEvaluationQueue.h"

#include "ParallelEach.h"

#include <algorithm>
#include <system_error>

namespace zelvix {

DeepScanEvaluationQueue::DeepScanEvaluationQueue(Evaluate evaluate, QList<GuardFinding>& findings,
                                                 int threads, Batch batch)
    : m_evaluate(std::move(evaluate)), m_findings(findings), m_threads(threads), m_batch(batch)
{
}

DeepScanEvaluationQueue::~DeepScanEvaluationQueue()
{
    if (m_evaluation.valid())
        m_evaluation.wait();
}

void DeepScanEvaluationQueue::addFinding(GuardFinding finding)
{
    if (m_gathering.items.empty() && !m_evaluation.valid()) {
        m_findings.append(std::move(finding));
        return;
    }
    m_gathering.items.push_back(Item{std::move(finding), {}, {}, false});
}

void DeepScanEvaluationQueue::addFile(platform::NativePath logical, qint64 bytes, QUrl url)
{
    m_gathering.waiting.push_back(m_gathering.items.size());
    m_gathering.items.push_back(Item{std::nullopt, std::move(logical), std::move(url), true});
    m_waitingBytes += std::max<qint64>(bytes, 0);
    if (int(m_gathering.waiting.size()) < m_batch.files && m_waitingBytes < m_batch.bytes)
        return;
    if (m_batch.overlapped)
        evaluateAlongside();
    else
        flush();
}

void DeepScanEvaluationQueue::flush()
{
    collect();
    evaluate(m_gathering);
    append(m_gathering);
    m_waitingBytes = 0;
}

void DeepScanEvaluationQueue::evaluate(Gathered& gathered) const
{
    if (gathered.waiting.empty())
        return;
    platform::ParallelEach::run(
        gathered.waiting.size(),
        [this, &gathered](std::size_t index) {
            Item& item = gathered.items[gathered.waiting[index]];
            item.finding = m_evaluate(item.logical, item.url);
        },
        {}, m_threads);
}

void DeepScanEvaluationQueue::append(Gathered& gathered)
{
    for (Item& item : gathered.items) {
        if (item.finding)
            m_findings.append(std::move(*item.finding));
    }
    gathered.items.clear();
    gathered.waiting.clear();
}

void DeepScanEvaluationQueue::collect()
{
    if (!m_evaluation.valid())
        return;
    m_evaluation.get();
    append(m_evaluating);
}

void DeepScanEvaluationQueue::evaluateAlongside()
{
    collect();
    // A scan kept to its calling thread (a frugal caller) evaluates there, as the batches do.
    if (platform::ParallelEach::isCallingThreadOnly()) {
        flush();
        return;
    }
    std::swap(m_evaluating, m_gathering);
    m_waitingBytes = 0;
    try {
        // A thread of its own rather than the pool's: a scan holding the pool's last thread
        // must not wait for a batch that the pool never starts.
        m_evaluation = std::async(std::launch::async, [this] { evaluate(m_evaluating); });
    } catch (const std::system_error&) {
        // No thread to spare: this batch is evaluated here, as without overlap.
        evaluate(m_evaluating);
        append(m_evaluating);
    }
}

} // namespace zelvix
