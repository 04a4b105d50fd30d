#pragma once

#include "guard/PrivacyGroup.h"

#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// Registers `PrivacyGroups` with QML under that name: the namespace needs Qt Core alone, so the
/// libraries below the screens can hold it, and it cannot declare itself.
namespace PrivacyGroupsForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(zelvix::PrivacyGroups)
QML_NAMED_ELEMENT(PrivacyGroups)
} // namespace PrivacyGroupsForeign

} // namespace zelvix
