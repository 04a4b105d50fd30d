#pragma once

#include "guard/GuardScanCentreState.h"

#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// Registers `GuardScanCentreStates` with QML under that name: the namespace needs Qt Core alone, so the
/// libraries below the screens can hold it, and it cannot declare itself.
namespace GuardScanCentreStatesForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(zelvix::GuardScanCentreStates)
QML_NAMED_ELEMENT(GuardScanCentreStates)
} // namespace GuardScanCentreStatesForeign

} // namespace zelvix
