#pragma once

#include <QCoreApplication>
#include <QFuture>
#include <QPointer>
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

/// Runs `work` on the shared thread pool, as `runOn`.
template <typename Work> auto run(Work work) -> QFuture<std::invoke_result_t<Work&>>
{
    return runOn(*QThreadPool::globalInstance(), std::move(work));
}

/// Calls `fn` with the finished `future` on the main thread, unless `receiver` has been
/// destroyed by then. Works whether the future finished, failed or was cancelled. Call it on
/// the main thread.
template <typename T, typename Fn> void whenDone(QFuture<T> future, QObject* receiver, Fn fn)
{
    QPointer<QObject> guard(receiver);
    future.then([guard, fn = std::move(fn)](QFuture<T> finished) mutable {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, fn = std::move(fn), finished]() mutable {
                if (guard)
                    fn(finished);
            },
            Qt::QueuedConnection);
    });
}

} // namespace zelvix::BackgroundWork
