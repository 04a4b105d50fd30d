#pragma once

#include <QList>

#include <utility>

namespace zelvix {

/// Sets several members of `object` and emits the signals of those that changed only once all
/// are set, so a handler of any one signal reads the whole new state rather than half of it.
template <typename Object>
class NotifyingBatch
{
public:
    using Signal = void (Object::*)();

    explicit NotifyingBatch(Object* object) : m_object(object) {}

    template <typename T, typename U>
    void assign(T& member, U&& value, Signal changed)
    {
        if (member == value)
            return;
        member = std::forward<U>(value);
        m_changed.append(changed);
    }

    /// Emits the changed members' signals in the order they were set.
    void notify()
    {
        for (const Signal changed : std::exchange(m_changed, {}))
            emit(m_object->*changed)();
    }

private:
    Object* m_object;
    QList<Signal> m_changed;
};

} // namespace zelvix
