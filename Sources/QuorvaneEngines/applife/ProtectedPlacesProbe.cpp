/*
 * Finds out whether protected places are readable by trying to read them, not by asking for a
 * status. The candidate paths are fixed lists relative to the home folder; HostPaths resolves
 * them, and three replaceable functions do the actual access. The first success ends the search,
 * and false is returned only after every attempt has failed.
 */
#include "applife/ProtectedPlacesProbe.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace zelvix {

ProtectedPlacesProbe::Access ProtectedPlacesProbe::Access::real()
{
    Access access;
    access.openFile = [](const QString& path) {
        // O_CLOEXEC keeps the descriptor out of a child process that another thread may start
        // before it is closed.
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        ::close(fd);
        return true;
    };
    access.openFolder = [](const QString& path) {
        DIR* dir = ::opendir(QFile::encodeName(path).constData());
        if (!dir)
            return false;
        ::closedir(dir);
        return true;
    };
    access.folderHasEntries = [](const QString& path) {
        DIR* dir = ::opendir(QFile::encodeName(path).constData());
        if (!dir)
            return false;
        bool found = false;
        while (const dirent* entry = ::readdir(dir)) {
            const QByteArray name(entry->d_name);
            // An empty folder still lists "." and "..", so these two prove nothing. The first
            // other name settles the answer, and leaving by break rather than return lets closedir
            // run.
            if (name != "." && name != "..") {
                found = true;
                break;
            }
        }
        ::closedir(dir);
        return found;
    };
    return access;
}

const QString& ProtectedPlacesProbe::privacyDatabase()
{
    static const QString path = QStringLiteral("Library/Application Support/com.apple.TCC/TCC.db");
    return path;
}

const QStringList& ProtectedPlacesProbe::protectedFolders()
{
    static const QStringList folders{
        QStringLiteral("Library/Safari"),   QStringLiteral("Library/Mail"),
        QStringLiteral("Library/Messages"), QStringLiteral("Library/Suggestions"),
        QStringLiteral("Library/Cookies"),  QStringLiteral("Library/PersonalizationPortrait"),
        QStringLiteral("Library/HomeKit"),
    };
    return folders;
}

const QStringList& ProtectedPlacesProbe::protectedFiles()
{
    static const QStringList files{
        QStringLiteral("Library/Safari/Bookmarks.plist"),
        QStringLiteral("Library/Safari/History.db"),
        QStringLiteral("Library/Safari/CloudTabs.db"),
        QStringLiteral("Library/Cookies/Cookies.binarycookies"),
        QStringLiteral("Library/Mail/PersistenceInfo.plist"),
    };
    return files;
}

// All three functions of the access must be set: hasFullDiskAccess calls them unchecked, and an
// empty std::function throws when called.
ProtectedPlacesProbe::ProtectedPlacesProbe(platform::HostPaths paths, Access access)
    : m_paths(std::move(paths)), m_access(std::move(access))
{
}

bool ProtectedPlacesProbe::hasFullDiskAccess() const
{
    // With nothing readable, all 1 + 7 + 5 + 7 = 20 attempts are made; a readable database needs
    // just this one.
    if (m_access.openFile(m_paths.home(privacyDatabase())))
        return true;
    for (const QString& folder : protectedFolders())
        if (m_access.openFolder(m_paths.home(folder)))
            return true;
    for (const QString& file : protectedFiles())
        if (m_access.openFile(m_paths.home(file)))
            return true;
    // Opening is not enough in this step: a folder that lists no entries leaves the search going.
    for (const QString& folder : protectedFolders())
        if (m_access.folderHasEntries(m_paths.home(folder)))
            return true;
    return false;
}

} // namespace zelvix
