#pragma once

#include "sweepers/SoundLibraryError.h"
#include "sweepers/SoundLibraryItem.h"

#include "HostPaths.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace zelvix {

class PrivilegedOperations;

namespace platform {
class TrashService;
}

/// Finds the large audio content libraries of the music applications (loops, instrument
/// libraries, lessons, studio content, templates), measures them and removes one on request:
/// to the Trash, and for the system folders with administrator authorisation when the Trash
/// refuses, through the helper's typed removal (by open handles from the root folder, never
/// a shell). Only the home folder and four system roots are ever touched, compared by whole
/// path components, and never through a link. Holds no state; blocking (a removal waits
/// for the administrator prompt); any thread.
class SoundLibrarySweeper
{
public:
    /// Libraries of no more than this many bytes are not listed.
    static constexpr std::int64_t minimumBytes = 1000000;

    struct Environment
    {
        /// The system rows are mapped through its system root; the user rows lie in its home.
        platform::HostPaths paths;
        platform::TrashService* trash = nullptr;
        /// Removes a system library as root (the helper's `removeSystemItem`).
        PrivilegedOperations* privileged = nullptr;

        /// This host's folders, the user's Trash and the helper's removal.
        static Environment host();
    };

    explicit SoundLibrarySweeper(Environment environment);

    /// The system roots under which an administrator removal is allowed, logical paths
    /// (`PrivilegedRemovalPlaces`, which the helper checks again).
    static const QStringList& allowedPrefixes();

    /// The present libraries above `minimumBytes`, largest first (equal sizes keep the
    /// table's order), none selected.
    std::vector<SoundLibraryItem> scanSoundLibraries() const;
    /// What a removal did: the error when the library stays, and the bytes that left.
    struct Removal
    {
        std::optional<SoundLibraryError> error;
        std::int64_t removedBytes = 0;
    };

    /// Removes the library while it is as the scan listed it (one replaced or changed since
    /// stays and fails as refused by the Trash); the error when it stays.
    Removal removeLibrary(const SoundLibraryItem& item) const;

private:
    std::int64_t calculateSize(const QString& path) const;
    Removal removeAsAdministrator(const SoundLibraryItem& item, const QString& path) const;
    Removal moveToTrash(const SoundLibraryItem& item, const QString& path, const QString& anchor) const;

    Environment m_env;
};

} // namespace zelvix
