#pragma once

#include "details/DetailPanelKind.h"

#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// Registers `DetailPanelKinds` with QML under that name: the namespace needs Qt Core alone, so the
/// libraries below the screens can hold it, and it cannot declare itself.
namespace DetailPanelKindsForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(zelvix::DetailPanelKinds)
QML_NAMED_ELEMENT(DetailPanelKinds)
} // namespace DetailPanelKindsForeign

} // namespace zelvix
