#pragma once

#include "FileStamp.h"
#include "HostPaths.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace zelvix::platform {

/// A file the package manager installed, as its database records it.
struct PackagedFile
{
    /// The package that owns the file ("libpython3.11-stdlib").
    QString package;
    /// The installed version is one that a package source with a signed index offers; false
    /// for a package installed from a local file.
    bool fromSignedSource = false;
    /// The digest recorded at installation: lower-case hexadecimal MD5.
    QString md5;
    /// The database files the answer was drawn from, stamped when they were read, so an
    /// answer kept for later can tell when an upgrade or removal has made it stale.
    std::vector<ExaminedFile> examined;

    bool operator==(const PackagedFile&) const = default;
};

/// Which installed package owns a file, and what digest was recorded for it: this system's
/// counterpart of a signature by the system's vendor. The system source reads the dpkg
/// database and apt's package lists (`DpkgInstalledFiles`) through `HostPaths`, so tests
/// point it at a fixture tree. Thread-safe; never throws (an unreadable database owns nothing).
class InstalledPackageFiles
{
public:
    virtual ~InstalledPackageFiles() = default;

    /// The owner of the file at the logical absolute path, whichever of its names the path
    /// is (the merged "/bin" and "/usr/bin", a diverted name); absent when no installed
    /// package records a digest for it.
    virtual std::optional<PackagedFile> find(const QString& logicalPath) const = 0;

    /// The database of the real host, shared by the whole process.
    static const InstalledPackageFiles& system();
    /// The database of the host `hostPaths` name.
    static std::unique_ptr<InstalledPackageFiles> forHost(const HostPaths& hostPaths);
};

} // namespace zelvix::platform
