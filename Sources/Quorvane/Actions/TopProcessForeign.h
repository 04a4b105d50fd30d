#pragma once

#include "actions/TopProcessStates.h"

#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// Registers `TopProcess` with QML under that name: the namespace needs Qt Core alone, so the
/// libraries below the screens can hold it, and it cannot declare itself.
namespace TopProcessForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(zelvix::TopProcess)
QML_NAMED_ELEMENT(TopProcess)
} // namespace TopProcessForeign

} // namespace zelvix
