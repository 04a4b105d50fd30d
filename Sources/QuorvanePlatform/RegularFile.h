#pragma once

#include "NativePath.h"

#include "FileIdentity.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace zelvix::platform {

class DirectoryHandle;

/// One regular file open for reading. Opening never blocks and never leaves anything but a
/// regular file open: a FIFO, a socket, a device or a folder throws at once. Movable, not
/// copyable; closes itself. Use it from one thread at a time. Every failure throws
/// `FileSystemError`.
class RegularFile
{
public:
    struct Options
    {
        /// The last component must not be a symbolic link (`O_NOFOLLOW`; a link throws ELOOP).
        bool noFollow = false;
        /// Leaves the access date as it is (`O_NOATIME`); where the system refuses that
        /// (a file of another user), the file is opened without it.
        bool keepAccessTime = false;
        /// The file must be this one (device and inode), else it throws ENOENT as if it had
        /// gone: a file swapped in at the path since it was listed is never read.
        std::optional<FileIdentity> expected;
    };

    RegularFile() = default;
    ~RegularFile();
    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&& other) noexcept;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    /// Opens `path` (`O_RDONLY|O_NONBLOCK|O_CLOEXEC`, links followed unless asked not to).
    /// Anything that is not a regular file throws: a folder EISDIR, any other kind EINVAL.
    static RegularFile open(const QString& path, const Options& options);
    static RegularFile open(const QString& path) { return open(path, Options{}); }
    /// The same for a path as the file system stores it (`path()` is then its display text).
    static RegularFile open(const NativePath& path, const Options& options);
    /// The entry `nativeName` of the open `folder`, opened as `open` opens a path but found in
    /// that folder alone: no path is walked again, so a reader of many files of one folder
    /// pays one name's lookup each. A closed `folder` throws ENOENT.
    static RegularFile openIn(const DirectoryHandle& folder, const QByteArray& nativeName, const Options& options);

    bool isOpen() const { return m_fd >= 0; }
    const QString& path() const { return m_path; }
    /// The file's size in bytes when it was opened.
    std::int64_t size() const { return m_size; }
    FileIdentity identity() const { return m_identity; }

    /// Reads up to `capacity` bytes into `buffer` from the current position; fewer only at
    /// the end of the file, 0 there.
    std::size_t read(char* buffer, std::size_t capacity);
    /// Reads from the current position until the end of the file or `maxBytes`, whichever
    /// comes first. A caller that must know whether more was there asks for one byte more.
    QByteArray readUpTo(std::int64_t maxBytes);
    /// Moves to `offset` from the start and reads as `readUpTo` does; past the end, nothing.
    QByteArray readAt(std::int64_t offset, std::int64_t maxBytes);

    /// The whole content of the regular file at `path` when it holds at most `maxBytes`;
    /// nothing when it is missing, unreadable, not a regular file or larger. Never throws.
    static std::optional<QByteArray> readWhole(const QString& path, std::int64_t maxBytes);

    /// The descriptor, for the platform implementation only.
    int descriptor() const { return m_fd; }

private:
    RegularFile(int fd, QString path, std::int64_t size, FileIdentity identity);
    /// `name` opened relative to `folder` (or `AT_FDCWD`); `pathText` makes the path's display
    /// text, for the errors and `path()`.
    template <typename PathText>
    static RegularFile openAt(int folder, const char* name, const PathText& pathText, const Options& options);
    void close();

    int m_fd = -1;
    QString m_path;
    std::int64_t m_size = 0;
    FileIdentity m_identity;
};

} // namespace zelvix::platform
