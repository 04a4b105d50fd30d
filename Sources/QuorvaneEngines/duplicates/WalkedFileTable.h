#pragma once

#include "FileIdentity.h"
#include "NativePath.h"
#include "RegularFileWalk.h"

#include <QByteArray>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace zelvix {

struct WalkedFileCursor;

/// The regular files of a walk at 32 bytes each: inode, size, the device's place in a short
/// list, modification time, folder and name. Each folder's path is kept once and the names lie end to end in
/// large blocks, so a tree of hundreds of thousands of files costs a few megabytes until a
/// file's whole path is asked for. Filled by a parallel walk's visitors on several threads at
/// once (each thread into its own part, no lock per file, nothing ever moved or copied), read
/// once the walk is over.
class WalkedFileTable
{
public:
    /// The largest size a file of the table may have (sizes share a word with the device).
    static constexpr std::int64_t kLargestSize = (std::int64_t(1) << 40) - 1;

    class File
    {
    public:
        std::int64_t sizeBytes() const { return std::int64_t(m_sizeAndDevice & kSizeMask); }
        /// When the contents last changed, as walked: nanoseconds since the epoch.
        std::int64_t modifiedNanoseconds() const { return m_modified; }

    private:
        friend class WalkedFileTable;
        static constexpr std::uint64_t kSizeMask = std::uint64_t(kLargestSize);
        static constexpr int kDeviceShift = 40;

        std::uint32_t device() const { return std::uint32_t(m_sizeAndDevice >> kDeviceShift); }

        std::uint64_t m_inode = 0;
        /// The size below bit 40, the device's place in the table's list above it.
        std::uint64_t m_sizeAndDevice = 0;
        std::int64_t m_modified = 0;
        std::uint32_t m_folder = 0;
        /// Where the name lies in its folder's part: block, then offset in the block.
        std::uint32_t m_name = 0;
    };

    WalkedFileTable();
    ~WalkedFileTable();
    WalkedFileTable(const WalkedFileTable&) = delete;
    WalkedFileTable& operator=(const WalkedFileTable&) = delete;

    /// The files added from here on lie below the root at `root` among the scanned roots.
    /// Call between walks, never during one.
    void beginRoot(int root);
    /// Keeps `file` of `folder`, a regular file of 0 to `kLargestSize` bytes; safe from
    /// several threads at once.
    void add(const platform::NativePath& folder, const platform::RegularFileWalk::File& file);
    /// Every file added, in no fixed order; they live as long as the table. Call after the walks.
    std::vector<const File*> files() const;

    platform::FileIdentity identity(const File& file) const
    {
        return {m_devices[file.device()], ino_t(file.m_inode)};
    }
    /// Where the file lies on the disk, (device, inode) order, without building its identity.
    bool diskBefore(const File& a, const File& b) const;
    bool sameObject(const File& a, const File& b) const
    {
        return a.m_inode == b.m_inode && a.device() == b.device();
    }
    /// The place of the file's folder among the table's folders: files of one folder share it.
    std::uint32_t folder(const File& file) const { return file.m_folder; }
    /// The place among the roots of the root `file` was found below.
    int root(const File& file) const { return m_folders[file.m_folder].root; }
    /// The path exactly as walked.
    platform::NativePath path(const File& file) const;
    /// The path as walked in its two parts, built from nothing: the folder's place among the
    /// table's folders, its path with the slash before the names, and the name, whose bytes
    /// stay in the table and are followed by a NUL there. A file kept whole as its folder's
    /// path (never met) has an empty name.
    struct Entry
    {
        std::uint32_t folder = 0;
        QByteArray folderPath;
        QByteArray name;
    };
    Entry entry(const File& file) const;
    /// Path order, as `NativePath`'s, without building either path.
    bool pathBefore(const File& a, const File& b) const;

private:
    struct Folder
    {
        /// The path up to the file names, the joining slash included.
        QByteArray prefix;
        /// The part holding the names of the folder's files.
        std::uint32_t part = 0;
        int root = 0;
    };
    /// What one thread adds during one root's walk; blocks stay where they are once made.
    struct Part
    {
        std::vector<std::unique_ptr<File[]>> fileBlocks;
        std::size_t filesInLastBlock = 0;
        std::size_t fileCount = 0;
        std::vector<std::unique_ptr<char[]>> nameBlocks;
        std::size_t nameBlockUsed = 0;

        File& newFile();
        /// The name's place (block and offset), ended by a NUL.
        std::uint32_t keepName(const char* bytes, std::size_t size);
        const char* name(std::uint32_t place) const;
    };
    friend struct WalkedFileCursor;

    /// Gives this thread a part of its own for the current fill.
    void startPart(WalkedFileCursor& cursor);
    std::uint32_t newFolder(const QByteArray& prefix, std::uint32_t part);
    std::uint32_t deviceOf(std::uint64_t device);
    const char* name(const File& file) const;

    /// Tells this table's parts apart from any other table's, and one root's from the next.
    std::uint64_t m_fill = 0;
    int m_root = 0;
    std::mutex m_mutex;
    std::vector<std::unique_ptr<Part>> m_parts;
    std::vector<Folder> m_folders;
    /// The devices met, each once, in the order they were met.
    std::vector<dev_t> m_devices;
};

} // namespace zelvix
