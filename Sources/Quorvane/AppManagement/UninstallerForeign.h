#pragma once

#include "apps/UninstallerStates.h"

#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// Registers `Uninstaller` with QML under that name: the namespace needs Qt Core alone, so the
/// libraries below the screens can hold it, and it cannot declare itself.
namespace UninstallerForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(zelvix::Uninstaller)
QML_NAMED_ELEMENT(Uninstaller)
} // namespace UninstallerForeign

} // namespace zelvix
