#pragma once

#include "details/ProcessRowLooks.h"

#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// Registers `ProcessStatusBadges` with QML under that name: the namespace needs Qt Core alone, so the
/// libraries below the screens can hold it, and it cannot declare itself.
namespace ProcessStatusBadgesForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(zelvix::ProcessStatusBadges)
QML_NAMED_ELEMENT(ProcessStatusBadges)
} // namespace ProcessStatusBadgesForeign

} // namespace zelvix
