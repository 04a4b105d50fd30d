#pragma once

#include <QObject>

namespace zelvix {

/// What the smart disk banner's button does (QML: the namespace `SmartDiskBanner`);
/// `NoAction` while there is no alert.
namespace SmartDiskBanner {
Q_NAMESPACE

enum class Action { NoAction, EmptyTrash, OpenCleanup };
Q_ENUM_NS(Action)
} // namespace SmartDiskBanner

} // namespace zelvix
