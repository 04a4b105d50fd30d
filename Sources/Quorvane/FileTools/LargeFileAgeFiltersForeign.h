#pragma once

#include "LargeFile.h"

#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// Registers `LargeFileAgeFilters` with QML under that name: the namespace needs Qt Core alone, so the
/// libraries below the screens can hold it, and it cannot declare itself.
namespace LargeFileAgeFiltersForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(zelvix::LargeFileAgeFilters)
QML_NAMED_ELEMENT(LargeFileAgeFilters)
} // namespace LargeFileAgeFiltersForeign

} // namespace zelvix
