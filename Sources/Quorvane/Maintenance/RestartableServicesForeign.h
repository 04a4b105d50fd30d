#pragma once

#include "maintenance/RestartableService.h"

#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// Registers `RestartableServices` with QML under that name: the namespace needs Qt Core alone, so the
/// libraries below the screens can hold it, and it cannot declare itself.
namespace RestartableServicesForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(zelvix::RestartableServices)
QML_NAMED_ELEMENT(RestartableServices)
} // namespace RestartableServicesForeign

} // namespace zelvix
