#pragma once

#include "maintenance/SmartDiskAlertKind.h"

#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// Registers `SmartDiskAlertKinds` with QML under that name: the namespace needs Qt Core alone, so the
/// libraries below the screens can hold it, and it cannot declare itself.
namespace SmartDiskAlertKindsForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(zelvix::SmartDiskAlertKinds)
QML_NAMED_ELEMENT(SmartDiskAlertKinds)
} // namespace SmartDiskAlertKindsForeign

} // namespace zelvix
