#pragma once

#include "HostPaths.h"
#include "LoadedLibraryReader.h"
#include "StartupCatalogue.h"

#include <QString>
#include <QStringList>

namespace zelvix {

/// Where a Linux program's shared libraries are expected to come from, and which of them
/// were forced into it. A library counts as injected when the loader was told to load it
/// (`LD_PRELOAD`, `LD_AUDIT`, "/etc/ld.so.preload"), or when it lies outside the loader's
/// folders ("/etc/ld.so.conf" and what it includes), outside the program's own
/// installation tree and outside the Flatpak and Snap runtimes; so a browser in /opt, a
/// game in the home folder or a Python environment brings no library of its own under
/// suspicion. Reads its two files once, at construction; any thread.
class SharedLibraryPlaces
{
public:
    static inline const QString loaderConfiguration = QStringLiteral("/etc/ld.so.conf");
    /// The start-up catalogue's preload list.
    static inline const QString preloadFile = StartupCatalogue::loaderPreloadFile();

    explicit SharedLibraryPlaces(const platform::HostPaths& paths);

    /// The loader's folders: its trusted defaults, then those the configuration names.
    const QStringList& libraryFolders() const { return m_libraryFolders; }
    /// The libraries "/etc/ld.so.preload" loads into every program, as written.
    const QStringList& preloadedLibraries() const { return m_preloaded; }

    /// Whether a file name is a shared library's (".so", ".so.N...").
    static bool isSharedLibraryName(const QString& path);
    /// The libraries the process's environment tells the loader to add, as written.
    static QStringList requestedBy(const platform::ProcessLibraries& process);
    /// Whether a library named as the loader was told ("/x/y.so", or a bare "y.so" it
    /// looks up in its folders) is the mapped file `path`.
    static bool names(const QString& requested, const QString& path);
    /// The folders the process's program is installed in: the program's folder, or the
    /// folder above a "bin", "sbin", "libexec" or "MacOS" folder; and the same for the
    /// program it was started as (argv[0], looked up in its PATH), which is where an
    /// interpreter of a virtual environment keeps its libraries.
    QStringList installationRoots(const platform::ProcessLibraries& process) const;

    /// Whether the mapped library lies where the process is expected to load from.
    bool isExpectedPlace(const QString& library, const platform::ProcessLibraries& process) const;

private:
    void readConfiguration(const QString& file, int depth);

    platform::HostPaths m_paths;
    QStringList m_libraryFolders;
    QStringList m_preloaded;
    QStringList m_runtimeTrees;
};

} // namespace zelvix
