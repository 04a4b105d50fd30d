#include "FileRemover.h"

#include "MountBoundary.h"

#include <QDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <utility>

namespace zelvix::platform {
namespace {

struct Removal
{
    RemovalResult result;
    std::set<std::pair<std::uint64_t, std::uint64_t>> countedInodes;

    // A file still linked elsewhere keeps its bytes on the disk: only the unlink that takes
    // its last link counts, so a file met twice in one run counts once and one held
    // elsewhere counts nothing, as `df` sees it.
    void unlinkFile(const DirectoryHandle& parent, const FileEntry& entry)
    {
        if (entry.linkCount <= 1 || !entry.isRegularFile()) {
            if (::unlinkat(parent.descriptor(), entry.nativeName.constData(), 0) != 0) {
                ++result.failures;
                return;
            }
            ++result.removedItems;
            if (entry.isRegularFile())
                result.removedBytes += entry.sizeBytes;
            return;
        }
        const int held = ::openat(parent.descriptor(), entry.nativeName.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        if (::unlinkat(parent.descriptor(), entry.nativeName.constData(), 0) != 0) {
            if (held >= 0)
                ::close(held);
            ++result.failures;
            return;
        }
        ++result.removedItems;
        struct stat st{};
        const bool known = held >= 0 && ::fstat(held, &st) == 0 && std::uint64_t(st.st_ino) == entry.inode;
        if (held >= 0)
            ::close(held);
        if (known ? st.st_nlink == 0 : countedInodes.emplace(entry.device, entry.inode).second)
            result.removedBytes += entry.sizeBytes;
    }

    // Removes what `folder` holds; true when all of it went.
    bool emptyFolder(const DirectoryHandle& folder)
    {
        const auto entries = folder.entries();
        if (!entries) {
            ++result.failures;
            return false;
        }
        bool all = true;
        for (const FileEntry& entry : *entries)
            all = removeOne(folder, entry) && all;
        return all;
    }

    bool removeOne(const DirectoryHandle& parent, const FileEntry& entry)
    {
        if (entry.isDirectory()) {
            // What lies beyond a mount point is another place the user keeps (a bind mount
            // of a folder from the same disk shares its device number): left, and said so.
            if (parent.isMountPoint(entry)) {
                ++result.leftAtMounts;
                return false;
            }
            const DirectoryHandle child = parent.openChild(entry);
            if (!child.isOpen() || !emptyFolder(child)) {
                if (!child.isOpen())
                    ++result.failures;
                return false;
            }
            if (::unlinkat(parent.descriptor(), entry.nativeName.constData(), AT_REMOVEDIR) != 0) {
                ++result.failures;
                return false;
            }
            ++result.removedItems;
            return true;
        }
        const std::int64_t failuresBefore = result.failures;
        unlinkFile(parent, entry);
        return result.failures == failuresBefore;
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
    Removal removal;
    removal.result.removed = parent.isOpen() && removal.removeOne(parent, entry);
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
    const auto self = folder.self();
    if (!self)
        return {};
    Removal removal;
    removal.result.removed = removal.emptyFolder(folder);
    return removal.result;
}

bool FileRemover::removeEmptyDirectory(const DirectoryHandle& parent, const FileEntry& entry)
{
    return parent.isOpen() && entry.isDirectory() &&
           ::unlinkat(parent.descriptor(), entry.nativeName.constData(), AT_REMOVEDIR) == 0;
}

} // namespace zelvix::platform
