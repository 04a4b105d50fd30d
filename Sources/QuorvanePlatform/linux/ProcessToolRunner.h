#pragma once

#include "ToolRunner.h"

namespace zelvix::platform {

/// Starts real child processes.
class ProcessToolRunner final : public ToolRunner
{
public:
    ToolResult run(const ToolRequest& request) override;
};

} // namespace zelvix::platform
