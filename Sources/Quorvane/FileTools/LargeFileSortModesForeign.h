#pragma once

#include "LargeFile.h"

#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// Registers `LargeFileSortModes` with QML under that name: the namespace needs Qt Core alone, so the
/// libraries below the screens can hold it, and it cannot declare itself.
namespace LargeFileSortModesForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(zelvix::LargeFileSortModes)
QML_NAMED_ELEMENT(LargeFileSortModes)
} // namespace LargeFileSortModesForeign

} // namespace zelvix
