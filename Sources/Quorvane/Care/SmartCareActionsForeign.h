#pragma once

#include "care/SmartCareAction.h"

#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// Registers `SmartCareActions` with QML under that name: the namespace needs Qt Core alone, so the
/// libraries below the screens can hold it, and it cannot declare itself.
namespace SmartCareActionsForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(zelvix::SmartCareActions)
QML_NAMED_ELEMENT(SmartCareActions)
} // namespace SmartCareActionsForeign

} // namespace zelvix
