#include "FileTreeWalker.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <set>
#include <utility>

namespace zelvix::platform {
namespace {

// Returns false when the visitor asked to stop.
bool walkBelow(const DirectoryHandle& folder, const WalkOptions& options,
               const FileTreeWalker::Visitor& visit)
{
    const auto entries = folder.entries();
    if (!entries)
        return true;
    for (const FileEntry& entry : *entries) {
        if (options.skipHidden && entry.isHidden())
            continue;
        const WalkStep step = visit(entry, folder);
        if (step == WalkStep::stop)
            return false;
        if (step == WalkStep::skipChildren || !entry.isDirectory())
            continue;
        const DirectoryHandle child = folder.openChild(entry);
        if (child.isOpen() && !walkBelow(child, options, visit))
            return false;
    }
    return true;
}

struct SizeWalk
{
    bool skipHidden = false;
    bool allocated = false;
    std::int64_t total = 0;
    std::set<std::pair<dev_t, ino_t>> multiplyLinked;

    // Consumes `fd`. Reads names by directory type where the file system gives it, so
    // folders and links cost no extra stat.
    void measure(int fd)
    {
        DIR* dir = ::fdopendir(fd);
        if (!dir) {
            ::close(fd);
            return;
        }
        const int dfd = ::dirfd(dir);
        while (const dirent* d = ::readdir(dir)) {
            const char* name = d->d_name;
            if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
                continue;
            if (skipHidden && name[0] == '.')
                continue;
            unsigned char type = d->d_type;
            struct stat st
            {
            };
            bool haveStat = false;
            if (type == DT_UNKNOWN) {
                if (::fstatat(dfd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                    continue;
                haveStat = true;
                type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
            }
            if (type == DT_DIR) {
                const int child = ::openat(dfd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                if (child >= 0)
                    measure(child);
                continue;
            }
            if (type != DT_REG)
                continue;
            if (!haveStat && ::fstatat(dfd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            if (!S_ISREG(st.st_mode))
                continue;
            if (st.st_nlink > 1 && !multiplyLinked.emplace(st.st_dev, st.st_ino).second)
                continue;
            total += allocated ? std::int64_t(st.st_blocks) * 512 : std::int64_t(st.st_size);
        }
        ::closedir(dir);
    }
};

} // namespace

bool FileTreeWalker::walk(const QString& root, const WalkOptions& options, const Visitor& visit)
{
    return walk(NativePath::fromText(root), options, visit);
}

bool FileTreeWalker::walk(const NativePath& root, const WalkOptions& options, const Visitor& visit)
{
    const DirectoryHandle folder = DirectoryHandle::open(root, NativePath::fromText(options.anchor));
    if (!folder.isOpen())
        return false;
    walkBelow(folder, options, visit);
    return true;
}

std::int64_t FileTreeWalker::directorySize(const QString& root, const WalkOptions& options)
{
    return directorySize(NativePath::fromText(root), options);
}

std::int64_t FileTreeWalker::directorySize(const NativePath& root, const WalkOptions& options)
{
    const DirectoryHandle folder = DirectoryHandle::open(root, NativePath::fromText(options.anchor));
    if (!folder.isOpen())
        return 0;
    const int fd = ::openat(folder.descriptor(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    SizeWalk walk;
    walk.skipHidden = options.skipHidden;
    walk.allocated = options.sumAllocatedSize;
    walk.measure(fd);
    return walk.total;
}

} // namespace zelvix::platform
