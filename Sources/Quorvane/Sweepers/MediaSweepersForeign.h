#pragma once

#include "sweepers/MediaSweeperRows.h"

#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// Registers `MediaSweepers` with QML under that name: the namespace needs Qt Core alone, so the
/// libraries below the screens can hold it, and it cannot declare itself.
namespace MediaSweepersForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(zelvix::MediaSweepers)
QML_NAMED_ELEMENT(MediaSweepers)
} // namespace MediaSweepersForeign

} // namespace zelvix
