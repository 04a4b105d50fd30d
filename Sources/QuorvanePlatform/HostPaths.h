#pragma once

#include "NativePath.h"

#include <QString>

namespace zelvix::platform {

/// Where the file system of the host starts. Services keep paths logical
/// ("/Library/LaunchDaemons/x.plist", the home folder joined with a relative path)
/// and map them here only for the I/O call, so a test can point both at a fixture tree.
class HostPaths
{
public:
    /// The real host: system root "/" and the user's home folder.
    HostPaths();
    HostPaths(QString systemRoot, QString homeDirectory);

    static HostPaths real() { return HostPaths(); }

    const QString& systemRoot() const { return m_systemRoot; }
    /// The logical home folder (for a fixture this is the fixture's home).
    const QString& homeDirectory() const { return m_homeDirectory; }

    /// The file that backs a logical absolute path: the path under the system root.
    /// Paths inside the home folder are not re-rooted: the home folder is already real.
    QString map(const QString& logicalPath) const;
    /// The same for a path as the file system stores it; the bytes below the root stay as
    /// they are, so a name that is not UTF-8 maps to the file of that name.
    NativePath map(const NativePath& logicalPath) const;

    /// The home folder joined with a relative path ("Library/Caches").
    QString home(const QString& relativePath) const;

private:
    QString m_systemRoot;
    QString m_homeDirectory;
};

} // namespace zelvix::platform
