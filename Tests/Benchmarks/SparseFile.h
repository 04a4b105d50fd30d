#pragma once

// Generated benchmark trees are made of sparse files: they cost inodes, not disk.

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <unistd.h>

namespace zelvix::bench {

/// Creates (or truncates) `path` as a sparse file of `bytes` bytes; true when it has that size.
inline bool makeSparseFile(const QString& path, off_t bytes)
{
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool sized = ::ftruncate(fd, bytes) == 0;
    ::close(fd);
    return sized;
}

} // namespace zelvix::bench
