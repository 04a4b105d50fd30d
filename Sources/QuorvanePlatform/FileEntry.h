#pragma once

#include "NativePath.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <cstdint>

namespace zelvix::platform {

/// What a directory entry is, judged on the entry itself: a link is a link, never its target.
enum class FileType {
    regular,
    directory,
    symbolicLink,
    /// Devices, sockets, pipes.
    other,
};

/// One directory entry as the file system describes the entry itself (links not followed).
struct FileEntry
{
    /// The last path component, decoded for display and matching.
    QString name;
    /// The name as the file system stores it; removals use these bytes, never a decoded path.
    QByteArray nativeName;
    /// The parent's path joined with `name`, for showing and matching (lossy for a name that
    /// is not UTF-8: never act on it).
    QString path;
    /// The parent's path joined with `nativeName`: what a record keeps to act on later.
    NativePath nativePath;
    FileType type = FileType::other;
    /// The logical size in bytes (for a link, the length of its target text).
    std::int64_t sizeBytes = 0;
    /// What the file takes on disk: allocated blocks × 512 (less than `sizeBytes` for a
    /// sparse or compressed file, more for a small file in a whole block).
    std::int64_t allocatedBytes = 0;
    std::chrono::system_clock::time_point modified;
    /// When the contents were last read; as exact as the mount lets it be (`relatime`
    /// updates it at most daily, `noatime` never).
    std::chrono::system_clock::time_point accessed;
    std::uint32_t ownerId = 0;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t linkCount = 0;

    bool isHidden() const { return name.startsWith(QLatin1Char('.')); }
    bool isDirectory() const { return type == FileType::directory; }
    bool isRegularFile() const { return type == FileType::regular; }
    bool isSymbolicLink() const { return type == FileType::symbolicLink; }
};

} // namespace zelvix::platform
