#pragma once

#include <QObject>
#include <QString>

#include <array>

namespace zelvix {

/// Where one step of a multi-step process stands (QML: the namespace `FlowStepStates`, whose
/// cases the flow widgets compare with).
namespace FlowStepStates {
Q_NAMESPACE

enum class State { Pending, Active, Done };
Q_ENUM_NS(State)

inline constexpr std::array<State, 3> allCases = {State::Pending, State::Active, State::Done};

/// The case name ("pending", "active", "done"): a state written out as text.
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
