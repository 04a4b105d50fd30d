/*
 * Turns inotify records for folder trees into batches of folder events passed to a handler. Setup
 * runs on the caller's thread: it places the watches, then starts a reader thread, which from then
 * on alone changes the watch maps and calls the handler. inotify does not watch below a folder, so
 * new folders are given watches as their arrival is read, and folders moved away lose theirs. The
 * list of top folders and the flush counters are shared with callers, each under its own mutex. A
 * flush is a numbered request that the reader answers after emptying the queue.
 */
#include "InotifyFolderEventStream.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace zelvix::platform {

namespace {

// IN_ONLYDIR and IN_DONT_FOLLOW make the kernel refuse files and symbolic links, so a path that
// changed its kind after it was checked gets no watch.
constexpr uint32_t watchMask = IN_CREATE | IN_MOVED_TO | IN_MOVED_FROM | IN_MODIFY | IN_CLOSE_WRITE |
                               IN_DELETE | IN_ATTRIB | IN_ONLYDIR | IN_DONT_FOLLOW;

// One record can set several flags: IN_MOVED_TO gives itemCreated and itemRenamed, since the name
// is new here, while IN_MOVED_FROM gives itemRenamed alone. Bits such as IN_ISDIR add nothing.
unsigned flagsOf(uint32_t mask)
{
    unsigned flags = 0;
    if (mask & (IN_CREATE | IN_MOVED_TO))
        flags |= itemCreated;
    if (mask & (IN_MOVED_FROM | IN_MOVED_TO))
        flags |= itemRenamed;
    if (mask & (IN_MODIFY | IN_CLOSE_WRITE))
        flags |= itemModified;
    if (mask & IN_DELETE)
        flags |= itemRemoved;
    if (mask & IN_ATTRIB)
        flags |= itemAttributesChanged;
    return flags;
}

} // namespace

std::unique_ptr<FolderEventStream> FolderEventStream::start(const QStringList& folders, Handler handler,
                                                            const FolderEventStreamOptions& options)
{
    // Non-blocking is required: drain() reads until the kernel answers EAGAIN, and a blocking
    // descriptor would hold the reader there, deaf to flush and stop.
    UniqueFd inotify(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    int pipeEnds[2] = {-1, -1};
    if (!inotify.valid() || ::pipe2(pipeEnds, O_NONBLOCK | O_CLOEXEC) != 0)
        return nullptr;
    auto stream = std::make_unique<InotifyFolderEventStream>(
        std::move(inotify), UniqueFd(pipeEnds[0]), UniqueFd(pipeEnds[1]), std::move(handler), options);
    // Must come before run(): the watch maps have no lock, so setup has to finish before the
    // reader starts using them.
    if (!stream->watchTopFolders(folders))
        return nullptr;
    stream->run();
    return stream;
}

InotifyFolderEventStream::InotifyFolderEventStream(UniqueFd inotify, UniqueFd wakeRead, UniqueFd wakeWrite,
                                                   Handler handler, FolderEventStreamOptions options)
    : m_inotify(std::move(inotify)), m_wakeRead(std::move(wakeRead)), m_wakeWrite(std::move(wakeWrite)),
      m_handler(std::move(handler)), m_options(std::move(options))
{
}

InotifyFolderEventStream::~InotifyFolderEventStream()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    // The reader polls without a timeout, so the flag alone would not be noticed; the byte wakes
    // it. The flag is set first, so the reader finds it once awake.
    const char wake = 's';
    (void)::write(m_wakeWrite.get(), &wake, 1);
    if (m_reader.joinable())
        m_reader.join();
}

bool InotifyFolderEventStream::watchTopFolders(const QStringList& folders)
{
    // What already exists at the start is not news, so entries found during setup are collected
    // here and dropped.
    std::vector<FolderEvent> ignored;
    for (const QString& folder : folders) {
        if (!addWatch(folder))
            continue;
        {
            std::lock_guard lock(m_topMutex);
            m_topFolders.append(folder);
        }
        if (!m_options.shallowFolders.contains(folder))
            watchTree(folder, false, ignored);
    }
    m_awaited = m_options.awaitedFolders;
    armAwaitedFolders(ignored);
    return !m_topFolders.isEmpty() || !m_awaitWatches.isEmpty();
}

bool InotifyFolderEventStream::addWatch(const QString& folder)
{
    // With a budget of 2 and two folders in the map, a third is refused and the stream counts as
    // partly watched. Zero means no budget. Parents watched for awaited folders are not in this
    // map and do not count.
    if (m_options.watchBudget > 0 && m_folders.size() >= m_options.watchBudget) {
        m_partlyWatched = true;
        return false;
    }
    const int watch = ::inotify_add_watch(m_inotify.get(), QFile::encodeName(folder).constData(), watchMask);
    if (watch < 0) {
        // Gone or refused: left out. Past the watch limit: left out, and the stream says so.
        if (errno == ENOSPC)
            m_partlyWatched = true;
        return false;
    }
    m_folders.insert(watch, folder);
    return true;
}

