#pragma once

#include "GuardFinding.h"
#include "NativePath.h"

#include <QList>
#include <QUrl>

#include <functional>
#include <optional>
#include <vector>

namespace zelvix {

/// The files a deep scan has counted but not yet evaluated, with the findings met between
/// them. They are evaluated in batches on several threads (`platform::ParallelEach`, the
/// scanning thread working too, so a scan on a busy or one-thread pool still ends), and their
/// findings reach the scan's list in the order the files were met, as a scan of one file
/// at a time would produce them. The scanning thread alone adds and flushes.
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
    };

    /// Files are evaluated in batches of `batch`, on up to `threads` threads (0: as many as
    /// the machine has cores); findings are appended to `findings`.
    DeepScanEvaluationQueue(Evaluate evaluate, QList<GuardFinding>& findings, int threads, Batch batch);
    DeepScanEvaluationQueue(const DeepScanEvaluationQueue&) = delete;
    DeepScanEvaluationQueue& operator=(const DeepScanEvaluationQueue&) = delete;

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

    Evaluate m_evaluate;
    QList<GuardFinding>& m_findings;
    int m_threads = 0;
    Batch m_batch;
    qint64 m_waitingBytes = 0;
    std::vector<Item> m_items;
    std::vector<std::size_t> m_waiting;
};

} // namespace zelvix
