#pragma once

#include "details/ProcessListRules.h"

#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// Registers `ProcessCategoryFilters` with QML under that name: the namespace needs Qt Core alone, so the
/// libraries below the screens can hold it, and it cannot declare itself.
namespace ProcessCategoryFiltersForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(zelvix::ProcessCategoryFilters)
QML_NAMED_ELEMENT(ProcessCategoryFilters)
} // namespace ProcessCategoryFiltersForeign

} // namespace zelvix
