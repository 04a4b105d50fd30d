#pragma once

#include <QObject>

namespace zelvix {

/// What a top-process row shows at its end and under its name (QML: the namespace
/// `TopProcess`). Every value name is unique in the namespace, so QML reads them unscoped.
namespace TopProcess {
Q_NAMESPACE

/// A spinner while it restarts, Force Quit while it hangs, Restart and Quit for an
/// application, or no buttons.
enum class ActionArea { NoButtons, Spinner, ForceQuit, RestartAndQuit };
Q_ENUM_NS(ActionArea)

enum class Note { NoNote, NotResponding, HighCPU };
Q_ENUM_NS(Note)
} // namespace TopProcess

} // namespace zelvix
