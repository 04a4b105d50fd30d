/*
 * Turns QML arguments into flow steps and works out what depends on a step's place in the list. A
 * new step passes through FlowStep, which gives it its id, and leaves as a FlowStepItem.
 */
#include "DesignFlowSteps.h"

#include "shared/EnumCases.h"
#include "FlowStep.h"

#include <optional>

namespace zelvix {
namespace {

std::optional<QString> optionalText(const QString& value)
{
    if (value.isEmpty())
        return std::nullopt;
    return value;
}

} // namespace

DesignFlowSteps::DesignFlowSteps(QObject* parent) : QObject(parent) {}

FlowStepItem DesignFlowSteps::flowStep(const QString& title, const QString& value, const QString& systemImage,
                                       FlowStepState state) const
{
    // QML hands enum cases over as numbers, so any number can arrive.
    const FlowStep step(title, optionalText(value), optionalText(systemImage),
                        isCase(FlowStepStates::allCases, state) ? state : FlowStepState::Pending);
    return step.item();
}

QList<FlowStepItem> DesignFlowSteps::flowStepperRows(const QList<FlowStepItem>& steps, int activeIndex) const
{
    QList<FlowStepItem> rows = steps;
    // With three steps, activeIndex 1 gives done, active, pending; 3 makes them all done and -1
    // all pending.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        rows[i].state = FlowStepStates::forPosition(i, activeIndex);
        rows[i].isLast = i == rows.size() - 1;
    }
    return rows;
}

bool DesignFlowSteps::isLastFlowStep(const QList<FlowStepItem>& steps, int index) const
{
    // This also catches the empty list, on which last() must not be called.
    if (index < 0 || index >= steps.size())
        return false;
    // Ids decide, not positions: in a list a, b, a, index 0 also gives true.
    return steps[index].id == steps.last().id;
}

} // namespace zelvix
