#pragma once

#include <utility>

namespace zelvix {

/// Sets `member` of `object` to `value` and emits `changed` only when the value differs: a
/// screen model that recomputes its properties on every change of its source still reports
/// each property only when it changed.
template <typename Object, typename T, typename U>
void assignNotifying(Object* object, T& member, U&& value, void (Object::*changed)())
{
    if (member == value)
        return;
    member = std::forward<U>(value);
    emit(object->*changed)();
}

} // namespace zelvix
