#include "ItemTransfer.h"

#include "FileDigest.h"
#include "FileRemover.h"
#include "FileSystemError.h"
#include "OwnFileOperations.h"
#include "RegularFile.h"
#include "UniqueFd.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>
#include <fcntl.h>
#include <linux/fs.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace zelvix::platform::ItemTransfer {
namespace {

using Fd = UniqueFd;

QByteArray procPath(int fd)
{
    return "/proc/self/fd/" + QByteArray::number(fd);
}

QString displayPath(const DirectoryHandle& folder, const QByteArray& name)
{
    return folder.path() + QLatin1Char('/') + QFile::decodeName(name);
}

FileEntry entryNamed(const DirectoryHandle& folder, const QByteArray& name)
{
    FileEntry entry;
    entry.nativeName = name;
    entry.name = QFile::decodeName(name);
    entry.path = displayPath(folder, name);
    return entry;
}

[[noreturn]] void fail(int error, const QString& path)
{
    throw FileSystemError(error ? error : EIO, path);
}

void writeAll(int fd, const char* data, ssize_t size, const QString& path)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            fail(errno, path);
        }
        data += written;
        size -= written;
    }
}

constexpr const char* accessAcl = "system.posix_acl_access";
constexpr const char* defaultAcl = "system.posix_acl_default";

// The user namespace travels, and the access lists (who besides the owner may read or
// write, kept by the file system as the two POSIX ACL attributes; the mode alone does not
// carry them). The rest belongs to the system (security labels) or to another file
// system's privileged owner.
bool isCarriedAttribute(const char* name)
{
    return std::strncmp(name, "user.", 5) == 0 || std::strcmp(name, accessAcl) == 0 ||
           std::strcmp(name, defaultAcl) == 0;
}

// Carries the user extended attributes and access lists of one open item to another. An
// attribute the destination refuses fails the copy: an item that arrived without them is
// not whole. An access list the destination inherited from its folder, which the source did
// not have, is taken off again.
void copyUserAttributes(int fromFd, int toFd, const QString& sourcePath, const QString& targetPath)
{
    const QByteArray from = procPath(fromFd);
    const QByteArray to = procPath(toFd);
    QByteArray names;
    for (;;) {
        const ssize_t size = ::listxattr(from.constData(), nullptr, 0);
        if (size < 0) {
            if (errno == ENOTSUP)
                return;
            fail(errno, sourcePath);
        }
        names.resize(size);
        const ssize_t got = size == 0 ? 0 : ::listxattr(from.constData(), names.data(), size_t(size));
        if (got >= 0) {
            names.truncate(got);
            break;
        }
        if (errno != ERANGE)
            fail(errno, sourcePath);
    }
    QByteArray value;
    bool carriedAccessAcl = false;
    bool carriedDefaultAcl = false;
    for (qsizetype at = 0; at < names.size();) {
        const char* name = names.constData() + at;
        at += qsizetype(std::strlen(name)) + 1;
        if (!isCarriedAttribute(name))
            continue;
        carriedAccessAcl = carriedAccessAcl || std::strcmp(name, accessAcl) == 0;
        carriedDefaultAcl = carriedDefaultAcl || std::strcmp(name, defaultAcl) == 0;
        for (;;) {
            const ssize_t size = ::getxattr(from.constData(), name, nullptr, 0);
            if (size < 0)
                fail(errno, sourcePath);
            value.resize(size);
            const ssize_t got =
                size == 0 ? 0 : ::getxattr(from.constData(), name, value.data(), size_t(size));
            if (got >= 0) {
                value.truncate(got);
                break;
            }
            if (errno != ERANGE)
                fail(errno, sourcePath);
        }
        if (::setxattr(to.constData(), name, value.constData(), size_t(value.size()), 0) != 0)
            fail(errno, targetPath);
    }
    for (const auto& [carried, name] : {std::pair{carriedAccessAcl, accessAcl}, std::pair{carriedDefaultAcl, defaultAcl}})
        if (!carried && ::removexattr(to.constData(), name) != 0 && errno != ENODATA && errno != ENOTSUP &&
            errno != EOPNOTSUPP && errno != EACCES)
            fail(errno, targetPath);
}

// Access and modification times as the source had them before it was read.
void copyTimes(int toFd, const struct stat& source, const QString& targetPath)
{
    const struct timespec times[2] = {source.st_atim, source.st_mtim};
    if (::futimens(toFd, times) != 0)
        fail(errno, targetPath);
}

