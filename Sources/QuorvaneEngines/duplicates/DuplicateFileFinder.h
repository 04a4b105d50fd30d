#pragma once

#include "DirectoryHandle.h"
#include "duplicates/DuplicateGroup.h"
#include "FileIdentity.h"
#include "HostPaths.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace zelvix {

namespace platform {
class TrashService;
}

/// How the finder reads the files it compares. The real one opens each file by its name in
/// its open folder, as it was walked (no link followed, same device and inode, access date
/// kept); tests count or fail reads. Both calls throw `platform::FileSystemError` when the
/// file cannot be read.
class DuplicateFileReader
{
public:
    /// One walked file: its folder, open (closed where it could not be opened again), its name
    /// there and its identity as walked.
    struct Walked
    {
        const platform::DirectoryHandle& folder;
        const QByteArray& name;
        platform::FileIdentity identity;

        /// The path as walked, made only when asked for.
        platform::NativePath path() const { return folder.nativePath().child(name); }
    };

    virtual ~DuplicateFileReader() = default;

    /// Up to `maxBytes` from the start of the file.
    virtual QByteArray prefix(const Walked& file, qsizetype maxBytes) const;
    /// The SHA-256 of the whole file, its 32 bytes; any read error throws, so a partly read
    /// file is never taken for a copy of another.
    virtual QByteArray contentDigest(const Walked& file) const;

    static const DuplicateFileReader& system();
};

/// Finds files of identical content: same size, then the same SHA-256 of the whole file. A file
/// of up to 16,384 bytes is read once, for that digest; a larger one first for the SHA-256 of
/// its first 16,384 bytes, and whole only when another file of its size shares those. One file object under several names (hard links,
/// a folder reached twice) counts once, so no file is ever its own duplicate. Blocking and
/// stateless: scans on several threads do not interfere.
class DuplicateFileFinder
{
public:
    /// Called with the fraction done, 0 to 1, on the scanning thread.
    using Progress = std::function<void(double)>;

    static constexpr qsizetype kPrefixBytes = 16384;
    static constexpr std::int64_t kLargestSize = 10'000'000'000;

    explicit DuplicateFileFinder(platform::HostPaths paths = platform::HostPaths(),
                                 const DuplicateFileReader& reader = DuplicateFileReader::system());

    /// The home folders scanned when no folder is given, in order: the downloads, documents,
    /// desktop, pictures, videos and music folders of the user's desktop.
    QStringList scanFolders() const;

    /// The groups found below `customFolder`, or below `scanFolders()` without one, the largest
    /// waste first. Never throws: whatever cannot be read is left out. Reports 1.0 last.
    std::vector<DuplicateGroup> scan(const std::optional<QString>& customFolder,
                                     const Progress& progress) const;

    /// What a removal moved.
    struct Removal
    {
        /// The sizes, as scanned, of the files that moved.
        std::int64_t freedBytes = 0;
        /// The ids of the files that moved, in order.
        QStringList moved;
    };
    /// Moves each file to the Trash, one at a time; a file that cannot be moved stays where
    /// it is and counts nothing. Never throws.
    static Removal trash(const std::vector<DuplicateFile>& files, platform::TrashService& trash);

private:
    QStringList roots(const std::optional<QString>& customFolder) const;

    platform::HostPaths m_paths;
    const DuplicateFileReader& m_reader;
};

} // namespace zelvix
