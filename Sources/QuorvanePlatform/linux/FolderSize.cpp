#include "FolderSize.h"

#include "DirectoryHandle.h"
#include "FolderWorkQueue_p.h"
#include "MountBoundary_p.h"
#include "ParallelEach.h"

#include <QThread>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

namespace zelvix::platform {
namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
constexpr int kStatFlags = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | AT_STATX_DONT_SYNC;

// Its own pool: a measure taken inside a tree walk never waits for the walk's threads.
QThreadPool& measurePool()
{
    static QThreadPool* const pool = newWalkThreadPool();
    return *pool;
}

struct InodeKey
{
    std::uint64_t device;
    std::uint64_t inode;
    bool operator==(const InodeKey&) const = default;
};

struct InodeHash
{
    std::size_t operator()(const InodeKey& key) const noexcept
    {
        return std::hash<std::uint64_t>()(key.inode * 0x9E3779B97F4A7C15ull ^ key.device);
    }
};

/// The multiply-linked files one measured folder has counted, split so threads seldom meet.
class SeenInodes
{
public:
    /// True the first time a file is offered; `bytes` is what it added then.
    bool firstTime(const InodeKey& key, std::int64_t bytes)
    {
        Shard& shard = m_shards[InodeHash()(key) % m_shards.size()];
        std::lock_guard lock(shard.mutex);
        return shard.keys.emplace(key, bytes).second;
    }

    /// Every file offered, once each; call when no thread offers any more.
    void appendTo(std::vector<LinkedFile>& out) const
    {
        for (const Shard& shard : m_shards) {
            for (const auto& [key, bytes] : shard.keys)
                out.push_back(LinkedFile{key.device, key.inode, bytes});
        }
    }

private:
    struct Shard
    {
        std::mutex mutex;
        std::unordered_map<InodeKey, std::int64_t, InodeHash> keys;
    };
    std::array<Shard, 16> m_shards;
};

/// What one measured folder has added up so far.
struct Tally
{
    /// The measured folder as `statx` told its mount: what a folder below must share.
    struct statx root{};
    /// The measured folder could be opened and is measured.
    std::atomic<bool> opened{false};
    std::atomic<std::int64_t> bytes{0};
    std::atomic<std::int64_t> counted{0};
    /// The cap was passed: the rest of this folder's tree is not read.
    std::atomic<bool> full{false};
    /// The newest modification below, in nanoseconds since the epoch (with `newestModified`).
    std::atomic<std::int64_t> newest{LLONG_MIN};
    SeenInodes seen;
};

/// A folder still to be listed, and whose measure it adds to: an open folder below a measured
/// one, or a measured folder itself, not yet open (`fd` -1), by its number.
struct Task
{
    int fd = -1;
    Tally* tally = nullptr;
    std::size_t root = 0;

    Task() = default;
    Task(int descriptor, Tally* to, std::size_t number = 0) : fd(descriptor), tally(to), root(number) {}
    Task(Task&& other) noexcept : fd(std::exchange(other.fd, -1)), tally(other.tally), root(other.root) {}
    Task& operator=(Task&& other) noexcept
    {
        std::swap(fd, other.fd);
        tally = other.tally;
        root = other.root;
        return *this;
    }
    ~Task()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

std::uint64_t deviceOf(const struct statx& st)
{
    return std::uint64_t(makedev(st.stx_dev_major, st.stx_dev_minor));
}

/// How the measured folders are opened (a descriptor, or -1), and which of them measure
/// nothing once open. Each is opened by the thread that lists it: on a cold disk, opening a
/// few hundred folders one after another before the walk kept every other thread waiting for
/// each folder's inode in turn.
struct Roots
{
    std::function<int(std::size_t number)> open;
    std::function<bool(const struct statx& root)> skip;
};

class SizeWalk
{
public:
    SizeWalk(const FolderSizeOptions& options, const Roots& roots, std::size_t folders)
        : m_options(options), m_roots(roots),
          m_allocated(options.bytes == FolderSizeOptions::Bytes::allocated), m_dates(options.newestModified),
          m_queue(options.threads > 0 ? options.threads : walkThreadCount(), measurePool()),
          m_openFolders(folders)
    {
    }

    void run(std::vector<Task> roots)
    {
        m_queue.run(std::move(roots), [this](Task& task) { list(task); });
    }

private:
    /// One entry of a listing: where its name starts in the listing's names, its type and inode.
    struct Listed
    {
        std::uint64_t inode;
        std::uint32_t name;
        unsigned char type;
    };

