#include "FileRemover.h"

#include "MountBoundary_p.h"

#include <QDir>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <set>
#include <utility>

namespace zelvix::platform {
namespace {

constexpr int kStatFlags = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | AT_STATX_DONT_SYNC;
constexpr unsigned kStatMask = STATX_TYPE | STATX_NLINK | STATX_INO | STATX_BLOCKS | detail::kMountMask;

bool statAt(int folder, const char* name, struct statx& st)
{
    const bool self = name == nullptr || *name == '\0';
    return ::statx(folder, self ? "" : name, kStatFlags | (self ? AT_EMPTY_PATH : 0), kStatMask, &st) == 0;
}

std::int64_t blocksOf(const struct statx& st)
{
    return std::int64_t(st.stx_blocks) * 512;
}

// The names in the open folder `fd` but "." and ".."; absent when it cannot be listed.
std::optional<std::vector<QByteArray>> namesIn(int fd)
{
    const int listing = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return std::nullopt;
    DIR* dir = ::fdopendir(listing);
    if (!dir) {
        ::close(listing);
        return std::nullopt;
    }
    std::vector<QByteArray> names;
    while (const dirent* d = ::readdir(dir)) {
        if (std::strcmp(d->d_name, ".") != 0 && std::strcmp(d->d_name, "..") != 0)
            names.emplace_back(d->d_name);
    }
    ::closedir(dir);
    return names;
}

// One `statx` an entry tells all a removal needs (type, links, blocks, mount), so removing an
// entry costs that and its unlink.
struct Removal
{
    RemovalResult result;
    std::set<std::pair<std::uint64_t, std::uint64_t>> countedInodes;

    // What leaves the disk is the file's blocks, not its length: a sparse file gives back
    // what it held. A file still linked elsewhere keeps its blocks: only the unlink that
    // takes its last link counts, so a file met twice in one run counts once and one held
    // elsewhere counts nothing, as `df` sees it.
    void unlinkFile(int parent, const char* name, const struct statx& st)
    {
        const bool regular = S_ISREG(st.stx_mode);
        if (st.stx_nlink <= 1 || !regular) {
            if (::unlinkat(parent, name, 0) != 0) {
                ++result.failures;
                return;
            }
            ++result.removedItems;
            if (regular)
                result.removedBytes += blocksOf(st);
            return;
        }
        const int held = ::openat(parent, name, O_PATH | O_NOFOLLOW | O_CLOEXEC);
        if (::unlinkat(parent, name, 0) != 0) {
            if (held >= 0)
                ::close(held);
            ++result.failures;
            return;
        }
        ++result.removedItems;
        struct stat now{};
        const bool known = held >= 0 && ::fstat(held, &now) == 0 && std::uint64_t(now.st_ino) == st.stx_ino;
        if (held >= 0)
            ::close(held);
        const std::uint64_t device = makedev(st.stx_dev_major, st.stx_dev_minor);
        if (known ? now.st_nlink == 0 : countedInodes.emplace(device, st.stx_ino).second)
            result.removedBytes += blocksOf(st);
    }

    // Removes what the open folder `fd` (described as `self`) holds; true when all of it went.
    bool emptyFolder(int fd, const struct statx& self)
    {
        const auto names = namesIn(fd);
        if (!names) {
            ++result.failures;
            return false;
        }
        bool all = true;
        for (const QByteArray& name : *names)
            all = removeNamed(fd, self, name.constData()) && all;
        return all;
    }

    // Removes the entry `name` of the open folder `parent` (described as `folder`); true when
    // it is gone (one that vanished meanwhile included).
    bool removeNamed(int parent, const struct statx& folder, const char* name)
    {
        struct statx st{};
        if (!statAt(parent, name, st)) {
            if (errno == ENOENT)
                return true;
            ++result.failures;
            return false;
        }
        // What lies beyond a mount point is another place the user keeps (a bind mount of a
        // folder from the same disk shares its device number; a file bound onto a file shows
        // one kept elsewhere): left, and said so. A link is never a mount's root.
        if (!S_ISLNK(st.stx_mode) && detail::startsMount(st, folder)) {
            ++result.leftAtMounts;
            return false;
        }
        if (!S_ISDIR(st.stx_mode)) {
            const std::int64_t failuresBefore = result.failures;
            unlinkFile(parent, name, st);
            return result.failures == failuresBefore;
        }
        const int child = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (child < 0) {
            ++result.failures;
            return false;
        }
        const bool emptied = emptyFolder(child, st);
        ::close(child);
        if (!emptied)
            return false;
        if (::unlinkat(parent, name, AT_REMOVEDIR) != 0) {
            ++result.failures;
            return false;
        }
        ++result.removedItems;
        // A folder's own blocks go with it too.
        result.removedBytes += blocksOf(st);
        return true;
    }

