#pragma once

#include "apps/AppsSubTab.h"

#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// Registers `AppsSubTabs` with QML under that name: the namespace needs Qt Core alone, so the
/// libraries below the screens can hold it, and it cannot declare itself.
namespace AppsSubTabsForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(zelvix::AppsSubTabs)
QML_NAMED_ELEMENT(AppsSubTabs)
} // namespace AppsSubTabsForeign

} // namespace zelvix
