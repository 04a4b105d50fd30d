#pragma once

#include <QObject>

namespace zelvix {

// How one row of the process table looks, both decided by `ProcessDetailRowPresenter`. Two
// namespaces, because QML reaches a namespace's cases by name alone and both enums have an
// unresponsive case.

/// The one status badge of the name line, the first that applies in this order (QML: the
/// namespace `ProcessStatusBadges`).
namespace ProcessStatusBadges {
Q_NAMESPACE

enum class Badge { None, Unresponsive, Zombie, Leak, ThreadBloat, Paused };
Q_ENUM_NS(Badge)
} // namespace ProcessStatusBadges

/// The quit button's three looks, the first that applies (QML: the namespace `ProcessQuitLooks`).
namespace ProcessQuitLooks {
Q_NAMESPACE

enum class Look { Unresponsive, Hovered, Plain };
Q_ENUM_NS(Look)
} // namespace ProcessQuitLooks

using ProcessStatusBadge = ProcessStatusBadges::Badge;
using ProcessQuitLook = ProcessQuitLooks::Look;

} // namespace zelvix