    bool removeIn(const DirectoryHandle& parent, const QByteArray& name)
    {
        struct statx folder{};
        if (!parent.isOpen() || !statAt(parent.descriptor(), nullptr, folder)) {
            ++result.failures;
            return false;
        }
        return removeNamed(parent.descriptor(), folder, name.constData());
    }
};

std::pair<QString, QString> splitPath(const QString& path)
{
    const QString clean = QDir::cleanPath(path);
    const qsizetype slash = clean.lastIndexOf(QLatin1Char('/'));
    if (slash < 0 || clean == QLatin1String("/"))
        return {};
    return {slash == 0 ? QStringLiteral("/") : clean.left(slash), clean.mid(slash + 1)};
}

} // namespace

RemovalResult FileRemover::removeEntry(const DirectoryHandle& parent, const FileEntry& entry)
{
    return removeNamed(parent, entry.nativeName);
}

RemovalResult FileRemover::removeNamed(const DirectoryHandle& parent, const QByteArray& nativeName)
{
    Removal removal;
    if (nativeName.isEmpty() || nativeName == "." || nativeName == ".." || nativeName.contains('/'))
        return RemovalResult::failed();
    removal.result.removed = parent.isOpen() && removal.removeIn(parent, nativeName);
    return removal.result;
}

RemovalResult FileRemover::remove(const QString& path, const QString& anchor)
{
    const auto [parentPath, name] = splitPath(path);
    if (name.isEmpty() || name == QLatin1String("..") || name == QLatin1String("."))
        return {};
    const DirectoryHandle parent = DirectoryHandle::open(parentPath, anchor);
    const auto entry = parent.entry(QFile::encodeName(name));
    if (!entry)
        return {};
    return removeEntry(parent, *entry);
}

RemovalResult FileRemover::removeIfUnchanged(const RemovalCandidate& candidate, const QString& anchor)
{
    DirectoryHandle parent;
    QByteArray name;
    if (!candidate.nativePath.isEmpty()) {
        name = candidate.nativePath.fileName();
        if (name.isEmpty() || name == "." || name == "..")
            return RemovalResult::failed();
        parent = DirectoryHandle::open(candidate.nativePath.parentPath(), NativePath::fromText(anchor));
    } else {
        const auto [parentPath, textName] = splitPath(candidate.path);
        if (textName.isEmpty() || textName == QLatin1String("..") || textName == QLatin1String("."))
            return RemovalResult::failed();
        name = QFile::encodeName(textName);
        parent = DirectoryHandle::open(parentPath, anchor);
    }
    const auto entry = parent.entry(name);
    if (!entry || !candidate.isUnchanged(*entry)) {
        RemovalResult left;
        left.leftChanged = 1;
        return left;
    }
    return removeEntry(parent, *entry);
}

RemovalResult FileRemover::removeAllIfUnchanged(const std::vector<RemovalCandidate>& listed, const QString& anchor)
{
    RemovalResult total;
    bool all = true;
    for (const RemovalCandidate& candidate : listed) {
        const RemovalResult one = removeIfUnchanged(candidate, anchor);
        total += one;
        all = all && one.removed;
    }
    total.removed = all;
    return total;
}

RemovalResult FileRemover::emptyDirectory(const QString& path, const QString& anchor)
{
    const DirectoryHandle folder = DirectoryHandle::open(path, anchor);
    struct statx self{};
    if (!folder.isOpen() || !statAt(folder.descriptor(), nullptr, self))
        return {};
    Removal removal;
    removal.result.removed = removal.emptyFolder(folder.descriptor(), self);
    return removal.result;
}

bool FileRemover::removeEmptyDirectory(const DirectoryHandle& parent, const FileEntry& entry)
{
    return parent.isOpen() && entry.isDirectory() &&
           ::unlinkat(parent.descriptor(), entry.nativeName.constData(), AT_REMOVEDIR) == 0;
}

} // namespace zelvix::platform
