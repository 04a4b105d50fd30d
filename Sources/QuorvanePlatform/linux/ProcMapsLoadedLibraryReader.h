#pragma once

#include "HostPaths.h"
#include "LoadedLibraryReader.h"

#include <QByteArray>

namespace zelvix::platform {

/// The files named in /proc/<pid>/maps of every numeric /proc entry that can be read (other
/// users' processes usually cannot, unless we run as root). A mapping of a file that has
/// since been removed (" (deleted)") names the path it had.
class ProcMapsLoadedLibraryReader final : public LoadedLibraryReader
{
public:
    explicit ProcMapsLoadedLibraryReader(HostPaths paths = HostPaths());

    QStringList loadedFilePaths() override;

    /// The file paths one maps text names, in order of first appearance, each once.
    static QStringList parseMaps(const QByteArray& maps);

private:
    HostPaths m_paths;
};

} // namespace zelvix::platform
