#pragma once

#include "guard/GuardSeverityFilter.h"

#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// Registers `GuardSeverityFilters` with QML under that name: the namespace needs Qt Core alone, so the
/// libraries below the screens can hold it, and it cannot declare itself.
namespace GuardSeverityFiltersForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(zelvix::GuardSeverityFilters)
QML_NAMED_ELEMENT(GuardSeverityFilters)
} // namespace GuardSeverityFiltersForeign

} // namespace zelvix
