#pragma once

#include "file-tools/DuplicateAutoSelectRule.h"

#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// Registers `DuplicateAutoSelectRules` with QML under that name: the namespace needs Qt Core alone, so the
/// libraries below the screens can hold it, and it cannot declare itself.
namespace DuplicateAutoSelectRulesForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(zelvix::DuplicateAutoSelectRules)
QML_NAMED_ELEMENT(DuplicateAutoSelectRules)
} // namespace DuplicateAutoSelectRulesForeign

} // namespace zelvix
