#pragma once

#include "details/InsightCardLevel.h"

#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// Registers `InsightCardLevels` with QML under that name: the namespace needs Qt Core alone, so the
/// libraries below the screens can hold it, and it cannot declare itself.
namespace InsightCardLevelsForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(zelvix::InsightCardLevels)
QML_NAMED_ELEMENT(InsightCardLevels)
} // namespace InsightCardLevelsForeign

} // namespace zelvix
