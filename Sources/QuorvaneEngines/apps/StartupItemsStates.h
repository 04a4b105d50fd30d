#pragma once

#include <QObject>

namespace zelvix {

/// What the startup items screen shows and which tab and filter it has chosen (QML: the
/// namespace `StartupItems`, whose values the screen model publishes and its buttons set).
/// Every value name is unique in the namespace, so QML reads them unscoped.
namespace StartupItems {
Q_NAMESPACE

enum class Tab { LoginItems, LaunchAgents };
Q_ENUM_NS(Tab)

enum class AgentFilter { AllAgents, ActiveAgents, OrphanedAgents };
Q_ENUM_NS(AgentFilter)

/// A tab's body: the Automation prompt and the error are the login tab's only.
enum class ListState { Prompt, Error, Loading, List, EmptySearch, Empty };
Q_ENUM_NS(ListState)

/// One agent's badge: its program is gone, it runs, or it waits.
enum class AgentRun { Orphaned, Running, Idle };
Q_ENUM_NS(AgentRun)
} // namespace StartupItems

} // namespace zelvix
