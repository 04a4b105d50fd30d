/*
 * Holds one folder entry by descriptor, so answers about it come from the same inode whatever
 * happens to its name. The constructor opens the entry and takes one fstat, which is() and
 * digest() then compare against; linkDestination() reads the link itself.
 */
#include "PinnedItem.h"

#include "FileDigest.h"
#include "FileSystemError.h"
#include "RegularFile.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <unistd.h>

namespace zelvix {

PinnedItem::PinnedItem(const platform::DirectoryHandle& folder, const QByteArray& name, const QString& shown)
    : m_fd(::openat(folder.descriptor(), name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC)), m_shown(shown)
{
    if (!m_fd.valid() || ::fstat(m_fd.get(), &m_status) != 0)
        throw platform::FileSystemError(errno ? errno : ENOENT, shown);
}

bool PinnedItem::is(const struct stat& other) const
{
    return m_status.st_dev == other.st_dev && m_status.st_ino == other.st_ino &&
           (m_status.st_mode & S_IFMT) == (other.st_mode & S_IFMT);
}

QString PinnedItem::digest() const
{
    // An O_PATH descriptor cannot be read from, so the file is reopened through its /proc entry.
    // That entry is a link, hence noFollow is false; the expected identity ties the result to the
    // pinned inode.
    platform::RegularFile file = platform::RegularFile::open(
        platform::NativePath("/proc/self/fd/" + QByteArray::number(m_fd.get())),
        platform::RegularFile::Options{.noFollow = false,
                                       .keepAccessTime = true,
                                       .expected = platform::FileIdentity{m_status.st_dev, m_status.st_ino}});
    return platform::FileDigest::ofFile(platform::FileDigest::Algorithm::sha256, file);
}

platform::NativePath PinnedItem::linkDestination(const platform::NativePath& folder) const
{
    QByteArray target(PATH_MAX, Qt::Uninitialized);
    const ssize_t length = ::readlinkat(m_fd.get(), "", target.data(), size_t(target.size()));
    // readlinkat() cuts a long target silently, so a full buffer counts as a failure.
    if (length <= 0 || length >= target.size())
        throw platform::FileSystemError(length < 0 ? errno : EIO, m_shown);
    target.truncate(length);
    return platform::NativePath(target.startsWith('/') ? target : folder.bytes() + '/' + target);
}

} // namespace zelvix
