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

/// How many threads a walk of folders may keep at work at once: two a core. A walk of a
/// cold tree spends most of its time waiting for the disk and for the kernel to build the
/// inodes it reads, one folder's worth per thread, so more folders asked for at once keep
/// requests in flight instead of the disk idling between them; far more threads than that
/// only meet each other (in the allocator and the kernel's inode lists) on a warm tree.
inline int walkThreadCount()
{
    return qBound(2, 2 * QThread::idealThreadCount(), 64);
}

/// A pool for the helpers of folder walks: `walkThreadCount` threads, never deleted.
inline QThreadPool* newWalkThreadPool()
{
    auto* pool = new QThreadPool;
    pool->setMaxThreadCount(walkThreadCount());
    return pool;
}

} // namespace zelvix::platform
