#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace zelvix::platform {

/// What becomes of a tool still running at its time-out.
enum class ToolTimeoutAction {
    /// Killed (with anything it started); the run counts as one that could not run.
    kill,
    /// Asked to end (SIGTERM to it and anything it started), then read until it exits, killed
    /// only if it is still there after `terminationGrace`. The run counts as launched, keeps
    /// what the tool wrote and sets `timedOut`.
    terminate,
};

/// One child process to run: an explicit executable and argument list, never a shell.
/// The executable is used as given (no search of PATH); it inherits our environment.
struct ToolRequest
{
    QString executable;
    QStringList arguments;
    /// Zero or less waits without a limit.
    std::chrono::milliseconds timeout = std::chrono::seconds(60);
    ToolTimeoutAction atTimeout = ToolTimeoutAction::kill;
    std::chrono::milliseconds terminationGrace = std::chrono::seconds(2);
    /// Standard error joined into standard output, in the order written.
    bool mergeOutput = false;
    /// Written to the tool's standard input, which is then closed.
    QByteArray standardInput;
    /// Empty means the caller's working directory.
    QString workingDirectory;
};

/// What became of a tool run.
struct ToolResult
{
    /// False when the tool could not be started or was killed at its time-out (unless the
    /// request asked to terminate it, which keeps the run).
    bool launched = false;
    bool timedOut = false;
    /// The exit status; meaningful only when `launched` and the tool exited normally.
    int exitCode = -1;
    /// True when the tool ended by a signal.
    bool crashed = false;
    /// The signal that ended the tool, when `crashed`; otherwise 0.
    int terminationSignal = 0;
    QByteArray standardOutput;
    QByteArray standardError;
    /// Why the tool could not run ("No such file or directory", "timed out").
    QString launchError;

    bool succeeded() const { return launched && !crashed && exitCode == 0; }
};

/// Runs child processes. Blocking: call it from worker threads, never the main thread;
/// any number of threads may run tools at once through one runner.
/// Pipes are drained while waiting, so a chatty tool cannot dead-lock against us.
class ToolRunner
{
public:
    virtual ~ToolRunner() = default;
    virtual ToolResult run(const ToolRequest& request) = 0;

    /// The runner that starts real processes.
    static ToolRunner& system();
};

} // namespace zelvix::platform
