#pragma once

#include "NativePath.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace zelvix::platform {

class RegularFile;

/// What identifies one state of a file: device, inode, size, modification and change
/// times. A file rewritten, replaced or touched in place gets a different stamp (the change
/// time moves with every write, whatever the modification time is set back to).
struct FileStamp
{
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t sizeBytes = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::int64_t changedNanoseconds = 0;

    bool operator==(const FileStamp&) const = default;

    /// The stamp of what `path` names now (links followed); absent when nothing can be
    /// found there.
    static std::optional<FileStamp> of(const QString& path);
    static std::optional<FileStamp> of(const NativePath& path);
    /// The stamp of an open file, which is exactly what is read through it.
    static FileStamp of(const RegularFile& file);
};

/// One file a verdict was drawn from, with its stamp at the time (absent: it was missing),
/// so a cached verdict can tell when the file has changed since.
struct ExaminedFile
{
    QString path;
    std::optional<FileStamp> stamp;

    bool operator==(const ExaminedFile&) const = default;

    /// The file is as it was when examined (still missing counts as unchanged).
    bool isUnchanged() const { return FileStamp::of(path) == stamp; }
};

} // namespace zelvix::platform
