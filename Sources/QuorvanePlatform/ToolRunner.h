#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace zelvix::platform {

/// One child process to run: an explicit executable and argument list, never a shell.
/// The executable is used as given (no search of PATH); it inherits our environment.
struct ToolRequest
{
    QString executable;
    QStringList arguments;
    /// A tool still running after this is killed (with anything it started) and counts as
    /// one that could not run. Zero or less waits without a limit.
    std::chrono::milliseconds timeout = std::chrono::seconds(60);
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
    /// False when the tool could not be started or was killed at its time-out.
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
