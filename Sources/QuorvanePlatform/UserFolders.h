#pragma once

#include "HostPaths.h"

#include <QHash>
#include <QString>

namespace zelvix::platform {

/// The user's standard folders.
enum class UserFolder {
    desktop,
    documents,
    downloads,
    music,
    pictures,
    /// "Movies" on a Mac; the videos folder here.
    movies,
    publicShare,
};

/// Where the user's standard folders are: the XDG user directories of the home folder
/// ("user-dirs.dirs"), else the home folder joined with "Desktop", "Documents", "Downloads",
/// "Music", "Pictures", "Videos", "Public". A localised desktop ("Pulpit", "Pobrane") is
/// honoured. Reads the file once, in the constructor.
class UserFolders
{
public:
    explicit UserFolders(const HostPaths& paths = HostPaths());

    QString path(UserFolder folder) const;

private:
    QString m_home;
    QHash<int, QString> m_configured;
};

} // namespace zelvix::platform
