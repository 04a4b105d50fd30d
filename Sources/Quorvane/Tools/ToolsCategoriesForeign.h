#pragma once

#include "tools/ToolsCategory.h"

#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// Registers `ToolsCategories` with QML under that name: the namespace needs Qt Core alone, so the
/// libraries below the screens can hold it, and it cannot declare itself.
namespace ToolsCategoriesForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(zelvix::ToolsCategories)
QML_NAMED_ELEMENT(ToolsCategories)
} // namespace ToolsCategoriesForeign

} // namespace zelvix
