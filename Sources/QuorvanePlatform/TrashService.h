#pragma once

#include "RemovalResult.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace zelvix::platform {

/// The user's Trash: one place that moving, measuring and emptying all use.
/// Blocking; any thread.
class TrashService
{
public:
    virtual ~TrashService() = default;

    /// Moves the item to the Trash; false when it could not be moved (it then stays put).
    virtual bool moveToTrash(const QString& path) = 0;

    /// The existing folders that hold the trashed items themselves.
    virtual QStringList itemFolders() const = 0;

    /// Removes every trashed item with its record; reports what went.
    virtual RemovalResult empty() = 0;

    /// The measured size of everything in the Trash (see `FileTreeWalker::directorySize`);
    /// with `skipHidden`, hidden items are left out and hidden folders not entered.
    std::int64_t sizeBytes(bool skipHidden = false) const;

    /// The current user's Trash on this host.
    static TrashService& system();
};

} // namespace zelvix::platform
