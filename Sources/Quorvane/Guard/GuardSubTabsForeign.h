#pragma once

#include "guard/GuardSubTab.h"

#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// Registers `GuardSubTabs` with QML under that name: the namespace needs Qt Core alone, so the
/// libraries below the screens can hold it, and it cannot declare itself.
namespace GuardSubTabsForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(zelvix::GuardSubTabs)
QML_NAMED_ELEMENT(GuardSubTabs)
} // namespace GuardSubTabsForeign

} // namespace zelvix