// `made` is set once the destination exists as this call's own creation.
void copyFile(const DirectoryHandle& from, const QByteArray& fromName, const struct stat& source,
              const DirectoryHandle& to, const QByteArray& toName, bool* made)
{
    const QString sourcePath = displayPath(from, fromName);
    const QString targetPath = displayPath(to, toName);
    constexpr int readFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    // Reading leaves the access time alone where the system allows it (the owner's files).
    Fd in(::openat(from.descriptor(), fromName.constData(), readFlags | O_NOATIME));
    if (!in.valid() && errno == EPERM)
        in = Fd(::openat(from.descriptor(), fromName.constData(), readFlags));
    if (!in.valid())
        fail(errno, sourcePath);
    struct stat opened
    {
    };
    if (::fstat(in.get(), &opened) != 0 || opened.st_ino != source.st_ino || opened.st_dev != source.st_dev)
        fail(ENOENT, sourcePath);
    Fd out(::openat(to.descriptor(), toName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    0600));
    if (!out.valid())
        fail(errno, targetPath);
    if (made)
        *made = true;
    // The copy is read back through its own descriptor, never looked up again by a name,
    // which may not be text (and must not be turned into text and back) or may be the
    // longest the folder takes. Opened now, while it is still the caller's to read.
    struct stat created
    {
    };
    if (::fstat(out.get(), &created) != 0)
        fail(errno, targetPath);
    RegularFile copiedFile = RegularFile::open(
        NativePath(procPath(out.get())),
        RegularFile::Options{.noFollow = false,
                             .keepAccessTime = false,
                             .expected = FileIdentity{created.st_dev, created.st_ino}});
    QByteArray buffer(65536, Qt::Uninitialized);
    for (;;) {
        const ssize_t got = ::read(in.get(), buffer.data(), size_t(buffer.size()));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            fail(errno, sourcePath);
        }
        if (got == 0)
            break;
        writeAll(out.get(), buffer.constData(), got, targetPath);
    }
    if (::fsync(out.get()) != 0)
        fail(errno, targetPath);
    if (::fchmod(out.get(), source.st_mode & 07777) != 0)
        fail(errno, targetPath);

    // Read both back: what reached the disk must be what the original holds.
    RegularFile originalFile = RegularFile::open(NativePath(procPath(in.get())), RegularFile::Options{});
    if (FileDigest::ofFile(FileDigest::Algorithm::sha256, originalFile) !=
        FileDigest::ofFile(FileDigest::Algorithm::sha256, copiedFile))
        fail(EIO, targetPath);
    copyUserAttributes(in.get(), out.get(), sourcePath, targetPath);
    // The mode once more: an access list written may have cleared a set-group-ID bit.
    if (::fchmod(out.get(), source.st_mode & 07777) != 0)
        fail(errno, targetPath);
    // Last, since reading the copy back moved its access time.
    copyTimes(out.get(), source, targetPath);
    if (::fsync(out.get()) != 0)
        fail(errno, targetPath);
}

