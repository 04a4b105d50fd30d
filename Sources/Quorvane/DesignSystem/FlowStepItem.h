#pragma once

#include "design/FlowStepState.h"

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One step of a multi-step process as the flow widgets draw it (`FlowStep::item`).
struct FlowStepItem
{
    Q_GADGET
    QML_VALUE_TYPE(flowStepItem)
    /// The step's identity as text: the same step listed twice has the same id.
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(bool hasValue MEMBER hasValue CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(bool hasSystemImage MEMBER hasSystemImage CONSTANT)
    Q_PROPERTY(QString systemImage MEMBER systemImage CONSTANT)
    Q_PROPERTY(zelvix::FlowStepStates::State state MEMBER state CONSTANT)
    /// The stepper's last row (its rows only; no connector below it).
    Q_PROPERTY(bool isLast MEMBER isLast CONSTANT)

public:
    QString id;
    QString title;
    bool hasValue = false;
    QString value;
    bool hasSystemImage = false;
    QString systemImage;
    FlowStepState state = FlowStepState::Pending;
    bool isLast = false;

    bool operator==(const FlowStepItem&) const = default;
};

} // namespace zelvix
