#pragma once

#include "design/FlowStepState.h"

#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// Registers `FlowStepStates` with QML under that name: the namespace needs Qt Core alone, so the
/// libraries below the screens can hold it, and it cannot declare itself.
namespace FlowStepStatesForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(zelvix::FlowStepStates)
QML_NAMED_ELEMENT(FlowStepStates)
} // namespace FlowStepStatesForeign

} // namespace zelvix
