#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace zelvix {

namespace platform {
class ProcessTable;
}

/// Decides which processes the program leaves alone when it quits, pauses, throttles or
/// soft-resets processes: developer tools, local AI models and agents, runtimes, build and
/// container tools, credential agents, shells, databases, processes started from a
/// terminal, and the desktop session's own processes. Static; any thread.
class SmartProcessGuardian
{
public:
    /// The 87 built-in lower-case name patterns, in their fixed order.
    static const QStringList& builtInProtectedPatterns();
    /// Fragments of terminal-emulator executable paths.
    static const QStringList& terminalProcessPatterns();
    /// Lower-case names of the processes that carry a Linux desktop session (compositors,
    /// X servers, the user's service manager, the message bus, the sound server); stopping
    /// or ending one freezes or ends the session.
    static const QStringList& desktopCriticalProcessNames();
    /// The program's own executables, which are never signalled from a process list.
    static const QStringList& ownExecutableNames();

    static bool matchesPattern(const QString& processName, const QString& pattern);
    /// A built-in or user pattern matches, or the name is one of the desktop's own.
    static bool isProtectedDeveloperProcess(const QString& name, const QStringList& userCustomPatterns);
    static bool isDesktopCriticalProcess(const QString& name);
    /// This process, or one of the program's executables, by pid, path or name.
    static bool isOwnProcess(qint32 pid, const QString& name, const std::optional<QString>& executablePath);

    static std::optional<QString> queryProcessExecutablePath(qint32 pid);
    static std::optional<QString> queryProcessExecutablePath(qint32 pid, platform::ProcessTable& table);
    /// True when the parent, or an ancestor above it (a shell between a command and its
    /// terminal), runs from a terminal emulator's executable.
    static bool isTerminalChild(qint32 parentPid);
    static bool isTerminalChild(qint32 parentPid, platform::ProcessTable& table);

    /// One process on the way up the tree: whether it runs from a terminal emulator's
    /// executable and, when it does not, its parent (absent when it has ended or is its
    /// own parent).
    struct AncestorStep
    {
        bool runsTerminal = false;
        std::optional<qint32> parentPid;
    };
    static AncestorStep ancestorStep(qint32 pid, platform::ProcessTable& table);
    /// `isTerminalChild` with each process's step answered by `step`.
    static bool isTerminalChild(qint32 parentPid, const std::function<AncestorStep(qint32 pid)>& step);
    /// Answers reused for 8 s per process.
    static bool queryIsListeningOnPort(qint32 pid);
    static bool isSafeToSoftReset(qint32 pid, const QString& name, qint32 parentPid, bool canTerminate,
                                  const QStringList& userCustomPatterns);
    static bool isSafeToSoftReset(qint32 pid, const QString& name, qint32 parentPid, bool canTerminate,
                                  const QStringList& userCustomPatterns, platform::ProcessTable& table);

    /// How far up the process tree `isTerminalChild` looks.
    static constexpr int maximumAncestorDepth = 16;
};

} // namespace zelvix