    /// Lists one folder whole, then describes its folders first, handing each to an idle
    /// thread as soon as it is known (on a cold disk every thread then waits on a folder
    /// of its own while this one still describes its files), then its files in the order
    /// of their inodes (neighbours in the inode table, read in one request rather than in
    /// the listing's hash order), then goes down into the folders nobody took. The listing
    /// ends before any sub-folder is entered, so one buffer serves each thread.
    void list(Task& task)
    {
        Tally& tally = *task.tally;
        if (task.fd < 0 && !openRoot(task))
            return;
        if (tally.full.load(std::memory_order_relaxed))
            return;
        thread_local std::unique_ptr<char[]> buffer(new char[kBufferBytes]);
        std::string names;
        std::vector<Listed> entries;
        for (;;) {
            const ssize_t read = ::getdents64(task.fd, buffer.get(), kBufferBytes);
            if (read <= 0)
                break;
            for (ssize_t at = 0; at < read;) {
                const auto* d = reinterpret_cast<const struct dirent64*>(buffer.get() + at);
                at += d->d_reclen;
                const char* name = d->d_name;
                if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
                    continue;
                if (name[0] == '.' && !m_options.includeHidden)
                    continue;
                entries.push_back(Listed{std::uint64_t(d->d_ino), std::uint32_t(names.size()), d->d_type});
                names.append(name, std::strlen(name) + 1);
            }
        }
        // Folders first (told by the listing's type, or one that could be a folder), then
        // the rest by inode.
        const auto folderFirst = [](const Listed& a, const Listed& b) {
            const bool aFolder = a.type == DT_DIR || a.type == DT_UNKNOWN;
            const bool bFolder = b.type == DT_DIR || b.type == DT_UNKNOWN;
            return aFolder != bFolder ? aFolder : a.inode < b.inode;
        };
        std::sort(entries.begin(), entries.end(), folderFirst);
        const auto files = std::find_if(entries.begin(), entries.end(), [](const Listed& entry) {
            return entry.type != DT_DIR && entry.type != DT_UNKNOWN;
        });
        Pending pending;
        std::vector<Task> kept;
        std::vector<std::uint32_t> later;
        // A folder of thousands of files would keep one thread describing them one after
        // another, each waiting on the disk, while the rest of the walk is long done: its
        // files are described by several threads, in runs of neighbouring inodes.
        const std::size_t fileCount = std::size_t(entries.end() - files);
        const auto end = fileCount >= 2 * kFilesPerRun ? files : entries.end();
        for (auto at = entries.begin(); at != end; ++at) {
            const Listed& entry = *at;
            const char* name = names.data() + entry.name;
            if (visit(task.fd, name, entry.type, tally, pending)) {
                Task child(::openat(task.fd, name, kFolderFlags), &tally);
                if (child.fd < 0 || m_queue.share(child))
                    continue;
                // Not taken: gone down into after the files. Only a few stay open meanwhile.
                if (kept.size() < kKeptOpen)
                    kept.push_back(std::move(child));
                else
                    later.push_back(entry.name);
            }
            if (tally.full.load(std::memory_order_relaxed)) {
                pending.addTo(tally);
                return;
            }
        }
        pending.addTo(tally);
        if (end != entries.end()) {
            const std::size_t first = std::size_t(files - entries.begin());
            const std::size_t runs = (fileCount + kFilesPerRun - 1) / kFilesPerRun;
            ParallelEach::run(
                runs,
                [&](std::size_t run) {
                    Pending described;
                    const std::size_t last = std::min(entries.size(), first + (run + 1) * kFilesPerRun);
                    for (std::size_t i = first + run * kFilesPerRun; i < last; ++i) {
                        if (tally.full.load(std::memory_order_relaxed))
                            break;
                        visit(task.fd, names.data() + entries[i].name, entries[i].type, tally, described);
                    }
                    described.addTo(tally);
                },
                {}, ParallelEach::threadsFor(fileCount, kFilesPerRun));
            if (tally.full.load(std::memory_order_relaxed))
                return;
        }
        for (Task& child : kept)
            list(child);
        for (const std::uint32_t name : later) {
            Task child(::openat(task.fd, names.data() + name, kFolderFlags), &tally);
            if (child.fd < 0)
                continue;
            if (!m_queue.share(child))
                list(child);
        }
    }

    /// What one listing has counted and not yet added to its tally: threads adding every
    /// file to the same shared figures would meet on them at each file.
    struct Pending
    {
        std::int64_t bytes = 0;
        std::int64_t counted = 0;
        std::int64_t newest = LLONG_MIN;

        void addTo(Tally& tally)
        {
            if (bytes != 0)
                tally.bytes.fetch_add(bytes, std::memory_order_relaxed);
            if (counted != 0)
                tally.counted.fetch_add(counted, std::memory_order_relaxed);
            if (newest != LLONG_MIN) {
                std::int64_t seen = tally.newest.load(std::memory_order_relaxed);
                while (newest > seen && !tally.newest.compare_exchange_weak(seen, newest, std::memory_order_relaxed)) {
                }
            }
            bytes = counted = 0;
            newest = LLONG_MIN;
        }
    };

