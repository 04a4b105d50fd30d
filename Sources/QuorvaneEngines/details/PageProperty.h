#pragma once

#include <QMetaObject>
#include <QObject>

namespace zelvix::PageProperty {

/// Takes `next` into `current` and emits `changed` on `model` only when they differ, so a
/// figure a new sample left as it was keeps its bindings and its laid-out text.
template <typename Model, typename Value>
void take(Model* model, Value& current, const Value& next, void (Model::*changed)())
{
    if (current == next)
        return;
    current = next;
    emit(model->*changed)();
}

/// Calls `update` on `model` once, after the announcements under way: a sample reaches the
/// dashboard state as several in a row. `pending` is the model's own flag, which `update`
/// clears.
template <typename Model>
void updateOnce(Model* model, bool& pending, void (Model::*update)())
{
    if (pending)
        return;
    pending = true;
    QMetaObject::invokeMethod(model, update, Qt::QueuedConnection);
}

} // namespace zelvix::PageProperty
