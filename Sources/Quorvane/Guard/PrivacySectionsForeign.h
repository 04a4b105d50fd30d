#pragma once

#include "guard/PrivacySection.h"

#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// Registers `PrivacySections` with QML under that name: the namespace needs Qt Core alone, so the
/// libraries below the screens can hold it, and it cannot declare itself.
namespace PrivacySectionsForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(zelvix::PrivacySections)
QML_NAMED_ELEMENT(PrivacySections)
} // namespace PrivacySectionsForeign

} // namespace zelvix
