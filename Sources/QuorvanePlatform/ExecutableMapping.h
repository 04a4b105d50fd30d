#pragma once

#include <QByteArray>

#include <sys/types.h>

namespace zelvix::platform {

/// One file a process has mapped with execute permission: a library, a plug-in or the
/// program itself.
struct ExecutableMapping
{
    /// Where the file lies, as the kernel names it for that process (a file removed since
    /// it was mapped ends in " (deleted)").
    QByteArray path;
    /// Owner and mode (type and permission bits) of the very file mapped, whatever its
    /// path leads to now.
    uid_t owner = uid_t(-1);
    mode_t mode = 0;

    bool operator==(const ExecutableMapping&) const = default;
};

} // namespace zelvix::platform