void InotifyFolderEventStream::armAwaitedFolders(std::vector<FolderEvent>& found)
{
    // A watch that also serves a watched folder must stay. Removing the others queues IN_IGNORED
    // records, but the map is cleared before these are read, so they do not start another round of
    // arming.
    for (auto it = m_awaitWatches.cbegin(); it != m_awaitWatches.cend(); ++it) {
        if (!m_folders.contains(it.key()))
            ::inotify_rm_watch(m_inotify.get(), it.key());
    }
    m_awaitWatches.clear();
    QStringList waiting;
    for (const QString& folder : std::as_const(m_awaited)) {
        if (QFileInfo(folder).isDir() && addWatch(folder)) {
            {
                std::lock_guard lock(m_topMutex);
                m_topFolders.append(folder);
            }
            watchTree(folder, true, found);
            continue;
        }
        waiting.append(folder);
        QString parent = QFileInfo(folder).path();
        // Climbs to the nearest folder that exists: for /a/b/c with only /a present, it goes from
        // /a/b to /a. The root is its own parent, which ends the loop.
        while (!QFileInfo(parent).isDir() && parent != QFileInfo(parent).path())
            parent = QFileInfo(parent).path();
        // inotify keeps one watch per folder and descriptor, so IN_MASK_ADD is needed to avoid
        // cutting an existing full mask down to these two events. If the parent is already in
        // m_folders, its ordinary events trigger the re-arming instead.
        const int watch = ::inotify_add_watch(m_inotify.get(), QFile::encodeName(parent).constData(),
                                              IN_CREATE | IN_MOVED_TO | IN_ONLYDIR | IN_MASK_ADD);
        if (watch >= 0 && !m_folders.contains(watch))
            m_awaitWatches.insert(watch, parent);
    }
    m_awaited = waiting;
}

void InotifyFolderEventStream::watchTree(const QString& folder, bool reportEntries,
                                         std::vector<FolderEvent>& found)
{
    // The caller has already watched this folder. With the watch placed before the listing, an
    // entry created in between is not missed, though it may be reported twice.
    const QDir dir(folder);
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QString& name : entries) {
        const QString path = folder + QLatin1Char('/') + name;
        if (reportEntries)
            found.push_back({path, itemCreated});
        const QFileInfo info(path);
        // Links to folders are not entered, which keeps the walk inside the tree and out of link
        // cycles.
        if (info.isDir() && !info.isSymLink() && addWatch(path))
            watchTree(path, reportEntries, found);
    }
}

void InotifyFolderEventStream::forgetTree(const QString& folder)
{
    // The slash keeps siblings apart: forgetting /a/b must not drop /a/bc.
    const QString prefix = folder + QLatin1Char('/');
    for (auto it = m_folders.begin(); it != m_folders.end();) {
        if (it.value() == folder || it.value().startsWith(prefix)) {
            ::inotify_rm_watch(m_inotify.get(), it.key());
            it = m_folders.erase(it);
        } else {
            ++it;
        }
    }
}

void InotifyFolderEventStream::run()
{
    m_reader = std::thread([this] {
        std::array<pollfd, 2> waits{{{m_inotify.get(), POLLIN, 0}, {m_wakeRead.get(), POLLIN, 0}}};
        bool healthy = true;
        for (;;) {
            if (::poll(waits.data(), waits.size(), -1) < 0 && errno != EINTR)
                healthy = false;
            char sink[64];
            // Empties the pipe so that poll can sleep again; several requests may be answered by
            // one pass.
            while (::read(m_wakeRead.get(), sink, sizeof sink) > 0) {
            }
            quint64 flushTarget = 0;
            {
                std::lock_guard lock(m_mutex);
                if (m_stopping)
                    break;
                // Taken before draining, so only earlier requests are answered. If 3 is read here
                // and request 4 arrives during the drain, 3 is published and 4 waits for the next
                // pass.
                flushTarget = m_flushRequested;
            }
            if (healthy)
                healthy = drain();
            {
                std::lock_guard lock(m_mutex);
                m_flushDone = flushTarget;
            }
            m_flushed.notify_all();
            if (!healthy)
                waits[0].fd = -1; // poll ignores it; flush and stop still work
        }
        // Releases flushes still waiting when the stop was seen, as no further pass will answer
        // them.
        std::lock_guard lock(m_mutex);
        m_flushDone = m_flushRequested;
        m_flushed.notify_all();
    });
}

