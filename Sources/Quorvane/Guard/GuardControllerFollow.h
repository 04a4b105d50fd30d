#pragma once

#include "GuardController.h"

#include <QPointer>

namespace zelvix {

/// Points `followed` at `next` for `receiver`, which listens to one of the controller's change
/// signals: the old controller's connections to it go, the new one's signal reaches `slot`.
/// False when `followed` already names `next` (nothing to announce or recompute).
template <typename Receiver, typename Signal, typename Slot>
bool followController(QPointer<GuardController>& followed, GuardController* next, Receiver* receiver,
                      Signal signal, Slot slot)
{
    if (followed == next)
        return false;
    if (followed)
        QObject::disconnect(followed, nullptr, receiver, nullptr);
    followed = next;
    if (next)
        QObject::connect(next, signal, receiver, slot);
    return true;
}

} // namespace zelvix
