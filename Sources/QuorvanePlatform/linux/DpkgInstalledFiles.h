#pragma once

#include "InstalledPackageFiles.h"

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QStringList>

#include <array>
#include <memory>

namespace zelvix::platform {

/// Installed files from the dpkg database of a host: "/var/lib/dpkg/status" (installed
/// packages, versions, configuration files with their digests), "info/<package>.md5sums"
/// (every other file's digest) and "diversions"; apt's lists folder tells which versions a
/// signed source offers (`AptPackageLists`).
///
/// A package counts as from a signed source when some index of a source with a signed
/// release file offers a package of its name, whatever the version: an installed version the
/// archive has since superseded is still the archive's (its index lists only the newest).
/// Any other installed package is apt's "local" one: installed from a .deb file, or from a
/// source since removed or unsigned. (A local .deb that takes an archive package's name counts
/// as the archive's; installing one needs root, as does rewriting the database.)
/// Names: a top-level folder that is a link to its "/usr" twin ("/bin" → "usr/bin", a merged
/// "/usr") names the same files as that twin; a file diverted by another package is found
/// at its diverted name.
///
/// The database is read on first use and read again when its status file, diversions or
/// apt's lists change. Thread-safe.
class DpkgInstalledFiles final : public InstalledPackageFiles
{
public:
    explicit DpkgInstalledFiles(HostPaths hostPaths);
    ~DpkgInstalledFiles() override;

    std::optional<PackagedFile> find(const QString& logicalPath) const override;

private:
    struct Index;
    /// The index for the database as it is now, read again when it changed.
    std::shared_ptr<const Index> current() const;
    std::shared_ptr<const Index> load() const;
    std::vector<ExaminedFile> stamps() const;

    const HostPaths m_hostPaths;
    mutable QMutex m_lock;
    mutable std::shared_ptr<const Index> m_index;
};

} // namespace zelvix::platform
