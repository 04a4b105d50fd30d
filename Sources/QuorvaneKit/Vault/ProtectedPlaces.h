#pragma once

#include "HostPaths.h"
#include "NativePath.h"
#include "SafetyError.h"
#include "StartupCatalogue.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <sys/types.h>

namespace zelvix {

/// This system's own places, which no tool destroys or moves a user-chosen path out of:
/// - the operating system's trees ("/bin", "/boot", "/dev", "/etc", "/lib*", "/opt",
///   "/proc", "/root", "/run", "/sbin", "/snap", "/srv", "/sys", "/usr" but "/usr/local",
///   "/var") with everything below them, except the user's own items in the shared areas
///   "/tmp", "/var/tmp", "/dev/shm", "/run/media/$USER" and "/run/user/$UID";
/// - "/", "/home", "/media", "/run/media", "/run/media/$USER", the home folder and its
///   top-level user folders as wholes (what is in them stays allowed);
/// - the application's own data, vault and settings folders with everything in them.
/// The home folder and its user folders count in their logical and their resolved forms,
/// so a home that is a link to another disk is still the home. Reads the user folders once,
/// in the constructor; afterwards any thread.
class ProtectedPlaces
{
public:
    struct User
    {
        QString name;
        uid_t id = 0;
    };

    /// The user this process runs as ($USER, else the password entry of the effective id).
    static User currentUser();
    /// The application's data folder ("Zelvix" in the user's data folder, which holds the
    /// vault) and its settings folder ("zelvix" in the user's configuration folder).
    static QStringList defaultApplicationPlaces();

    ProtectedPlaces(const platform::HostPaths& hostPaths, const QStringList& applicationPlaces, User user);

    /// Why the resolved logical path may not be destroyed or moved, or nothing when it may.
    /// Ownership in the shared areas is read from the item itself (through `HostPaths`); an
    /// item that is not there yet (a destination) counts as the user's own.
    std::optional<SafetyError> refusalFor(const platform::NativePath& resolved) const;

    /// The path with a resolved home or user-folder prefix written as its logical form, so
    /// a link that only stands for the home folder is no way out of it.
    QString asNamed(const QString& resolved) const;

    /// The start-up place the logical path is or lies in (a place of the start-up catalogue,
    /// or a launch agents or daemons folder), or nothing.
    std::optional<QString> persistencePlaceOf(const QString& path) const;

private:
    struct Alias
    {
        QString named;
        QString resolved;
    };

    platform::HostPaths m_hostPaths;
    StartupCatalogue m_startup;
    User m_user;
    QStringList m_applicationPlaces;
    QStringList m_wholeFolders;
    QStringList m_homeForms;
    QStringList m_sharedAreas;
    QStringList m_persistencePlaces;
    std::vector<Alias> m_aliases;
};

} // namespace zelvix
