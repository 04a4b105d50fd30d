#pragma once

#include <QStringList>

namespace zelvix::platform {

/// The files that running processes have mapped into memory (programs and libraries).
/// Blocking; any thread.
class LoadedLibraryReader
{
public:
    virtual ~LoadedLibraryReader() = default;

    /// The distinct mapped files of every process the caller may inspect, each once, in no
    /// particular order; processes that cannot be read add nothing.
    virtual QStringList loadedFilePaths() = 0;

    static LoadedLibraryReader& system();
};

} // namespace zelvix::platform
