/*
 * Walks several folder trees in parallel and reports the regular files that reach a minimum size.
 * `walk` opens each root and turns it into a `Task`; the work queue hands tasks to `list`, which
 * passes a folder's entries to `visit` and then shares the subfolders as new tasks or lists them
 * itself. A count per root tracks unfinished tasks, and the task that brings it to zero reports
 * the root as done. Entries that cannot be examined or opened are skipped without an error.
 */
#include "LargeFileWalk.h"

#include "DirectoryHandle.h"
#include "FileStat_p.h"
#include "FolderWorkQueue_p.h"
#include "MountBoundary_p.h"
#include "OpenFolder_p.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace zelvix::platform {
namespace {

// With O_NOFOLLOW and O_DIRECTORY, a folder replaced by a link or a file after it was examined
// fails to open, so the walk does not leave the tree through it.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// Links are examined themselves, automounts are not triggered, and cached attributes are good
// enough for a first look, which spares a network file system a round trip.
constexpr int kStatFlags = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | AT_STATX_DONT_SYNC;
constexpr std::size_t kBufferBytes = 64 * 1024;

QThreadPool& walkPool()
{
    // One pool serves all walks of the process, and nothing here deletes it.
    static QThreadPool* const pool = newWalkThreadPool();
    return *pool;
}

/// An open folder still to be listed and the root it lies below.
struct Task : detail::OpenFolder
{
    std::size_t root = 0;

    Task() = default;
    Task(int descriptor, NativePath at, const struct statx& st, std::size_t below)
        : OpenFolder(descriptor, std::move(at), st), root(below)
    {
    }
};

// The state of one walk, shared by the threads that list folders. It keeps references to the
// options and callbacks, which must stay valid until `run` returns. `m_found` and `m_visited` are
// called without a lock from whichever thread lists the folder, so they must cope with overlapping
// calls; calls to `m_done` from here are serialized by `m_doneMutex`.
class Walk
{
public:
    Walk(const LargeFileWalk::Options& options, const LargeFileWalk::Found& found, const LargeFileWalk::RootDone& done,
         const LargeFileWalk::Visited& visited, std::size_t roots)
        : m_options(options), m_found(found), m_done(done), m_visited(visited), m_pending(roots),
          m_queue(walkThreadCount(), walkPool())
    {
    }

    void run(std::vector<Task> roots)
    {
        // The counts are set before the queue starts, since a task may finish at once. A root that
        // failed to open has no task and stays at 0.
        for (const Task& task : roots)
            m_pending[task.root].store(1);
        m_queue.run(std::move(roots), [this](Task& task) {
            // The root is copied first, so `finished` does not depend on what `list` leaves in the
            // task.
            const std::size_t root = task.root;
            list(task);
            finished(root);
        });
    }

    /// A root with nothing to list.
    void finished(std::size_t root)
    {
        // `fetch_sub` returns the count before the subtraction, so 1 means this was the root's
        // last task.
        if (m_pending[root].fetch_sub(1) == 1 && m_done) {
            std::lock_guard lock(m_doneMutex);
            m_done(root);
        }
    }

private:
    void list(Task& task)
    {
        // The buffer belongs to the thread and is reused when `list` calls itself. Subfolders are
        // therefore gathered with copied names and entered after this listing has ended.
        thread_local std::unique_ptr<char[]> buffer(new char[kBufferBytes]);
        std::vector<std::pair<std::string, struct statx>> folders;
        detail::eachListedEntry(task.fd, buffer.get(), kBufferBytes, [&](const struct dirent64& d) {
            // Hidden entries (and "." and "..") are not the user's files.
            if (d.d_name[0] != '.')
                visit(task, d.d_name, d.d_type, folders);
        });
        for (auto& [name, st] : folders) {
            Task child(::openat(task.fd, name.c_str(), kFolderFlags), task.path.child(QByteArray(name.c_str())), st,
                       task.root);
            if (child.fd < 0)
                continue;
            // The child is counted before it is shared. Otherwise another thread could finish it
            // while the count still stood at the parent's 1, and report the root done too early.
            m_pending[task.root].fetch_add(1);
            if (m_queue.share(child))
                continue;
            // The queue did not take the child, so it is listed here under the parent's own count.
            m_pending[task.root].fetch_sub(1);
            list(child);
        }
    }

