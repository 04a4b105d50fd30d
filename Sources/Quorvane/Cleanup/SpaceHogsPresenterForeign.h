#pragma once

#include "SpaceHogsPresenter.h"

#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// Registers `SpaceHogsPresenter` with QML under that name: the namespace needs Qt Core alone, so the
/// libraries below the screens can hold it, and it cannot declare itself.
namespace SpaceHogsPresenterForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(zelvix::SpaceHogsPresenter)
QML_NAMED_ELEMENT(SpaceHogsPresenter)
} // namespace SpaceHogsPresenterForeign

} // namespace zelvix