    /// Adds one entry; true for a folder to go down into.
    bool visit(int folder, const char* name, unsigned char type, Tally& tally, Pending& pending)
    {
        const bool isFolder = type == DT_DIR;
        const bool wantsFolderStat = m_options.oneFileSystem || m_options.includeFolders || m_dates;
        if (isFolder && !wantsFolderStat)
            return true;
        const bool counts = type == DT_REG || type == DT_UNKNOWN || isFolder ||
                            m_options.links == FolderSizeOptions::Links::ownSize;
        // An entry that adds nothing still has a date.
        if (!counts && !m_dates)
            return false;
        struct statx st
        {
        };
        unsigned mask = STATX_TYPE | STATX_NLINK | STATX_INO | (m_allocated ? STATX_BLOCKS : STATX_SIZE) |
                        (m_options.oneFileSystem ? detail::kMountMask : 0u) | (m_dates ? STATX_MTIME : 0u);
        if (::statx(folder, name, kStatFlags, mask, &st) != 0)
            return false;
        if (m_dates) {
            const std::int64_t modified = std::int64_t(st.stx_mtime.tv_sec) * 1'000'000'000 + st.stx_mtime.tv_nsec;
            pending.newest = std::max(pending.newest, modified);
        }
        const mode_t mode = st.stx_mode;
        const std::int64_t bytes = m_allocated ? std::int64_t(st.stx_blocks) * 512 : std::int64_t(st.stx_size);
        // A bind mount from the same disk shares the device number: the mount tells. A file
        // bound onto a file here is a mount point as a folder is: what it shows lies elsewhere.
        if (m_options.oneFileSystem && detail::startsMount(st, tally.root))
            return false;
        if (S_ISDIR(mode)) {
            if (m_options.includeFolders)
                pending.bytes += bytes;
            return true;
        }
        if (!S_ISREG(mode) && m_options.links == FolderSizeOptions::Links::ignored)
            return false;
        if (m_options.eachInodeOnce && st.stx_nlink > 1 && !tally.seen.firstTime({deviceOf(st), st.stx_ino}, bytes))
            return false;
        if (m_options.fileCap > 0) {
            // Threads race for the last places; a number handed out past the cap adds nothing.
            const std::int64_t number = tally.counted.fetch_add(1, std::memory_order_relaxed) + 1;
            if (number > m_options.fileCap) {
                tally.counted.fetch_sub(1, std::memory_order_relaxed);
                markFull(tally);
                return false;
            }
        } else {
            ++pending.counted;
        }
        pending.bytes += bytes;
        return false;
    }

    /// Opens the measured folder of `task`; false when it measures nothing.
    bool openRoot(Task& task)
    {
        Tally& tally = *task.tally;
        task.fd = m_roots.open(task.root);
        if (task.fd >= 0 &&
            ::statx(task.fd, "", AT_EMPTY_PATH, STATX_TYPE | detail::kMountMask, &tally.root) == 0 &&
            !m_roots.skip(tally.root)) {
            tally.opened.store(true, std::memory_order_relaxed);
            return true;
        }
        if (m_openFolders.fetch_sub(1) == 1)
            m_queue.stop();
        return false;
    }

    void markFull(Tally& tally)
    {
        if (tally.full.exchange(true))
            return;
        if (m_openFolders.fetch_sub(1) == 1)
            m_queue.stop();
    }

    static constexpr std::size_t kBufferBytes = 64 * 1024;
    /// Sub-folders of one listing held open while its files are described.
    static constexpr std::size_t kKeptOpen = 16;
    /// Files of one folder described by one thread of a run shared by several.
    static constexpr std::size_t kFilesPerRun = 256;

    const FolderSizeOptions& m_options;
    const Roots& m_roots;
    const bool m_allocated;
    const bool m_dates;
    detail::FolderWorkQueue<Task> m_queue;
    /// Measured folders not yet full; when none is left the walk ends.
    std::atomic<std::size_t> m_openFolders;
};

} // namespace

FolderSizeOptions FolderSizeOptions::removedBytes(const QString& anchor)
{
    FolderSizeOptions options;
    options.bytes = Bytes::allocated;
    options.includeFolders = true;
    options.oneFileSystem = true;
    options.anchor = anchor;
    return options;
}

FolderSizeFigure FolderSize::measure(const QString& folder, const FolderSizeOptions& options)
{
    return measure(NativePath::fromText(folder), options);
}

FolderSizeFigure FolderSize::measure(const NativePath& folder, const FolderSizeOptions& options)
{
    return measureEach({folder}, options).front();
}

namespace {

/// Measures `count` folders, each opened as `roots` says and added to its own figure.
std::vector<FolderSizeFigure> measureRoots(std::size_t count, const FolderSizeOptions& options,
                                           const Roots& roots)
{
    std::vector<FolderSizeFigure> figures(count);
    const auto tallies = std::make_unique<Tally[]>(count);
    std::vector<Task> tasks;
    tasks.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        tasks.emplace_back(-1, &tallies[i], i);
    if (!tasks.empty()) {
        SizeWalk walk(options, roots, count);
        walk.run(std::move(tasks));
    }
    for (std::size_t i = 0; i < count; ++i) {
        figures[i].opened = tallies[i].opened.load();
        figures[i].bytes = tallies[i].bytes.load();
        figures[i].countedFiles = tallies[i].counted.load();
        figures[i].capped = tallies[i].full.load();
        const std::int64_t newest = tallies[i].newest.load();
        if (options.newestModified && newest != LLONG_MIN)
            figures[i].newestBelow = std::chrono::system_clock::time_point(
                std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::nanoseconds(newest)));
        if (options.listLinkedFiles)
            tallies[i].seen.appendTo(figures[i].linkedFiles);
    }
    return figures;
}

} // namespace

