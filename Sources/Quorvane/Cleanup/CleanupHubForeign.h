#pragma once

#include "cleanup/CleanupHubTabs.h"

#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// Registers `CleanupHub` with QML under that name: the namespace needs Qt Core alone, so the
/// libraries below the screens can hold it, and it cannot declare itself.
namespace CleanupHubForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(zelvix::CleanupHub)
QML_NAMED_ELEMENT(CleanupHub)
} // namespace CleanupHubForeign

} // namespace zelvix
