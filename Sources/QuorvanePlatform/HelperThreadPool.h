#pragma once

#include <QThread>
#include <QThreadPool>

namespace zelvix::platform {

/// A new thread pool with a thread per core (two at least), never deleted, for the helper
/// threads of one kind of parallel work. A kind with its own pool never waits for threads
/// of the shared pool, or of another kind, that are themselves waiting.
inline QThreadPool* newHelperThreadPool()
{
    auto* pool = new QThreadPool;
    pool->setMaxThreadCount(qMax(2, QThread::idealThreadCount()));
    return pool;
}

} // namespace zelvix::platform
