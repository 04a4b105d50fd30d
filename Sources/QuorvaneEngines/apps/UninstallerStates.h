#pragma once

#include <QObject>

namespace zelvix {

/// The uninstaller's two tabs and what its orphaned data tab shows (QML: the namespace
/// `Uninstaller`). Every value name is unique in the namespace, so QML reads them unscoped.
namespace Uninstaller {
Q_NAMESPACE

enum class Tab { Installed, Orphaned };
Q_ENUM_NS(Tab)

/// `Idle` until the tab's first scan.
enum class OrphanedState { Idle, Scanning, Empty, Results };
Q_ENUM_NS(OrphanedState)
} // namespace Uninstaller

} // namespace zelvix