    void visit(const Task& task, const char* name, unsigned char type,
               std::vector<std::pair<std::string, struct statx>>& folders)
    {
        // Links, sockets, devices and the like count as visited without a `statx`. DT_UNKNOWN goes
        // on, because some file systems do not give the type in the listing.
        if (type != DT_REG && type != DT_DIR && type != DT_UNKNOWN) {
            if (m_visited)
                m_visited(task.root);
            return;
        }
        struct statx st{};
        if (::statx(task.fd, name, kStatFlags, STATX_TYPE | STATX_SIZE | STATX_INO | detail::kMountMask, &st) != 0)
            return;
        if (m_visited)
            m_visited(task.root);
        if (S_ISREG(st.stx_mode)) {
            if (std::int64_t(st.stx_size) < m_options.minBytes)
                return;
            // The cached size only preselects. The full `stat` supplies the details for the
            // report, and type and size are checked again because the file may have changed or the
            // cached size may be stale.
            struct stat full{};
            if (::fstatat(task.fd, name, &full, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(full.st_mode) ||
                std::int64_t(full.st_size) < m_options.minBytes)
                return;
            const QByteArray nativeName(name);
            m_found(task.root, detail::entryFromStat(task.path.displayText(), task.path, nativeName, full));
            return;
        }
        if (!S_ISDIR(st.stx_mode) || detail::startsMount(st, task.self))
            return;
        // A folder listed in `m_options.roots` is not entered from above. With both /a and /a/b
        // listed, the walk of /a stops at b, so b's files are not reported twice. Device and inode
        // are compared, so the spelling of the path does not matter.
        const std::pair<std::uint64_t, std::uint64_t> identity{makedev(st.stx_dev_major, st.stx_dev_minor), st.stx_ino};
        if (std::find(m_options.roots.begin(), m_options.roots.end(), identity) != m_options.roots.end())
            return;
        if (m_options.entersFolder && !m_options.entersFolder(QFile::decodeName(name)))
            return;
        folders.emplace_back(name, st);
    }

    const LargeFileWalk::Options& m_options;
    const LargeFileWalk::Found& m_found;
    const LargeFileWalk::RootDone& m_done;
    const LargeFileWalk::Visited& m_visited;
    // Unfinished tasks per root, indexed like the `roots` given to `walk`.
    std::vector<std::atomic<int>> m_pending;
    std::mutex m_doneMutex;
    detail::FolderWorkQueue<Task> m_queue;
};

} // namespace

void LargeFileWalk::walk(const std::vector<NativePath>& roots, const Options& options, const Found& found,
                         const RootDone& rootDone, const Visited& visited)
{
    Walk walk(options, found, rootDone, visited, roots.size());
    std::vector<Task> tasks;
    for (std::size_t i = 0; i < roots.size(); ++i) {
        const DirectoryHandle handle = DirectoryHandle::open(roots[i]);
        struct statx self{};
        // The task outlives `handle`, which ends with this iteration, so it gets a descriptor of
        // its own.
        const int fd = handle.isOpen() ? ::fcntl(handle.descriptor(), F_DUPFD_CLOEXEC, 0) : -1;
        if (fd < 0 || ::statx(fd, "", AT_EMPTY_PATH, STATX_TYPE | detail::kMountMask, &self) != 0) {
            if (fd >= 0)
                ::close(fd);
            // A root that cannot be opened or examined is still reported done, so each root gets
            // its call.
            if (rootDone)
                rootDone(i);
            continue;
        }
        tasks.emplace_back(fd, handle.nativePath(), self, i);
    }
    if (!tasks.empty())
        walk.run(std::move(tasks));
}

} // namespace zelvix::platform
