#pragma once

#include "SmartCleanPresenter.h"

#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// Registers `SmartCleanPresenter` with QML under that name: the namespace needs Qt Core alone, so the
/// libraries below the screens can hold it, and it cannot declare itself.
namespace SmartCleanPresenterForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(zelvix::SmartCleanPresenter)
QML_NAMED_ELEMENT(SmartCleanPresenter)
} // namespace SmartCleanPresenterForeign

} // namespace zelvix
