#pragma once

#include <QString>

#include <optional>

namespace zelvix {

/// Where one step of a multi-step process stands.
enum class FlowStepState { pending, active, done };

namespace FlowStepStates {

/// The case name ("pending", "active", "done"), as QML passes and reads it.
inline QString rawValue(FlowStepState state)
{
    switch (state) {
    case FlowStepState::pending:
        return QStringLiteral("pending");
    case FlowStepState::active:
        return QStringLiteral("active");
    case FlowStepState::done:
        return QStringLiteral("done");
    }
    return QString();
}

inline std::optional<FlowStepState> fromRawValue(const QString& raw)
{
    for (FlowStepState state : {FlowStepState::pending, FlowStepState::active, FlowStepState::done})
        if (rawValue(state) == raw)
            return state;
    return std::nullopt;
}

/// The state a stepper gives the step at `position`: done before the active index, active at
/// it, pending after it (the steps' own states are not consulted).
inline FlowStepState forPosition(qsizetype position, qsizetype activeIndex)
{
    if (position < activeIndex)
        return FlowStepState::done;
    if (position == activeIndex)
        return FlowStepState::active;
    return FlowStepState::pending;
}

} // namespace FlowStepStates

} // namespace zelvix
