#pragma once

#include "ToolRunner.h"

#include <QMutex>

#include <vector>

namespace zelvix::platform {

/// Replays captured tool output and records every request, for tests.
class FakeToolRunner final : public ToolRunner
{
public:
    ToolResult run(const ToolRequest& request) override;

    /// The result of the next run of `executable` (any arguments); queued in order.
    void enqueue(const QString& executable, ToolResult result);
    std::vector<ToolRequest> requests() const;

private:
    mutable QMutex m_mutex;
    std::vector<std::pair<QString, ToolResult>> m_queue;
    std::vector<ToolRequest> m_requests;
};

} // namespace zelvix::platform
