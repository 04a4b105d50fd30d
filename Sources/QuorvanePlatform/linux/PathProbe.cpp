/*
 * Tells whether a path exists, is missing, or cannot be judged, from a single `stat`.
 */
#include "PathProbe.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>

namespace zelvix::platform {

PathState PathProbe::state(const QString& path)
{
    return state(NativePath::fromText(path));
}

PathState PathProbe::state(const NativePath& path)
{
    if (path.isEmpty())
        return PathState::missing;
    struct stat st
    {
    };
    // `stat` follows links, so a link whose target is gone counts as missing.
    if (::stat(path.data(), &st) == 0)
        return PathState::exists;
    // Other errors, such as `EACCES` on a parent folder, prove nothing about the path.
    switch (errno) {
    case ENOENT:
    case ENOTDIR:
    case ELOOP:
        return PathState::missing;
    default:
        return PathState::unknown;
    }
}

} // namespace zelvix::platform
