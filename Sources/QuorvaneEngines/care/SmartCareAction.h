#pragma once

#include <QObject>

namespace zelvix {

/// What the smart care card offers under its three figures (QML: the namespace
/// `SmartCareActions`): the start button, the progress row while scanning or running, the
/// run button, or the result.
namespace SmartCareActions {
Q_NAMESPACE

enum class Action { Start, Scanning, Run, Executing, Completed };
Q_ENUM_NS(Action)
} // namespace SmartCareActions

using SmartCareAction = SmartCareActions::Action;

} // namespace zelvix
