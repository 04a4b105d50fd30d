#include "ShreddingOperations.h"

#include "FileStat_p.h"
#include "FileSystemError.h"
#include "OwnFileOperations.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <linux/fs.h>
#include <stdio.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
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

void ShreddingOperations::unlock(const DirectoryHandle& parent, const FileEntry& entry)
{
    if (!isLockable(entry))
        return;
    // The flags need a real descriptor; unreadable entries keep theirs (clearing them needs
    // privileges their owner lacks anyway).
    {
        const EntryDescriptor readable(parent, entry, O_RDONLY);
        if (readable.isOpen())
            clearLockFlags(readable.fd());
    }
    const EntryDescriptor pinned(parent, entry, O_PATH);
    if (!pinned.isOpen())
        return;
    // The descriptor pins the very entry described; its /proc name reaches that inode only.
    char procPath[64];
    std::snprintf(procPath, sizeof procPath, "/proc/self/fd/%d", pinned.fd());
    ::chmod(procPath, S_IRWXU);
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