std::vector<FolderSizeFigure> FolderSize::measureEach(const std::vector<NativePath>& folders,
                                                      const FolderSizeOptions& options)
{
    const NativePath anchor = NativePath::fromText(options.anchor);
    const Roots roots{[&](std::size_t i) {
                          const DirectoryHandle handle = DirectoryHandle::open(folders[i], anchor);
                          return handle.isOpen() ? ::fcntl(handle.descriptor(), F_DUPFD_CLOEXEC, 0) : -1;
                      },
                      [](const struct statx&) { return false; }};
    return measureRoots(folders.size(), options, roots);
}

std::vector<FolderSizeFigure> FolderSize::measureEachIn(const DirectoryHandle& parent,
                                                        const std::vector<QByteArray>& names,
                                                        const FolderSizeOptions& options)
{
    struct statx folder{};
    if (!parent.isOpen() || ::statx(parent.descriptor(), "", AT_EMPTY_PATH, STATX_TYPE | detail::kMountMask, &folder) != 0)
        return std::vector<FolderSizeFigure>(names.size());
    const Roots roots{
        [&](std::size_t i) { return ::openat(parent.descriptor(), names[i].constData(), kFolderFlags); },
        // A folder mounted there is not the parent's: it measures nothing, as a walk would not enter it.
        [&](const struct statx& root) { return options.oneFileSystem && detail::startsMount(root, folder); }};
    return measureRoots(names.size(), options, roots);
}

namespace {

/// What a folder's own entry adds: with `includeFolders`, its own size, as below it.
std::int64_t ownFolderBytes(const FileEntry& entry, const FolderSizeOptions& options)
{
    if (!options.includeFolders)
        return 0;
    return options.bytes == FolderSizeOptions::Bytes::allocated ? entry.allocatedBytes : entry.sizeBytes;
}

} // namespace

std::int64_t FolderSize::entryBytes(const FileEntry& entry, const FolderSizeOptions& options)
{
    if (entry.isDirectory())
        return measure(entry.nativePath.isEmpty() ? NativePath::fromText(entry.path) : entry.nativePath, options).bytes +
               ownFolderBytes(entry, options);
    if (!entry.isRegularFile() && options.links == FolderSizeOptions::Links::ignored)
        return 0;
    return options.bytes == FolderSizeOptions::Bytes::allocated ? entry.allocatedBytes : entry.sizeBytes;
}

FolderSizeFigure FolderSize::entryFigure(const FileEntry& entry, const FolderSizeOptions& options)
{
    if (entry.isDirectory()) {
        FolderSizeFigure figure =
            measure(entry.nativePath.isEmpty() ? NativePath::fromText(entry.path) : entry.nativePath, options);
        if (figure.opened)
            figure.bytes += ownFolderBytes(entry, options);
        return figure;
    }
    FolderSizeFigure figure;
    figure.opened = true;
    figure.bytes = entryBytes(entry, options);
    if (figure.bytes > 0 || entry.isRegularFile())
        figure.countedFiles = 1;
    if (options.listLinkedFiles && entry.isRegularFile() && entry.linkCount > 1)
        figure.linkedFiles.push_back(LinkedFile{entry.device, entry.inode, figure.bytes});
    return figure;
}

std::int64_t FolderSize::itemBytes(const QString& path, const FolderSizeOptions& options)
{
    const auto entry = DirectoryHandle::describe(path, options.anchor);
    return entry ? entryBytes(*entry, options) : 0;
}

std::int64_t FolderSize::itemBytes(const NativePath& path, const FolderSizeOptions& options)
{
    const auto entry = DirectoryHandle::describe(path, NativePath::fromText(options.anchor));
    return entry ? entryBytes(*entry, options) : 0;
}

} // namespace zelvix::platform
