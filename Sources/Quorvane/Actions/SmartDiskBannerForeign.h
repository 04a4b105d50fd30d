#pragma once

#include "actions/SmartDiskBannerAction.h"

#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// Registers `SmartDiskBanner` with QML under that name: the namespace needs Qt Core alone, so the
/// libraries below the screens can hold it, and it cannot declare itself.
namespace SmartDiskBannerForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(zelvix::SmartDiskBanner)
QML_NAMED_ELEMENT(SmartDiskBanner)
} // namespace SmartDiskBannerForeign

} // namespace zelvix
