#pragma once

#include "GuardFinding.h"
#include "NativePath.h"

#include <QList>
#include <QUrl>

#include <functional>
#include <future>
#include <optional>
#include <vector>

namespace zelvix {

/// The files a deep scan has counted but not yet evaluated, with the findings met between
/// them. They are evaluated in batches on several threads (`platform::ParallelEach`, the
/// scanning thread working too, so a scan on a busy or one-thread pool still ends), and their
/// findings reach the scan's list in the order the files were met, as a scan of one file
/// at a time would produce them. The scanning thread alone adds and flushes. With
/// `Batch::overlapped`, a full batch is evaluated on a thread of its own while the scanning
/// thread goes on gathering the next, so the walk and the reading proceed side by side; the
/// scanning thread waits only when the next batch is full before the last one is done.
class DeepScanEvaluationQueue
{
public:
    /// At most one finding for the file at `logical`; `url` names it in the finding (empty:
    /// the logical path's own URL). Called on any thread, concurrently; must not throw.
    using Evaluate =
        std::function<std::optional<GuardFinding>(const platform::NativePath& logical, const QUrl& url)>;

    /// When a batch is evaluated: once this many files wait, or once their sizes add up to
    /// this many bytes, so a cancel waits for a bounded amount of reading at most.
    struct Batch
    {
        int files = 512;
        qint64 bytes = qint64(64) << 20;
        /// Whether a full batch is evaluated while the next is gathered (one batch ahead at
        /// most); otherwise `addFile` returns only once the full batch's findings are appended.
        bool overlapped = false;
    };

    /// Files are evaluated in batches of `batch`, on up to `threads` threads (0: as many as
    /// the machine has cores); findings are appended to `findings`.
    DeepScanEvaluationQueue(Evaluate evaluate, QList<GuardFinding>& findings, int threads, Batch batch);
    DeepScanEvaluationQueue(const DeepScanEvaluationQueue&) = delete;
    DeepScanEvaluationQueue& operator=(const DeepScanEvaluationQueue&) = delete;
    /// Waits for a batch still being evaluated; its findings are dropped with the queue.
    ~DeepScanEvaluationQueue();

    /// A finding made without evaluating a file (a broken bundle signature), kept in its place.
    void addFinding(GuardFinding finding);
    /// A file to evaluate, in its place after everything added before; `bytes` is its size
    /// as listed (0 when unknown, as for a link).
    void addFile(platform::NativePath logical, qint64 bytes, QUrl url = {});
    /// Evaluates every waiting file and appends all findings held, in order.
    void flush();

private:
    struct Item
    {
        std::optional<GuardFinding> finding;
        platform::NativePath logical;
        QUrl url;
        bool evaluates = false;
    };

    /// Files and findings gathered together, evaluated together.
    struct Gathered
    {
        std::vector<Item> items;
        std::vector<std::size_t> waiting;
    };

    void evaluate(Gathered& gathered) const;
    /// Appends the findings of `gathered` in order and empties it.
    void append(Gathered& gathered);
    /// Waits for the batch being evaluated on its own thread, if any, and appends its findings.
    void collect();
    /// Hands the full batch to a thread of its own (after the one before it is collected).
    void evaluateAlongside();

    Evaluate m_evaluate;
    QList<GuardFinding>& m_findings;
    int m_threads = 0;
    Batch m_batch;
    qint64 m_waitingBytes = 0;
    Gathered m_gathering;
    /// The batch being evaluated alongside the walk, and that evaluation.
    Gathered m_evaluating;
    std::future<void> m_evaluation;
};

} // namespace zelvix
