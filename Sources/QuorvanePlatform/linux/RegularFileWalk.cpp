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

using Task = detail::OpenFolder;

class Walk
{
public:
    Walk(const RegularFileWalk::Found& found, int workers) : m_found(found), m_queue(workers, walkPool()) {}

    void run(Task root)
    {
        std::vector<Task> first;
        first.push_back(std::move(root));
        m_queue.run(std::move(first), [this](Task& task) { list(task); });
    }

private:
    /// The sub-folders met while listing, entered after the listing: their names and `statx`.
    struct Child
    {
        std::string name;
        struct statx st;
    };

    void list(Task& task)
    {
        thread_local const std::unique_ptr<char[]> buffer(new char[kBufferBytes]);
        std::vector<Child> children;
        detail::eachListedEntry(task.fd, buffer.get(), kBufferBytes, [&](const struct dirent64& d) {
            // Hidden entries (and "." and "..") are left out.
            if (d.d_name[0] == '.')
                return;
            if (d.d_type != DT_REG && d.d_type != DT_DIR && d.d_type != DT_UNKNOWN)
                return;
            struct statx st{};
            if (::statx(task.fd, d.d_name, kStatFlags, kStatMask, &st) != 0)
                return;
            if (S_ISREG(st.stx_mode)) {
                const RegularFileWalk::File file{d.d_name, std::strlen(d.d_name), std::int64_t(st.stx_size),
                                                 std::uint64_t(makedev(st.stx_dev_major, st.stx_dev_minor)),
                                                 std::uint64_t(st.stx_ino),
                                                 std::int64_t(st.stx_mtime.tv_sec) * 1'000'000'000 +
                                                     std::int64_t(st.stx_mtime.tv_nsec)};
                m_found(task.path, file);
            } else if (S_ISDIR(st.stx_mode) && !detail::startsMount(st, task.self)) {
                children.push_back({std::string(d.d_name), st});
            }
        });
        for (Child& child : children) {
            Task below(::openat(task.fd, child.name.c_str(), kFolderFlags), task.path.child(QByteArray(child.name.c_str())),
                       child.st);
            if (below.fd >= 0 && !m_queue.share(below))
                list(below);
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
    Walk(found, threads > 0 ? threads : walkThreadCount()).run(Task(fd, handle.nativePath(), self));
    return true;
}

} // namespace zelvix::platform
