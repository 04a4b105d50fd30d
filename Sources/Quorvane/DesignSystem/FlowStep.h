#pragma once

#include "FlowStepItem.h"
#include "design/FlowStepState.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace zelvix {

/// One step of a multi-step process, built by the detail views for the flow widgets.
/// Every construction makes a new `id`; two steps are equal when all fields are.
struct FlowStep
{
    FlowStep(QString title, std::optional<QString> value = std::nullopt,
             std::optional<QString> systemImage = std::nullopt, FlowStepState state = FlowStepState::Pending);

    QUuid id;
    QString title;
    std::optional<QString> value;
    std::optional<QString> systemImage;
    FlowStepState state = FlowStepState::Pending;

    bool operator==(const FlowStep&) const = default;

    /// The step as QML sees it.
    FlowStepItem item() const;
    /// Every step of `steps` as QML sees it.
    static QList<FlowStepItem> items(const QList<FlowStep>& steps);

    /// The stepper's rows: copies of `steps` whose state follows from their position against
    /// `activeIndex` alone.
    static QList<FlowStep> stepperRows(const QList<FlowStep>& steps, qsizetype activeIndex);
};

} // namespace zelvix
