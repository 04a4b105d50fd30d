/*
 * Merges frequent progress values from a worker into few main-thread updates, through a small
 * shared state that both sides keep alive.
 */
#include "shared/CoalescedProgress.h"

#include "MainThread.h"

#include <QPointer>

#include <atomic>
#include <memory>

namespace zelvix {
namespace {

struct Relay
{
    std::atomic<double> latest{0.0};
    std::atomic<bool> pending{false};
};

} // namespace

std::function<void(double)> coalescedProgress(QObject* receiver, std::function<void(double)> apply)
{
    const auto relay = std::make_shared<Relay>();
    const QPointer<QObject> guard(receiver);
    return [relay, guard, apply = std::move(apply)](double fraction) {
        relay->latest.store(fraction);
        // If 0.1, 0.2 and 0.3 arrive before the main thread runs, only the first queues an update,
        // which applies 0.3.
        if (relay->pending.exchange(true))
            return;
        platform::runOnMainThread([relay, guard, apply] {
            // Cleared before the value is read: a fraction stored after the read then queues its
            // own update. In the reverse order the last one could be lost.
            relay->pending.store(false);
            if (guard)
                apply(relay->latest.load());
        });
    };
}

} // namespace zelvix
