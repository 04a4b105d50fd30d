#include "RegularFileWalk.h"

#include "DirectoryHandle.h"
#include "FolderWorkQueue_p.h"
#include "MountBoundary_p.h"
#include "OpenFolder_p.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zelvix::platform {
namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
constexpr int kStatFlags = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | AT_STATX_DONT_SYNC;
constexpr unsigned int kStatMask = STATX_TYPE | STATX_SIZE | STATX_INO | STATX_MTIME | detail::kMountMask;
constexpr std::size_t kBufferBytes = 32 * 1024;

QThreadPool& walkPool()
{
    static QThreadPool* const pool = newWalkThreadPool();
    return *pool;
}

/// A folder to list, or a part of a listing to look at: the names of one `getdents64` read,
/// each ended by its NUL. A folder of tens of thousands of files is then looked at by several
/// threads, a read's worth each, instead of by the one that lists it while the rest wait.
struct Task
{
    std::shared_ptr<const detail::OpenFolder> folder;
    /// Empty: the folder is still to be listed.
    std::string names;
};

class Walk
{
public:
    Walk(const RegularFileWalk::Found& found, int workers) : m_found(found), m_queue(workers, walkPool()) {}

    void run(detail::OpenFolder root)
    {
        std::vector<Task> first;
        first.push_back({std::make_shared<const detail::OpenFolder>(std::move(root)), {}});
        m_queue.run(std::move(first), [this](Task& task) { take(task); });
    }

private:
    void take(Task& task)
    {
        if (task.names.empty())
            list(task.folder);
        else
            lookAt(*task.folder, task.names);
    }

    /// Lists the folder a read at a time; each read's visible names go to another thread
    /// while one may be idle, else are looked at here.
    void list(const std::shared_ptr<const detail::OpenFolder>& folder)
    {
        thread_local const std::unique_ptr<char[]> buffer(new char[kBufferBytes]);
        for (;;) {
            const ssize_t read = ::getdents64(folder->fd, buffer.get(), kBufferBytes);
            if (read <= 0)
                return;
            Task part{folder, {}};
            for (ssize_t at = 0; at < read;) {
                const auto* d = reinterpret_cast<const struct dirent64*>(buffer.get() + at);
                at += d->d_reclen;
                // Hidden entries (and "." and "..") are left out; of the rest only files and
                // folders are looked at.
                if (d->d_name[0] == '.' || (d->d_type != DT_REG && d->d_type != DT_DIR && d->d_type != DT_UNKNOWN))
                    continue;
                part.names.append(d->d_name, std::strlen(d->d_name) + 1);
            }
            if (!part.names.empty() && !m_queue.share(part))
                lookAt(*folder, part.names);
        }
    }

    /// Looks at each of `names` (NUL-ended, end to end) in `folder`: hands over the regular
    /// files, then enters the sub-folders.
    void lookAt(const detail::OpenFolder& folder, const std::string& names)
    {
        std::vector<std::pair<const char*, struct statx>> children;
        for (std::size_t at = 0; at < names.size();) {
            const char* name = names.data() + at;
            const std::size_t size = std::strlen(name);
            at += size + 1;
            struct statx st{};
            if (::statx(folder.fd, name, kStatFlags, kStatMask, &st) != 0)
                continue;
            if (S_ISREG(st.stx_mode)) {
                const RegularFileWalk::File file{name, size, std::int64_t(st.stx_size),
                                                 std::uint64_t(makedev(st.stx_dev_major, st.stx_dev_minor)),
                                                 std::uint64_t(st.stx_ino),
                                                 std::int64_t(st.stx_mtime.tv_sec) * 1'000'000'000 +
                                                     std::int64_t(st.stx_mtime.tv_nsec)};
                m_found(folder.path, file);
            } else if (S_ISDIR(st.stx_mode) && !detail::startsMount(st, folder.self)) {
                children.emplace_back(name, st);
            }
        }
        for (const auto& [name, st] : children) {
            detail::OpenFolder below(::openat(folder.fd, name, kFolderFlags), folder.path.child(QByteArray(name)), st);
            if (below.fd < 0)
                continue;
            Task task{std::make_shared<const detail::OpenFolder>(std::move(below)), {}};
            if (!m_queue.share(task))
                list(task.folder);
        }
    }

    const RegularFileWalk::Found& m_found;
    detail::FolderWorkQueue<Task> m_queue;
};

} // namespace

bool RegularFileWalk::walk(const NativePath& root, const Found& found, int threads)
{
    const DirectoryHandle handle = DirectoryHandle::open(root);
    if (!handle.isOpen())
        return false;
    struct statx self{};
    const int fd = ::fcntl(handle.descriptor(), F_DUPFD_CLOEXEC, 0);
    if (fd < 0 || ::statx(fd, "", AT_EMPTY_PATH, STATX_TYPE | detail::kMountMask, &self) != 0) {
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    Walk(found, threads > 0 ? threads : walkThreadCount()).run(detail::OpenFolder(fd, handle.nativePath(), self));
    return true;
}

} // namespace zelvix::platform