void copyEntry(const DirectoryHandle& from, const QByteArray& fromName, const DirectoryHandle& to,
               const QByteArray& toName, bool* made = nullptr)
{
    const QString sourcePath = displayPath(from, fromName);
    struct stat st
    {
    };
    if (::fstatat(from.descriptor(), fromName.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        fail(errno, sourcePath);

    if (S_ISLNK(st.st_mode)) {
        QByteArray target(qsizetype(st.st_size) + 1, Qt::Uninitialized);
        const ssize_t length =
            ::readlinkat(from.descriptor(), fromName.constData(), target.data(), size_t(target.size()));
        if (length < 0 || length >= target.size())
            fail(length < 0 ? errno : EIO, sourcePath);
        target.truncate(length);
        if (::symlinkat(target.constData(), to.descriptor(), toName.constData()) != 0)
            fail(errno, displayPath(to, toName));
        if (made)
            *made = true;
        // A link's own times; the system keeps no user attributes on links.
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        if (::utimensat(to.descriptor(), toName.constData(), times, AT_SYMLINK_NOFOLLOW) != 0)
            fail(errno, displayPath(to, toName));
    } else if (S_ISREG(st.st_mode)) {
        copyFile(from, fromName, st, to, toName, made);
    } else if (S_ISDIR(st.st_mode)) {
        // A mount point holds another place's files: a copy would take them along and the
        // removal that ends a move would leave them, so no transfer goes past one (as a
        // rename of a mount point is refused, busy).
        if (from.isMountPoint(entryNamed(from, fromName)))
            fail(EBUSY, sourcePath);
        const DirectoryHandle source = from.openChild(entryNamed(from, fromName));
        if (!source.isOpen())
            fail(errno, sourcePath);
        // Never into a folder that was already there.
        if (::mkdirat(to.descriptor(), toName.constData(), 0700) != 0)
            fail(errno, displayPath(to, toName));
        if (made)
            *made = true;
        const DirectoryHandle target = to.openChild(entryNamed(to, toName));
        if (!target.isOpen())
            fail(errno, displayPath(to, toName));
        const auto names = source.names();
        if (!names)
            fail(errno, sourcePath);
        for (const QByteArray& name : *names)
            copyEntry(source, name, target, name);
        copyUserAttributes(source.descriptor(), target.descriptor(), sourcePath, target.path());
        // After its entries, whose arrival changed the folder's own times.
        copyTimes(target.descriptor(), st, target.path());
        if (::fsync(target.descriptor()) != 0 || ::fchmod(target.descriptor(), st.st_mode & 07777) != 0)
            fail(errno, target.path());
    } else {
        // Devices, sockets and pipes have no content to carry over.
        fail(ENOTSUP, sourcePath);
    }
}

} // namespace

QString resolveInRoot(const QString& root, const QString& logicalPath)
{
    return resolveInRoot(root, NativePath::fromText(logicalPath)).displayText();
}

NativePath resolveInRoot(const QString& root, const NativePath& logicalPath)
{
    Fd rootFd(::open(QFile::encodeName(root).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!rootFd.valid())
        return logicalPath;
    QList<QByteArray> existing = logicalPath.bytes().split('/');
    existing.removeAll(QByteArray());
    QList<QByteArray> rest;
    for (;;) {
        const QByteArray relative = existing.isEmpty() ? QByteArray(".") : existing.join('/');
        open_how how{};
        how.flags = O_PATH | O_CLOEXEC;
        how.resolve = RESOLVE_IN_ROOT | RESOLVE_NO_MAGICLINKS;
        Fd fd(int(::syscall(SYS_openat2, rootFd.get(), relative.constData(), &how, sizeof how)));
        if (fd.valid()) {
            QByteArray target(4096, Qt::Uninitialized);
            const ssize_t length =
                ::readlink(procPath(fd.get()).constData(), target.data(), size_t(target.size()));
            if (length <= 0)
                return logicalPath;
            QByteArray resolved = target.left(length);
            if (root != QLatin1String("/")) {
                QByteArray base = QFile::encodeName(root);
                if (base.endsWith('/'))
                    base.chop(1);
                resolved = resolved == base ? QByteArray("/") : resolved.mid(base.size());
            }
            // What does not exist holds no link: its "." and ".." count as written, so the
            // answer names the place the path would land in, never a path that still climbs.
            for (const QByteArray& part : rest) {
                if (part == ".")
                    continue;
                if (part == "..") {
                    const qsizetype slash = resolved.lastIndexOf('/');
                    resolved.truncate(std::max<qsizetype>(slash, 1));
                    continue;
                }
                resolved += (resolved.endsWith('/') ? QByteArray() : QByteArray("/")) + part;
            }
            return NativePath(resolved);
        }
        if ((errno != ENOENT && errno != ENOTDIR) || existing.isEmpty())
            return logicalPath;
        rest.prepend(existing.takeLast());
    }
}

std::optional<ItemAttributes> attributes(const DirectoryHandle& folder, const QByteArray& name)
{
    struct stat st
    {
    };
    if (!folder.isOpen()) {
        errno = EBADF;
        return std::nullopt;
    }
    if (::fstatat(folder.descriptor(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return ItemAttributes{
        .isDirectory = S_ISDIR(st.st_mode),
        .isSymbolicLink = S_ISLNK(st.st_mode),
        .sizeBytes = std::int64_t(st.st_size),
        .mode = mode_t(st.st_mode & 07777),
        .ownerId = st.st_uid,
        .groupId = st.st_gid,
    };
}

DirectoryHandle makeDirectory(const DirectoryHandle& folder, const QByteArray& name, mode_t mode)
{
    const QString path = displayPath(folder, name);
    if (!folder.isOpen())
        fail(EBADF, path);
    if (::mkdirat(folder.descriptor(), name.constData(), mode) != 0 && errno != EEXIST)
        fail(errno, path);
    DirectoryHandle child = folder.openChild(entryNamed(folder, name));
    if (!child.isOpen())
        fail(errno, path);
    return child;
}

DirectoryHandle makePath(const QString& path, mode_t mode)
{
    return makePath(NativePath::fromText(path), mode);
}

DirectoryHandle makePath(const NativePath& path, mode_t mode)
{
    DirectoryHandle folder = DirectoryHandle::open(QStringLiteral("/"));
    if (!folder.isOpen())
        fail(errno, QStringLiteral("/"));
    for (const QByteArray& part : path.bytes().split('/')) {
        if (part.isEmpty())
            continue;
        if (part == "." || part == "..")
            fail(EINVAL, path.displayText());
        folder = makeDirectory(folder, part, mode);
    }
    return folder;
}

qsizetype nameLimit(const DirectoryHandle& folder)
{
    const long limit = folder.isOpen() ? ::fpathconf(folder.descriptor(), _PC_NAME_MAX) : -1;
    return limit > 0 ? qsizetype(limit) : qsizetype(NAME_MAX);
}

int rename(const DirectoryHandle& from, const QByteArray& fromName, const DirectoryHandle& to,
           const QByteArray& toName)
{
    if (!from.isOpen() || !to.isOpen())
        return EBADF;
    OwnFileOperations::note(from.path() + QLatin1Char('/') + QFile::decodeName(fromName));
    OwnFileOperations::note(to.path() + QLatin1Char('/') + QFile::decodeName(toName));
    if (::renameat2(from.descriptor(), fromName.constData(), to.descriptor(), toName.constData(),
                    RENAME_NOREPLACE) == 0)
        return 0;
    return errno;
}

void copy(const DirectoryHandle& from, const QByteArray& fromName, const DirectoryHandle& to,
          const QByteArray& toName)
{
    bool made = false;
    try {
        copyEntry(from, fromName, to, toName, &made);
        if (::fsync(to.descriptor()) != 0)
            fail(errno, to.path());
    } catch (const FileSystemError&) {
        // Only what this call made is removed, never an item that was there before.
        if (made) {
            setFolderModes(to, toName, 0700);
            if (const auto entry = to.entry(toName))
                FileRemover::removeEntry(to, *entry);
        }
        throw;
    }
}

int remove(const DirectoryHandle& folder, const QByteArray& name, RemovalResult* result)
{
    RemovalResult outcome;
    int error = 0;
    if (const auto entry = folder.entry(name)) {
        if (entry->isDirectory()) {
            outcome = FileRemover::removeEntry(folder, *entry);
            // The folder's own removal names what kept it (often an entry that stayed).
            if (!outcome.removed && ::unlinkat(folder.descriptor(), name.constData(), AT_REMOVEDIR) != 0)
                error = errno;
            else
                outcome.removed = true;
        } else if (::unlinkat(folder.descriptor(), name.constData(), 0) == 0) {
            outcome.removed = true;
            outcome.removedItems = 1;
        } else {
            error = errno;
        }
    } else {
        error = errno ? errno : ENOENT;
    }
    if (result)
        *result = outcome;
    return error;
}

bool setMode(const DirectoryHandle& folder, const QByteArray& name, mode_t mode)
{
    if (!folder.isOpen())
        return false;
    Fd item(::openat(folder.descriptor(), name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat st
    {
    };
    if (!item.valid() || ::fstat(item.get(), &st) != 0 || S_ISLNK(st.st_mode))
        return false;
    return ::chmod(procPath(item.get()).constData(), mode) == 0;
}

void setFolderModes(const DirectoryHandle& folder, const QByteArray& name, mode_t folderMode)
{
    const auto attrs = attributes(folder, name);
    if (!attrs || !attrs->isDirectory)
        return;
    setMode(folder, name, folderMode);
    const DirectoryHandle child = folder.openChild(entryNamed(folder, name));
    if (!child.isOpen())
        return;
    if (const auto names = child.names())
        for (const QByteArray& entry : *names)
            setFolderModes(child, entry, folderMode);
}

} // namespace zelvix::platform::ItemTransfer
