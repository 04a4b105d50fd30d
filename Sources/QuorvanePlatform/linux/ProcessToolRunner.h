#pragma once

#include "ToolRunner.h"

namespace zelvix::platform {

/// Starts real child processes with posix_spawn: no shell, no search of PATH, only the
/// three standard streams inherited (every other descriptor is closed in the child),
/// signal mask and dispositions reset, and the child leading a process group of its own
/// so that a time-out kills the tool together with anything it started.
/// Stateless: one instance serves any number of threads at once.
class ProcessToolRunner final : public ToolRunner
{
public:
    ToolResult run(const ToolRequest& request) override;
};

} // namespace zelvix::platform
