#pragma once

#include <QObject>

namespace zelvix {

/// The sections of the tools tab, in the order of its list (QML: the namespace `ToolSections`,
/// whose values choose the section each place of the list loads).
namespace ToolSections {
Q_NAMESPACE

enum class Tool {
    Spotlight,
    Cache,
    Actions,
    TimeMachine,
    Shredder,
    Privacy,
    Battery,
    Network,
    KeepAwake,
    Extensions,
    LoginItems
};
Q_ENUM_NS(Tool)
} // namespace ToolSections

} // namespace zelvix