bool InotifyFolderEventStream::drain()
{
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
        const ssize_t length = ::read(m_inotify.get(), buffer, sizeof buffer);
        if (length < 0)
            return errno == EAGAIN || errno == EINTR;
        if (length == 0)
            return true;
        deliver(buffer, size_t(length));
    }
}

void InotifyFolderEventStream::deliver(const char* events, size_t length)
{
    std::vector<FolderEvent> batch;
    for (size_t offset = 0; offset + sizeof(inotify_event) <= length;) {
        const auto* event = reinterpret_cast<const inotify_event*>(events + offset);
        // Advances before any continue below. The len field covers the name with its padding, so
        // this lands on the next record.
        offset += sizeof(inotify_event) + event->len;
        if (event->mask & IN_Q_OVERFLOW) {
            recoverLostEvents(batch);
            continue;
        }
        if (event->mask & IN_IGNORED) {
            m_folders.remove(event->wd);
            if (m_awaitWatches.remove(event->wd) > 0)
                armAwaitedFolders(batch); // a parent went: wait one level up
            continue;
        }
        const bool folderArrived = (event->mask & IN_ISDIR) && (event->mask & (IN_CREATE | IN_MOVED_TO));
        // A parent waited on may have become a watched folder itself (an awaited folder inside
        // another that just appeared): its events are then a watched folder's.
        if (m_awaitWatches.contains(event->wd) && !m_folders.contains(event->wd)) {
            if (folderArrived)
                armAwaitedFolders(batch);
            continue;
        }
        const auto folder = m_folders.constFind(event->wd);
        // A record without a name concerns the watched folder itself and is not reported.
        if (folder == m_folders.constEnd() || event->len == 0)
            continue;
        const QString path = *folder + QLatin1Char('/') + QFile::decodeName(event->name);
        const unsigned flags = flagsOf(event->mask);
        QString renamedFrom;
        // Both halves of a rename carry the same cookie. The first is kept in members because its
        // partner may arrive in a later read; without a match, renamedFrom stays empty.
        if (event->mask & IN_MOVED_FROM) {
            m_movedFromCookie = event->cookie;
            m_movedFromPath = path;
        } else if ((event->mask & IN_MOVED_TO) && event->cookie != 0 && event->cookie == m_movedFromCookie) {
            renamedFrom = std::exchange(m_movedFromPath, {});
            m_movedFromCookie = 0;
        }
        if (flags)
            batch.push_back({path, flags, renamedFrom});
        if (event->mask & IN_ISDIR) {
            // A watch follows the folder, not its path, so after a move to another place it would
            // go on reporting under the old path. If the new place is watched too, the arrival
            // adds watches under the new path.
            if (event->mask & IN_MOVED_FROM)
                forgetTree(path);
            if (folderArrived && !m_options.shallowFolders.contains(*folder) && addWatch(path))
                watchTree(path, true, batch);
        }
        if (folderArrived && !m_awaited.isEmpty())
            armAwaitedFolders(batch); // an awaited folder may lie in a watched one
    }
    // Runs on the reader thread with neither mutex held. The handler must not call flush(), which
    // waits for this same thread.
    if (!batch.empty())
        m_handler(batch);
}

void InotifyFolderEventStream::recoverLostEvents(std::vector<FolderEvent>& batch)
{
    // Folders created while events were dropped have no watch yet, and anything below the
    // top folders may have changed unreported. Adding a watch that exists only refreshes it.
    std::vector<FolderEvent> ignored;
    // Copied so that the lock is not held during the walk, which would keep watchedFolders()
    // waiting.
    QStringList tops;
    {
        std::lock_guard lock(m_topMutex);
        tops = m_topFolders;
    }
    for (const QString& top : std::as_const(tops)) {
        if (addWatch(top) && !m_options.shallowFolders.contains(top))
            watchTree(top, false, ignored);
        batch.push_back({top, mustScanSubfolders});
    }
}

void InotifyFolderEventStream::flush()
{
    std::unique_lock lock(m_mutex);
    // The ticket is raised under the mutex before the wake byte is written, so a reader that
    // consumes the byte also sees the request. The wait releases the mutex, and events queued
    // before the call have been handled when it returns, unless the stream is stopping or its
    // descriptor failed.
    const quint64 ticket = ++m_flushRequested;
    const char wake = 'f';
    (void)::write(m_wakeWrite.get(), &wake, 1);
    m_flushed.wait(lock, [&] { return m_flushDone >= ticket; });
}

QStringList InotifyFolderEventStream::watchedFolders() const
{
    std::lock_guard lock(m_topMutex);
    return m_topFolders;
}

bool InotifyFolderEventStream::isPartlyWatched() const
{
    // Atomic because the reader may set it while callers ask. Once true it stays true.
    return m_partlyWatched;
}

} // namespace zelvix::platform
