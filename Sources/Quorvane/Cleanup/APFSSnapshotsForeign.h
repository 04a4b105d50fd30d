#pragma once

#include "APFSSnapshotRows.h"

#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// Registers `APFSSnapshots` with QML under that name: the namespace needs Qt Core alone, so the
/// libraries below the screens can hold it, and it cannot declare itself.
namespace APFSSnapshotsForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(zelvix::APFSSnapshots)
QML_NAMED_ELEMENT(APFSSnapshots)
} // namespace APFSSnapshotsForeign

} // namespace zelvix
