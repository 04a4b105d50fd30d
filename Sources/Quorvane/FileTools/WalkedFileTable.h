#pragma once

#include "FileEntry.h"
#include "FileIdentity.h"
#include "NativePath.h"

#include <QByteArray>
#include <QHash>

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace zelvix {

/// The regular files of a walk at 40 bytes each: identity, size, folder and name. Each
/// folder's path is kept once and the names lie end to end in large blocks, so a tree of
/// hundreds of thousands of files costs a few megabytes until a file's whole path is asked
/// for. Filled by a parallel walk's visitors on several threads at once (each thread into
/// its own part, no lock per file, nothing ever moved or copied), read once the walk is over.
class WalkedFileTable
{
public:
    struct File
    {
        platform::FileIdentity identity;
        std::int64_t sizeBytes = 0;
        /// The name's bytes, ended by a NUL, in one of the table's blocks.
        const char* name = nullptr;
        std::uint32_t folder = 0;
    };

    WalkedFileTable();
    ~WalkedFileTable();
    WalkedFileTable(const WalkedFileTable&) = delete;
    WalkedFileTable& operator=(const WalkedFileTable&) = delete;

    /// The files added from here on lie below the root at `root` among the scanned roots.
    /// Call between walks, never during one.
    void beginRoot(int root);
    /// Keeps `entry`, a regular file; safe from several threads at once.
    void add(const platform::FileEntry& entry);
    /// Every file added, in no fixed order; they live as long as the table. Call after the walks.
    std::vector<const File*> files() const;

    /// The place among the roots of the root `file` was found below.
    int root(const File& file) const { return m_folders[file.folder].root; }
    /// The path exactly as walked.
    platform::NativePath path(const File& file) const;
    /// Path order, as `NativePath`'s, without building either path.
    bool pathBefore(const File& a, const File& b) const;

private:
    struct Folder
    {
        /// The path up to the file names, the joining slash included.
        QByteArray prefix;
        int root = 0;
    };
    /// What one thread adds during one root's walk; a deque's elements stay where they are.
    struct Part
    {
        std::deque<File> files;
        std::vector<std::unique_ptr<char[]>> nameBlocks;
        std::size_t nameBlockFree = 0;
        char* nameEnd = nullptr;

        const char* keepName(const char* bytes, std::size_t size);
    };
    friend struct WalkedFileCursor;

    Part& partOfThisThread();
    std::uint32_t folderOf(const QByteArray& prefix);

    /// Tells this table's parts apart from any other table's, and one root's from the next.
    std::uint64_t m_fill = 0;
    int m_root = 0;
    std::mutex m_mutex;
    std::vector<std::unique_ptr<Part>> m_parts;
    std::vector<Folder> m_folders;
    QHash<QByteArray, std::uint32_t> m_folderIndex;
};

} // namespace zelvix
