#pragma once

#include "HostPaths.h"

#include <QStringList>

#include <functional>

namespace zelvix {

/// The Full Disk Access probe of a system whose privacy database guards the user's
/// protected folders: tries, in a fixed order, to read the privacy database itself,
/// to open seven protected folders, to read five protected files and to list the seven
/// folders, and answers true at the first place that proves readable. A place that does
/// not exist counts as unreadable. Any thread.
class ProtectedPlacesProbe
{
public:
    /// The file-system calls the probe makes; tests replace them.
    struct Access
    {
        /// Opens the file read-only (and closes it); true when it opened.
        std::function<bool(const QString& path)> openFile;
        /// Opens the folder for listing (and closes it); true when it opened.
        std::function<bool(const QString& path)> openFolder;
        /// Lists the folder; true when the listing succeeded and held at least one entry.
        std::function<bool(const QString& path)> folderHasEntries;

        static Access real();
    };

    /// Step 1: the privacy database, relative to the home folder.
    static const QString& privacyDatabase();
    /// Steps 2 and 4: the protected folders, in order.
    static const QStringList& protectedFolders();
    /// Step 3: the protected files, in order.
    static const QStringList& protectedFiles();

    explicit ProtectedPlacesProbe(platform::HostPaths paths = platform::HostPaths(),
                                  Access access = Access::real());

    bool hasFullDiskAccess() const;

private:
    platform::HostPaths m_paths;
    Access m_access;
};

} // namespace zelvix
