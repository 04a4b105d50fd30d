#pragma once

#include "HostPaths.h"
#include "LoadedLibraryReader.h"

#include <QByteArray>

namespace zelvix::platform {

/// The files named in /proc/<pid>/maps of every numeric /proc entry that can be read (other
/// users' processes usually cannot, unless we run as root), with each process's exe link,
/// argv[0] and the loader variables of its environment. A mapping of a file that has
/// since been removed (" (deleted)") names the path it had.
class ProcMapsLoadedLibraryReader final : public LoadedLibraryReader
{
public:
    explicit ProcMapsLoadedLibraryReader(HostPaths paths = HostPaths());

    QStringList loadedFilePaths() override;
    std::optional<ProcessLibrariesSnapshot> processLibraries() override;

    /// The file paths one maps text names, in order of first appearance, each once.
    static QStringList parseMaps(const QByteArray& maps);
    /// The loader variables of a NUL-separated environment (the last setting of a name wins,
    /// as the loader reads it).
    static QHash<QString, QString> loaderVariablesOf(const QByteArray& environ);

private:
    HostPaths m_paths;
};

} // namespace zelvix::platform
