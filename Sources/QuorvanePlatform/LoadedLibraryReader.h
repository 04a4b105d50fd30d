#pragma once

#include "ProcessExecutable.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace zelvix::platform {

/// What one process has loaded and how it was told to load it.
struct ProcessLibraries
{
    qint32 pid = 0;
    /// The program it runs; absent when the link cannot be read.
    std::optional<ProcessExecutable> executable;
    /// argv[0] as the process was started with it; empty when unknown.
    QString argumentZero;
    /// The dynamic loader's variables of its environment that name libraries or folders
    /// ("LD_PRELOAD", "LD_AUDIT", "PATH"), each only when set; absent when the environment
    /// cannot be read (another user's process).
    std::optional<QHash<QString, QString>> loaderVariables;
    /// Every file it has mapped, each once, in order of first appearance (a file removed
    /// since it was mapped keeps the path it had).
    QStringList mappedFiles;
};

/// Every process whose mappings could be read, and how many could not be looked at.
struct ProcessLibrariesSnapshot
{
    std::vector<ProcessLibraries> processes;
    /// Processes (not kernel threads) whose mappings this user may not read.
    int unreadableProcesses = 0;
};

/// The files that running processes have mapped into memory (programs and libraries).
/// Blocking; any thread.
class LoadedLibraryReader
{
public:
    virtual ~LoadedLibraryReader() = default;

    /// The distinct mapped files of every process the caller may inspect, each once, in no
    /// particular order; processes that cannot be read add nothing.
    virtual QStringList loadedFilePaths() = 0;

    /// The same, per process, with the program and the loader's variables; absent where
    /// the system keeps no per-process record (the default).
    virtual std::optional<ProcessLibrariesSnapshot> processLibraries() { return std::nullopt; }

    /// The loader variables `ProcessLibraries::loaderVariables` keeps.
    static const QStringList& loaderVariableNames();

    static LoadedLibraryReader& system();
};

} // namespace zelvix::platform
