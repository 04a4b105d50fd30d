#pragma once

#include "details/ProcessRowLooks.h"

#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// Registers `ProcessQuitLooks` with QML under that name: the namespace needs Qt Core alone, so the
/// libraries below the screens can hold it, and it cannot declare itself.
namespace ProcessQuitLooksForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(zelvix::ProcessQuitLooks)
QML_NAMED_ELEMENT(ProcessQuitLooks)
} // namespace ProcessQuitLooksForeign

} // namespace zelvix
