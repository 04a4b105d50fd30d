#pragma once

#include "FlowStepItem.h"
#include "design/FlowStepState.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The flow stepper's rules as QML calls them (`DesignGeometry.flowSteps`): steps made from QML
/// values, the stepper's rows and its last chip. Pure functions of their arguments.
class DesignFlowSteps : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("reached through DesignGeometry.flowSteps")

public:
    explicit DesignFlowSteps(QObject* parent = nullptr);

    /// A new step with a fresh id; an empty (or from QML null or undefined) `value`/`systemImage`
    /// is absent, as the step's item shows it; a number that names no `FlowStepStates` case
    /// reads as pending.
    Q_INVOKABLE zelvix::FlowStepItem
    flowStep(const QString& title, const QString& value = {}, const QString& systemImage = {},
             zelvix::FlowStepStates::State state = FlowStepState::Pending) const;
    /// The stepper's rows: the steps with their state by position and an `isLast` flag.
    Q_INVOKABLE QList<zelvix::FlowStepItem> flowStepperRows(const QList<zelvix::FlowStepItem>& steps,
                                                            int activeIndex) const;
    /// Whether the step at `index` is the list's last, by comparing ids.
    Q_INVOKABLE bool isLastFlowStep(const QList<zelvix::FlowStepItem>& steps, int index) const;
};

} // namespace zelvix
