#pragma once

// Generated benchmark trees are made of sparse files: they cost inodes, not disk.

#include <QDir>
#include <QFile>
#include <QString>

#include <cstdint>
#include <random>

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

/// What a generated tree holds, counted as it is made.
struct GeneratedTally
{
    std::int64_t fileBytes = 0;
    int files = 0;

    /// Makes `folder` and `count` sparse files f0, f1, … in it, each of a size drawn by `size`.
    void fillFolder(const QString& folder, int count, std::mt19937_64& random,
                    std::uniform_int_distribution<int>& size)
    {
        QDir().mkpath(folder);
        for (int i = 0; i < count; ++i) {
            const int bytes = size(random);
            if (makeSparseFile(folder + QStringLiteral("/f%1").arg(i), bytes)) {
                fileBytes += bytes;
                ++files;
            }
        }
    }
};

} // namespace zelvix::bench
