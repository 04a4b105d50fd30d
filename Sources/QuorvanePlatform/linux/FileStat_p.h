/*
 * Turns one stat result and the entry's raw name into a FileEntry, with small helpers for the
 * type, the times and the joined path.
 */
#pragma once

#include "FileEntry.h"

#include <QFile>

#include <sys/stat.h>

namespace zelvix::platform::detail {

inline FileType fileTypeOf(mode_t mode)
{
    if (S_ISREG(mode))
        return FileType::regular;
    if (S_ISDIR(mode))
        return FileType::directory;
    // Reached only when the mode was read without following the link, as lstat does.
    if (S_ISLNK(mode))
        return FileType::symbolicLink;
    return FileType::other;
}

inline std::chrono::system_clock::time_point timeOf(const struct timespec& ts)
{
    using namespace std::chrono;
    return system_clock::time_point(
        duration_cast<system_clock::duration>(seconds(ts.tv_sec) + nanoseconds(ts.tv_nsec)));
}

inline QString joinPath(const QString& parent, const QString& name)
{
    // Keeps the root folder from giving a double slash: "/" and "etc" join to "/etc".
    if (parent.endsWith(QLatin1Char('/')))
        return parent + name;
    return parent + QLatin1Char('/') + name;
}

inline FileEntry entryFromStat(const QString& parentPath, const NativePath& parentNativePath,
                                const QByteArray& nativeName, const struct stat& st)
{
    FileEntry e;
    e.nativeName = nativeName;
    e.name = QFile::decodeName(nativeName);
    e.path = joinPath(parentPath, e.name);
    // Built from the raw name bytes, because decoding to QString can lose bytes that are not valid
    // in the locale's encoding.
    e.nativePath = parentNativePath.child(nativeName);
    e.type = fileTypeOf(st.st_mode);
    e.sizeBytes = std::int64_t(st.st_size);
    // On Linux st_blocks counts units of 512 bytes whatever the file system's block size: 8 blocks
    // are 4096 bytes. A sparse file can have less here than in sizeBytes.
    e.allocatedBytes = std::int64_t(st.st_blocks) * 512;
    e.modified = timeOf(st.st_mtim);
    e.accessed = timeOf(st.st_atim);
    e.ownerId = std::uint32_t(st.st_uid);
    e.device = std::uint64_t(st.st_dev);
    e.inode = std::uint64_t(st.st_ino);
    e.linkCount = std::uint64_t(st.st_nlink);
    return e;
}

} // namespace zelvix::platform::detail
