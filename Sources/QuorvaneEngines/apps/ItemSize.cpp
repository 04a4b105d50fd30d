/*
 * Measures what a path holds by trying the deep folder size first, then falling back to a single
 * lstat(2) of the path itself.
 */
#include "apps/ItemSize.h"

#include "maintenance/MaintenanceActions.h"

#include <QFile>

#include <sys/stat.h>

namespace zelvix::ItemSize {

namespace {

std::int64_t ownSize(const QString& path)
{
    struct stat st
    {
    };
    // A folder counts as 0 here, not as the size of its directory entry.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || S_ISDIR(st.st_mode))
        return 0;
    return st.st_size;
}

} // namespace

std::int64_t measure(const QString& path)
{
    const std::int64_t deep = MaintenanceActions::directorySize(path);
    return deep > 0 ? deep : ownSize(path);
}

bool exists(const QString& path)
{
    struct stat st
    {
    };
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

} // namespace zelvix::ItemSize
