#pragma once

#include "tools/ToolSection.h"

#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// Registers `ToolSections` with QML under that name: the namespace needs Qt Core alone, so the
/// libraries below the screens can hold it, and it cannot declare itself.
namespace ToolSectionsForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(zelvix::ToolSections)
QML_NAMED_ELEMENT(ToolSections)
} // namespace ToolSectionsForeign

} // namespace zelvix
