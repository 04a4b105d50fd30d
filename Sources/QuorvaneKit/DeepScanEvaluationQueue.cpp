#include "DeepScanEvaluationQueue.h"

#include "ParallelEach.h"

#include <algorithm>

namespace zelvix {

DeepScanEvaluationQueue::DeepScanEvaluationQueue(Evaluate evaluate, QList<GuardFinding>& findings,
                                                 int threads, Batch batch)
    : m_evaluate(std::move(evaluate)), m_findings(findings), m_threads(threads), m_batch(batch)
{
}

void DeepScanEvaluationQueue::addFinding(GuardFinding finding)
{
    if (m_items.empty()) {
        m_findings.append(std::move(finding));
        return;
    }
    m_items.push_back(Item{std::move(finding), {}, {}, false});
}

void DeepScanEvaluationQueue::addFile(platform::NativePath logical, qint64 bytes, QUrl url)
{
    m_waiting.push_back(m_items.size());
    m_items.push_back(Item{std::nullopt, std::move(logical), std::move(url), true});
    m_waitingBytes += std::max<qint64>(bytes, 0);
    if (int(m_waiting.size()) >= m_batch.files || m_waitingBytes >= m_batch.bytes)
        flush();
}

void DeepScanEvaluationQueue::flush()
{
    if (!m_waiting.empty()) {
        platform::ParallelEach::run(
            m_waiting.size(),
            [this](std::size_t index) {
                Item& item = m_items[m_waiting[index]];
                item.finding = m_evaluate(item.logical, item.url);
            },
            {}, m_threads);
    }
    for (Item& item : m_items) {
        if (item.finding)
            m_findings.append(std::move(*item.finding));
    }
    m_items.clear();
    m_waiting.clear();
    m_waitingBytes = 0;
}

} // namespace zelvix
