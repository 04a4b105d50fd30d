#pragma once

#include "ToolRunner.h"

#include <QMutex>

#include <optional>
#include <vector>

namespace zelvix::platform {

/// Replays captured tool output and records every request, for tests. Thread-safe.
/// A run takes the oldest queued result whose executable (and, when given, argument
/// list) matches; with none left it answers like an absent tool: not launched,
/// "No such file or directory".
class FakeToolRunner final : public ToolRunner
{
public:
    ToolResult run(const ToolRequest& request) override;

    /// The result of the next run of `executable` (any arguments); queued in order.
    void enqueue(const QString& executable, ToolResult result);
    /// The result of the next run of `executable` with exactly these arguments.
    void enqueue(const QString& executable, const QStringList& arguments, ToolResult result);

    /// Every request so far, in order.
    std::vector<ToolRequest> requests() const;
    /// Every command line so far: the executable followed by its arguments.
    std::vector<QStringList> commandLines() const;
    /// Queued results that no run has taken yet.
    int pendingCount() const;

    /// A tool that ran and exited with `exitCode`.
    static ToolResult exited(int exitCode, const QByteArray& standardOutput = {},
                             const QByteArray& standardError = {});
    /// A tool that could not start ("No such file or directory").
    static ToolResult notLaunched(const QString& launchError);
    /// A tool killed at its time-out.
    static ToolResult timedOut();

private:
    struct Entry
    {
        QString executable;
        std::optional<QStringList> arguments;
        ToolResult result;
    };

    mutable QMutex m_mutex;
    std::vector<Entry> m_queue;
    std::vector<ToolRequest> m_requests;
};

} // namespace zelvix::platform
