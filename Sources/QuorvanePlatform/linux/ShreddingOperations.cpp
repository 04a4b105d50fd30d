#include "ShreddingOperations.h"

#include "FileStat_p.h"
#include "FileSystemError.h"
#include "MountBoundary.h"
#include "OwnFileOperations.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <linux/fiemap.h>
#include <linux/fs.h>
#include <linux/magic.h>
#include <stdio.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace zelvix::platform {
namespace {

constexpr int kNoFollow = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

int openAt(int folder, const QByteArray& name, int flags)
{
    int fd;
    do {
        fd = ::openat(folder, name.constData(), flags);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool matches(const struct stat& st, const FileEntry& entry)
{
    return detail::fileTypeOf(st.st_mode) == entry.type && std::uint64_t(st.st_dev) == entry.device &&
           std::uint64_t(st.st_ino) == entry.inode;
}

bool isEntry(int fd, const FileEntry& entry)
{
    struct stat st
    {
    };
    return ::fstat(fd, &st) == 0 && matches(st, entry);
}

/// A descriptor of `entry` itself (never of a link's target), closed when this goes; not
/// open when the entry cannot be opened or is no longer the one described. O_PATH needs no
/// right on the entry, so its owner can still change the permissions of an unreadable one.
class EntryDescriptor
{
public:
    EntryDescriptor(const DirectoryHandle& parent, const FileEntry& entry, int flags)
    {
        if (entry.isDirectory())
            flags |= O_DIRECTORY;
        m_fd = openAt(parent.descriptor(), entry.nativeName, flags | kNoFollow);
        if (m_fd >= 0 && !isEntry(m_fd, entry)) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~EntryDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    EntryDescriptor(const EntryDescriptor&) = delete;
    EntryDescriptor& operator=(const EntryDescriptor&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    int fd() const { return m_fd; }

private:
    int m_fd = -1;
};

bool isLockable(const FileEntry& entry)
{
    return entry.isRegularFile() || entry.isDirectory();
}

void clearLockFlags(int fd)
{
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0)
        return;
    const int unlocked = flags & ~(FS_IMMUTABLE_FL | FS_APPEND_FL);
    if (unlocked != flags)
        ::ioctl(fd, FS_IOC_SETFLAGS, &unlocked);
}

} // namespace

WritableFile::WritableFile(int fd, QString path, std::int64_t size, FileIdentity identity)
    : m_fd(fd), m_path(std::move(path)), m_size(size), m_identity(identity)
{
}

WritableFile::~WritableFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

WritableFile::WritableFile(WritableFile&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_path(std::move(other.m_path)), m_size(other.m_size),
      m_identity(other.m_identity)
{
}

WritableFile& WritableFile::operator=(WritableFile&& other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
        m_path = std::move(other.m_path);
        m_size = other.m_size;
        m_identity = other.m_identity;
    }
    return *this;
}

ShreddingOperations& ShreddingOperations::system()
{
    static ShreddingOperations operations;
    return operations;
}

ShreddingOperations::Location ShreddingOperations::locate(const NativePath& queued)
{
    // A folder dropped as "…/folder/" is that folder.
    QByteArray bytes = queued.bytes();
    while (bytes.size() > 1 && bytes.endsWith('/'))
        bytes.chop(1);
    const NativePath path(bytes);
    const QByteArray name = path.fileName();
    if (!path.bytes().startsWith('/') || name.isEmpty() || name == "." || name == "..")
        throw FileSystemError(EINVAL, path.displayText());
    const NativePath folderPath = path.parentPath();

    Location location;
    // The folder as the user named it: anchored at itself, so it is opened as it resolves.
    location.folder = DirectoryHandle::open(folderPath, folderPath);
    if (!location.folder.isOpen()) {
        struct stat st
        {
        };
        if (::stat(folderPath.data(), &st) != 0) {
            if (errno == ENOENT || errno == ENOTDIR)
                return location;
            throw FileSystemError(errno, folderPath.displayText());
        }
        throw FileSystemError(S_ISDIR(st.st_mode) ? EACCES : ENOTDIR, folderPath.displayText());
    }
    struct stat st
    {
    };
    if (::fstatat(location.folder.descriptor(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return location;
        throw FileSystemError(errno, path.displayText());
    }
    location.entry = detail::entryFromStat(location.folder.path(), location.folder.nativePath(), name, st);
    return location;
}

FileEntry ShreddingOperations::describeSelf(const DirectoryHandle& folder)
{
    const auto self = folder.self();
    if (!self)
        throw FileSystemError(errno ? errno : EBADF, folder.path());
    return *self;
}

DirectoryHandle ShreddingOperations::openFolder(const DirectoryHandle& parent, const FileEntry& entry)
{
    DirectoryHandle child = parent.openChild(entry);
    if (!child.isOpen())
        throw FileSystemError(errno ? errno : ENOENT, entry.path);
    if (!isEntry(child.descriptor(), entry))
        throw FileSystemError(ENOENT, entry.path);
    return child;
}

std::vector<FileEntry> ShreddingOperations::list(const DirectoryHandle& folder)
{
    errno = 0;
    auto entries = folder.entries();
    if (!entries)
        throw FileSystemError(errno ? errno : EACCES, folder.path());
    return std::move(*entries);
}

bool ShreddingOperations::isMountPoint(const DirectoryHandle& parent, const FileEntry& entry)
{
    return isMountPointAt(parent.descriptor(), entry.nativeName.constData());
}

std::optional<unsigned> ShreddingOperations::unlock(const DirectoryHandle& parent, const FileEntry& entry)
{
    if (!isLockable(entry))
        return std::nullopt;
    // The flags need a real descriptor; unreadable entries keep theirs (clearing them needs
    // privileges their owner lacks anyway).
    {
        const EntryDescriptor readable(parent, entry, O_RDONLY);
        if (readable.isOpen())
            clearLockFlags(readable.fd());
    }
    const EntryDescriptor pinned(parent, entry, O_PATH);
    if (!pinned.isOpen())
        return std::nullopt;
    struct stat st
    {
    };
    const bool known = ::fstat(pinned.fd(), &st) == 0;
    // The descriptor pins the very entry described; its /proc name reaches that inode only.
    char procPath[64];
    std::snprintf(procPath, sizeof procPath, "/proc/self/fd/%d", pinned.fd());
    ::chmod(procPath, S_IRWXU);
    return known ? std::optional<unsigned>(st.st_mode & 07777) : std::nullopt;
}

void ShreddingOperations::setPermissions(const DirectoryHandle& parent, const FileEntry& entry, unsigned mode)
{
    if (!isLockable(entry))
        return;
    const EntryDescriptor pinned(parent, entry, O_PATH);
    if (!pinned.isOpen())
        return;
    char procPath[64];
    std::snprintf(procPath, sizeof procPath, "/proc/self/fd/%d", pinned.fd());
    ::chmod(procPath, mode_t(mode));
}

void ShreddingOperations::stripExtendedAttributes(const DirectoryHandle& parent, const FileEntry& entry)
{
    if (!entry.isRegularFile())
        return;
    const EntryDescriptor file(parent, entry, O_RDONLY);
    if (!file.isOpen())
        return;
    const ssize_t length = ::flistxattr(file.fd(), nullptr, 0);
    if (length <= 0)
        return;
    QByteArray names(length, '\0');
    const ssize_t read = ::flistxattr(file.fd(), names.data(), size_t(names.size()));
    if (read <= 0)
        return;
    for (qsizetype start = 0; start < read;) {
        const char* name = names.constData() + start;
        const qsizetype length = qsizetype(qstrnlen(name, size_t(read - start)));
        ::fremovexattr(file.fd(), name);
        start += length + 1;
    }
}

WritableFile ShreddingOperations::openForWriting(const DirectoryHandle& parent, const FileEntry& entry)
{
    if (!entry.isRegularFile())
        throw FileSystemError(EINVAL, entry.path);
    const int fd = openAt(parent.descriptor(), entry.nativeName, O_WRONLY | kNoFollow);
    if (fd < 0)
        throw FileSystemError(errno, entry.path);
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0 || !matches(st, entry)) {
        ::close(fd);
        throw FileSystemError(ENOENT, entry.path);
    }
    return WritableFile(fd, entry.path, std::int64_t(st.st_size), FileIdentity{st.st_dev, st.st_ino});
}

namespace {

// The file systems known to write a file's new content over its old blocks. Any other one
// (copy-on-write, log-structured, layered like overlayfs, whose write lands in an upper copy,
// or FUSE, whose daemon may put the bytes anywhere) cannot promise that the old bytes go, so
// it is never told they did.
bool writesInPlace(int fd)
{
    struct statfs fs
    {
    };
    if (::fstatfs(fd, &fs) != 0)
        return false;
    constexpr unsigned long exfatMagic = 0x2011bab0;
    const auto magic = static_cast<unsigned long>(fs.f_type);
    // EXT4_SUPER_MAGIC is the one number of ext2, ext3 and ext4.
    for (const unsigned long known : {static_cast<unsigned long>(EXT4_SUPER_MAGIC),
                                      static_cast<unsigned long>(XFS_SUPER_MAGIC),
                                      static_cast<unsigned long>(TMPFS_MAGIC),
                                      static_cast<unsigned long>(MSDOS_SUPER_MAGIC), exfatMagic})
        if (magic == known)
            return true;
    return false;
}

// Whether any extent of the file is shared with another file (a reflinked copy, a
// deduplicated block): writing there gives this file new blocks and leaves the old ones.
bool hasSharedExtents(int fd)
{
    constexpr unsigned kBatch = 64;
    std::vector<char> buffer(sizeof(fiemap) + kBatch * sizeof(fiemap_extent));
    std::uint64_t start = 0;
    for (;;) {
        std::fill(buffer.begin(), buffer.end(), 0);
        auto* map = reinterpret_cast<fiemap*>(buffer.data());
        map->fm_start = start;
        map->fm_length = FIEMAP_MAX_OFFSET - start;
        map->fm_flags = FIEMAP_FLAG_SYNC;
        map->fm_extent_count = kBatch;
        if (::ioctl(fd, FS_IOC_FIEMAP, map) != 0 || map->fm_mapped_extents == 0)
            return false;
        for (unsigned i = 0; i < map->fm_mapped_extents; ++i) {
            const fiemap_extent& extent = map->fm_extents[i];
            if (extent.fe_flags & FIEMAP_EXTENT_SHARED)
                return true;
            if (extent.fe_flags & FIEMAP_EXTENT_LAST)
                return false;
            start = extent.fe_logical + extent.fe_length;
        }
    }
}

} // namespace

bool ShreddingOperations::overwritesInPlace(const DirectoryHandle& parent, const FileEntry& entry)
{
    // Asked before anything is unlocked: a file its owner may not read still tells its file
    // system; its extents then go unasked.
    const EntryDescriptor readable(parent, entry, O_RDONLY);
    if (readable.isOpen())
        return writesInPlace(readable.fd()) && !hasSharedExtents(readable.fd());
    const EntryDescriptor pinned(parent, entry, O_PATH);
    return !pinned.isOpen() || writesInPlace(pinned.fd());
}

std::vector<ShreddingOperations::Range> ShreddingOperations::allocatedRanges(WritableFile& file)
{
    const std::int64_t size = file.size();
    std::vector<Range> ranges;
    for (std::int64_t at = 0; at < size;) {
        const off_t data = ::lseek(file.descriptor(), at, SEEK_DATA);
        if (data < 0) {
            // No data after `at` (the rest is a hole), or no way to tell: then all of it.
            if (errno == ENXIO)
                break;
            return {Range{0, size}};
        }
        if (data >= size)
            break;
        off_t hole = ::lseek(file.descriptor(), data, SEEK_HOLE);
        if (hole < 0)
            return {Range{0, size}};
        hole = std::min<off_t>(hole, size);
        ranges.push_back(Range{data, hole - data});
        at = hole;
    }
    ::lseek(file.descriptor(), 0, SEEK_SET);
    return ranges;
}

void ShreddingOperations::seek(WritableFile& file, std::int64_t offset)
{
    if (::lseek(file.descriptor(), off_t(offset), SEEK_SET) != off_t(offset))
        throw FileSystemError(errno ? errno : EIO, file.path());
}

void ShreddingOperations::write(WritableFile& file, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(file.descriptor(), data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            throw FileSystemError(errno, file.path());
        }
        data += written;
        size -= std::size_t(written);
    }
}

void ShreddingOperations::rewind(WritableFile& file)
{
    if (::lseek(file.descriptor(), 0, SEEK_SET) != 0)
        throw FileSystemError(errno, file.path());
}

void ShreddingOperations::synchronize(WritableFile& file)
{
    // What the full flush to the medium is elsewhere: fsync waits for the device's cache too.
    ::fsync(file.descriptor());
}

void ShreddingOperations::truncate(WritableFile& file)
{
    ::ftruncate(file.descriptor(), 0);
}

void ShreddingOperations::fillRandom(char* data, std::size_t size)
{
    ::arc4random_buf(data, size);
}

bool ShreddingOperations::rename(const DirectoryHandle& folder, const FileEntry& entry, const QByteArray& newName)
{
    OwnFileOperations::note(folder.path() + QLatin1Char('/') + QFile::decodeName(newName));
    return ::renameat2(folder.descriptor(), entry.nativeName.constData(), folder.descriptor(), newName.constData(),
                       RENAME_NOREPLACE) == 0;
}

void ShreddingOperations::removeName(const DirectoryHandle& folder, const QByteArray& name)
{
    if (::unlinkat(folder.descriptor(), name.constData(), 0) != 0)
        throw FileSystemError(errno, detail::joinPath(folder.path(), QFile::decodeName(name)));
}

void ShreddingOperations::removeFolder(const DirectoryHandle& parent, const QByteArray& name)
{
    if (::unlinkat(parent.descriptor(), name.constData(), AT_REMOVEDIR) != 0)
        throw FileSystemError(errno, detail::joinPath(parent.path(), QFile::decodeName(name)));
}

} // namespace zelvix::platform
