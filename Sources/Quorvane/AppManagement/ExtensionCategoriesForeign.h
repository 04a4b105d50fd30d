#pragma once

#include "apps/ExtensionItem.h"

#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// Registers `ExtensionCategories` with QML under that name: the namespace needs Qt Core alone, so the
/// libraries below the screens can hold it, and it cannot declare itself.
namespace ExtensionCategoriesForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(zelvix::ExtensionCategories)
QML_NAMED_ELEMENT(ExtensionCategories)
} // namespace ExtensionCategoriesForeign

} // namespace zelvix
