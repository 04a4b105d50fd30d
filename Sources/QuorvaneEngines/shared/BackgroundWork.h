#pragma once

#include "WorkThreadPool.h"

#include <QCoreApplication>
#include <QFuture>
#include <QFutureWatcher>
#include <QPromise>
#include <QThreadPool>

#include <exception>
#include <memory>
#include <type_traits>

namespace zelvix::BackgroundWork {

/// Runs `work` on `pool`. The future carries its result, or the very exception it threw
/// (rethrown by `result()` and `waitForFinished()`).
template <typename Work> auto runOn(QThreadPool& pool, Work work) -> QFuture<std::invoke_result_t<Work&>>
{
    using T = std::invoke_result_t<Work&>;
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->start();
    pool.start([promise, work = std::move(work)]() mutable {
        try {
            if constexpr (std::is_void_v<T>)
                work();
            else
                promise->addResult(work());
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    return future;
}

/// Runs `work` on the program's pool for work in the background, as `runOn`.
template <typename Work> auto run(Work work) -> QFuture<std::invoke_result_t<Work&>>
{
    return runOn(platform::workThreadPool(), std::move(work));
}

/// Calls `fn` with the finished `future` on the main thread, unless `receiver` has been
/// destroyed by then. Works whether the future finished, failed or was cancelled. Call it on
/// the main thread.
///
/// A watcher rather than `QFuture::then`: with Qt 6.4, a continuation attached while another
/// thread finishes the future can run twice, the second time on a spent promise.
template <typename T, typename Fn> void whenDone(QFuture<T> future, QObject* receiver, Fn fn)
{
    if (!receiver)
        return;
    auto* watcher = new QFutureWatcher<T>(receiver);
    QObject::connect(watcher, &QFutureWatcherBase::finished, receiver, [watcher, fn = std::move(fn)]() mutable {
        watcher->deleteLater();
        fn(watcher->future());
    });
    watcher->setFuture(std::move(future));
}

/// Calls `fn` with all `futures`, in their order, once every one has ended, on the main
/// thread and unless `receiver` has been destroyed by then. Call it on the main thread.
template <typename T, typename Fn> void whenAllDone(QList<QFuture<T>> futures, QObject* receiver, Fn fn)
{
    if (!receiver)
        return;
    auto callback = std::make_shared<Fn>(std::move(fn));
    if (futures.isEmpty()) {
        QMetaObject::invokeMethod(receiver, [callback] { (*callback)(QList<QFuture<T>>()); }, Qt::QueuedConnection);
        return;
    }
    auto remaining = std::make_shared<qsizetype>(futures.size());
    for (const QFuture<T>& future : std::as_const(futures)) {
        whenDone(future, receiver, [remaining, callback, futures](QFuture<T>) {
            if (--*remaining == 0)
                (*callback)(futures);
        });
    }
}

} // namespace zelvix::BackgroundWork
