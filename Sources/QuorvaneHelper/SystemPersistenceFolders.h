#pragma once

#include "HelperHost.h"

#include <QString>

#include <optional>
#include <vector>

namespace zelvix {

/// The system folders whose entries start programs, between which and the daemon's vault the
/// vault moves carry a file: the other system's launchd folders (where a root has them) and
/// this one's counterparts, the administrator's unit folders and the autostart folder. Each
/// knows how its service manager lets go of an entry before it leaves and takes note after
/// it came or went; a manager that does not run here is not asked (launchd never does: the
/// launchd folders' entries are moved without a word to any manager).
struct SystemPersistenceFolder
{
    enum class Kind { launchd, systemUnits, userUnits, autostart };

    QString path;
    Kind kind;

    /// Every folder, in the order the refusal texts name them.
    static const std::vector<SystemPersistenceFolder>& all();
    /// The folder `path` lies directly in (by its text, a standard path), if any.
    static std::optional<SystemPersistenceFolder> holding(const QString& path);

    /// Before the entry `name` leaves: systemd disables and stops the unit (every user's
    /// manager forgets a user unit). Best effort; nothing is answered.
    void release(const HelperHost& host, const QString& name) const;
    /// After an entry came or went: systemd reloads its units. Best effort.
    void takeNote(const HelperHost& host) const;
};

} // namespace zelvix
