#pragma once

#include "DiskBenchmarkCards.h"

#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// Registers `DiskBenchmark` with QML under that name: the namespace needs Qt Core alone, so the
/// libraries below the screens can hold it, and it cannot declare itself.
namespace DiskBenchmarkForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(zelvix::DiskBenchmark)
QML_NAMED_ELEMENT(DiskBenchmark)
} // namespace DiskBenchmarkForeign

} // namespace zelvix
