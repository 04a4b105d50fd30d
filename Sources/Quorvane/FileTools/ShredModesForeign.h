#pragma once

#include "file-tools/ShredMode.h"

#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// Registers `ShredModes` with QML under that name: the namespace needs Qt Core alone, so the
/// libraries below the screens can hold it, and it cannot declare itself.
namespace ShredModesForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(zelvix::ShredModes)
QML_NAMED_ELEMENT(ShredModes)
} // namespace ShredModesForeign

} // namespace zelvix
