/*
 * Shortens a path below the home folder by comparing text alone.
 */
#include "file-tools/HomeAbbreviation.h"

namespace zelvix {

QString abbreviatingHome(const QString& path, const QString& home)
{
    // With "/" as home, every absolute path would otherwise gain a "~".
    if (home.isEmpty() || home == QLatin1String("/"))
        return path;
    const QString prefix = home.endsWith(QLatin1Char('/')) ? home : home + QLatin1Char('/');
    if (!path.startsWith(prefix))
        return path;
    // The slash stays: for "/home/al/" (9 characters), `mid(8)` of "/home/al/x" gives "/x".
    return QLatin1Char('~') + path.mid(prefix.size() - 1);
}

} // namespace zelvix
