#pragma once

#include "FileEntry.h"

#include <QString>

#include <chrono>
#include <optional>
#include <cstdint>
#include <vector>

namespace zelvix::platform {

/// One item a scan proposed for removal, as it was when listed. A removal acts on it only
/// while the entry at `path` is still the same object in the same state (type, device,
/// inode, size and modification date of the entry itself), so nothing that appeared,
/// was replaced or was written since the listing goes with it. Plain value; any thread.
struct RemovalCandidate
{
    QString path;
    FileType type = FileType::other;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    /// The entry's own size (a folder's is the file system's, not its contents').
    std::int64_t sizeBytes = 0;
    std::chrono::system_clock::time_point modified;
    /// What the scan measured for it: a file's size, the files inside a folder, 0 for a link.
    std::int64_t measuredBytes = 0;
    /// The path as the file system stores it, so a name that is not UTF-8 is still found;
    /// empty when only `path` is known.
    NativePath nativePath;

    bool operator==(const RemovalCandidate&) const = default;

    static RemovalCandidate of(const FileEntry& entry, std::int64_t measuredBytes);
    /// The entry as listed, measured the way a removal counts what leaves (`measure`).
    static RemovalCandidate listed(const FileEntry& entry, const QString& anchor = {});
    /// The entry at `path` as listed now; absent when nothing is there or a link lies on the
    /// way below `anchor`.
    static std::optional<RemovalCandidate> listed(const NativePath& path, const QString& anchor = {});
    /// What removing the entry takes off the disk: a file's logical size, the regular files
    /// below a folder (hidden ones included, each inode once), nothing for a link or any other
    /// entry. No link below `anchor` is followed.
    static std::int64_t measure(const FileEntry& entry, const QString& anchor = {});
    /// True when `now` describes the entry exactly as it was listed.
    bool isUnchanged(const FileEntry& now) const;
    /// The sum of `measuredBytes` over `candidates`.
    static std::int64_t measuredTotal(const std::vector<RemovalCandidate>& candidates);
};

} // namespace zelvix::platform
