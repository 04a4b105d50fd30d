#pragma once

#include "guard/GuardTCCService.h"

#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// Registers `GuardTCCServices` with QML under that name: the namespace needs Qt Core alone, so the
/// libraries below the screens can hold it, and it cannot declare itself.
namespace GuardTCCServicesForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(zelvix::GuardTCCServices)
QML_NAMED_ELEMENT(GuardTCCServices)
} // namespace GuardTCCServicesForeign

} // namespace zelvix
