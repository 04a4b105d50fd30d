#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QThread>

#include <utility>

namespace zelvix::platform {

/// True on the thread that owns the application object.
inline bool isMainThread()
{
    auto* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

/// Runs `fn` on the main thread, later (queued), unless `guard` has been destroyed
/// by then. Workers publish their results this way; they never touch UI objects.
template <typename Fn>
void runOnMainThread(QObject* guard, Fn&& fn)
{
    QPointer<QObject> weak(guard);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [weak, fn = std::forward<Fn>(fn)]() mutable {
            if (weak)
                fn();
        },
        Qt::QueuedConnection);
}

/// Runs `fn` on the main thread later, with no owner to outlive.
template <typename Fn>
void runOnMainThread(Fn&& fn)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::forward<Fn>(fn), Qt::QueuedConnection);
}

} // namespace zelvix::platform
