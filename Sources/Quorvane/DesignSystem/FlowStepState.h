#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zelvix {

/// Where one step of a multi-step process stands (QML: the namespace `FlowStepStates`, whose
/// cases the flow widgets compare with).
namespace FlowStepStates {
Q_NAMESPACE
QML_ELEMENT

enum class State { Pending, Active, Done };
Q_ENUM_NS(State)

/// The case name ("pending", "active", "done"), as the gallery's demo steps name it.
inline QString rawValue(State state)
{
    switch (state) {
    case State::Pending:
        return QStringLiteral("pending");
    case State::Active:
        return QStringLiteral("active");
    case State::Done:
        return QStringLiteral("done");
    }
    return QString();
}

inline std::optional<State> fromRawValue(const QString& raw)
{
    for (State state : {State::Pending, State::Active, State::Done})
        if (rawValue(state) == raw)
            return state;
    return std::nullopt;
}

/// The state a stepper gives the step at `position`: done before the active index, active at
/// it, pending after it (the steps' own states are not consulted).
inline State forPosition(qsizetype position, qsizetype activeIndex)
{
    if (position < activeIndex)
        return State::Done;
    if (position == activeIndex)
        return State::Active;
    return State::Pending;
}

} // namespace FlowStepStates

using FlowStepState = FlowStepStates::State;

} // namespace zelvix
