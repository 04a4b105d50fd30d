#pragma once

#include "shared/BackgroundWork.h"

#include <QFuture>
#include <QObject>

#include <utility>

namespace zelvix {

/// The value a finished `future` carries; a default one when the work threw, was cancelled or
/// handed back nothing, so a broken runner shows as "nothing found" or "nothing moved".
template <typename T> T resultOrDefault(const QFuture<T>& future)
{
    try {
        if (future.resultCount() > 0)
            return future.result();
    } catch (...) {
        // The work's own failure is already part of what it returns; a throw here is the runner's.
    }
    return T();
}

/// Calls `apply` with the value of `future` (see `resultOrDefault`) on the main thread once it
/// has ended, unless `receiver` is gone by then. Call it on the main thread.
template <typename T, typename Apply> void whenResult(QFuture<T> future, QObject* receiver, Apply apply)
{
    BackgroundWork::whenDone(std::move(future), receiver,
                             [apply = std::move(apply)](QFuture<T> finished) mutable {
                                 apply(resultOrDefault(finished));
                             });
}

} // namespace zelvix
