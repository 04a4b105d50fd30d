#include "RansomwareWatcher.h"

#include "OwnFileOperations.h"
#include "RansomwareSentinel.h"
#include "UserFolders.h"

#include <QFile>
#include <QFileInfo>

#include <chrono>

namespace zelvix {

namespace {

double steadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

RansomwareWatcher& RansomwareWatcher::shared()
{
    static auto* watcher = new RansomwareWatcher;
    return *watcher;
}

RansomwareWatcher::RansomwareWatcher(Clock clock)
    : m_clock(clock ? std::move(clock) : Clock(&steadySeconds)),
      m_threshold(RansomwareSentinel::entropyThreshold)
{
}

RansomwareWatcher::~RansomwareWatcher()
{
    stop();
}

QStringList RansomwareWatcher::defaultFolders(const platform::HostPaths& paths)
{
    using platform::UserFolder;
    const platform::UserFolders folders(paths);
    const QString home = QFileInfo(paths.home(QString())).canonicalFilePath();
    QStringList existing;
    for (const UserFolder folder : {UserFolder::documents, UserFolder::desktop, UserFolder::pictures,
                                    UserFolder::music, UserFolder::movies, UserFolder::downloads}) {
        const QString resolved = QFileInfo(paths.map(folders.path(folder))).canonicalFilePath();
        // A folder the desktop points at the home itself would mean watching everything.
        if (!resolved.isEmpty() && resolved != home && !existing.contains(resolved))
            existing.append(resolved);
    }
    return existing;
}

int RansomwareWatcher::defaultWatchBudget()
{
    QFile limit(QStringLiteral("/proc/sys/fs/inotify/max_user_watches"));
    const int watches = limit.open(QIODevice::ReadOnly) ? limit.readAll().trimmed().toInt() : 0;
    return watches > 0 ? std::max(1, watches / 2) : 8192;
}

void RansomwareWatcher::start(const QStringList& folders, int watchBudget)
{
    if (m_stream || folders.isEmpty())
        return;
    platform::FolderEventStreamOptions options;
    options.watchBudget = watchBudget;
    m_stream = platform::FolderEventStream::start(
        folders, [this](const auto& batch) { handleEvents(batch); }, options);
}

void RansomwareWatcher::stop()
{
    m_stream.reset();
    std::lock_guard lock(m_mutex);
    m_detector = RenameBurstDetector();
}

void RansomwareWatcher::flush()
{
    if (m_stream)
        m_stream->flush();
}

bool RansomwareWatcher::isRunning() const
{
    return m_stream != nullptr;
}

bool RansomwareWatcher::isPartlyWatched() const
{
    return m_stream && m_stream->isPartlyWatched();
}

void RansomwareWatcher::setEntropyThreshold(double threshold)
{
    std::lock_guard lock(m_mutex);
    m_threshold = threshold;
}

void RansomwareWatcher::setOnBurst(Listener listener)
{
    std::lock_guard lock(m_mutex);
    m_onBurst = std::move(listener);
}

void RansomwareWatcher::handleEvents(const std::vector<platform::FolderEvent>& batch)
{
    std::lock_guard lock(m_mutex);
    const double now = m_clock();
    for (const platform::FolderEvent& event : batch) {
        if (event.renamedFrom.isEmpty() ||
            !RenameBurstDetector::isSuspectRename(event.renamedFrom, event.path))
            continue;
        if (platform::OwnFileOperations::isOwn(event.path) ||
            platform::OwnFileOperations::isOwn(event.renamedFrom))
            continue;
        const std::optional<QStringList> burst = m_detector.note(event.path, now);
        if (!burst)
            continue;
        // The paths are this machine's own, as the stream reports them.
        const auto item = RansomwareSentinel(platform::HostPaths()).confirmRenameBurst(*burst, m_threshold);
        if (item && m_onBurst)
            m_onBurst(*item);
    }
}

} // namespace zelvix
