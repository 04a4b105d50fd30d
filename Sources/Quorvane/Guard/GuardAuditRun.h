#pragma once

#include "guard/GuardEngineCalls.h"
#include "guard/GuardFutureOutcome.h"
#include "shared/BackgroundWork.h"

#include <QFuture>
#include <QMetaObject>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace zelvix::GuardAuditRun {

/// The engine's answer, or none when the call failed.
template <typename T> std::optional<T> answerOf(QFuture<T> done)
{
    if (GuardFutureOutcome::failureOf(done))
        return std::nullopt;
    return done.result();
}

/// Awaits `first`, then hands its answer to `next`, from the receiver's thread; nothing once the
/// receiver is gone.
template <typename T, typename Next> void thenOnMain(QFuture<T> first, QObject* receiver, Next next)
{
    BackgroundWork::whenDone(first, receiver,
                             [next = std::move(next)](QFuture<T> done) mutable { next(answerOf(done)); });
}

/// One engine call from a main-thread task of its own, never inside the caller: `operation`
/// asked of `engine` from the event loop, its answer (none when it failed) handed to `done`.
/// Shared by the controller and the screens that ask the engine themselves.
template <typename T, typename Operation, typename Done>
void ask(QObject* receiver, std::shared_ptr<GuardEngineCalls> engine, Operation operation, Done done)
{
    QMetaObject::invokeMethod(
        receiver,
        [receiver, engine = std::move(engine), operation = std::move(operation), done = std::move(done)]() mutable {
            thenOnMain(QFuture<T>(operation(*engine)), receiver, std::move(done));
        },
        Qt::QueuedConnection);
}

/// The common pattern of a refresh: `flag` on (when given), the engine asked as `ask` does, the
/// answer handed to `publish`, the flag off, then `after` with the answer. A failed call
/// publishes nothing and runs nothing after.
template <typename T, typename Operation, typename Publish, typename After>
void refresh(QObject* receiver, std::shared_ptr<GuardEngineCalls> engine, std::function<void(bool)> flag,
             Operation operation, Publish publish, After after)
{
    if (flag)
        flag(true);
    ask<T>(receiver, std::move(engine), std::move(operation),
           [flag, publish = std::move(publish), after = std::move(after)](std::optional<T> value) mutable {
               if (value)
                   publish(*value);
               if (flag)
                   flag(false);
               if (value)
                   after(*value);
           });
}

} // namespace zelvix::GuardAuditRun
