#pragma once

#include "apps/StartupItemsStates.h"

#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// Registers `StartupItems` with QML under that name: the namespace needs Qt Core alone, so the
/// libraries below the screens can hold it, and it cannot declare itself.
namespace StartupItemsForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(zelvix::StartupItems)
QML_NAMED_ELEMENT(StartupItems)
} // namespace StartupItemsForeign

} // namespace zelvix
