#include "FSEventSentinel.h"

#include "StartupCatalogue.h"
#include "UserFolders.h"

#include <QFileInfo>

#include <algorithm>
#include <chrono>

namespace zelvix {

namespace {

double steadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

FSEventSentinel& FSEventSentinel::shared()
{
    // Never destroyed: a Guard task on a pool thread may still be using it while the
    // process runs its exit handlers.
    static FSEventSentinel& instance = *new FSEventSentinel;
    return instance;
}

FSEventSentinel::FSEventSentinel() : FSEventSentinel(&steadySeconds) {}

FSEventSentinel::FSEventSentinel(Clock clock) : m_clock(std::move(clock)) {}

FSEventSentinel::~FSEventSentinel()
{
    stop();
}

namespace {

// The catalogue's folders as the host holds them.
QStringList startupFolders(const platform::HostPaths& paths)
{
    QStringList folders;
    for (const QString& folder : StartupCatalogue(paths).folders())
        folders.append(paths.map(folder));
    return folders;
}

QString parentOf(const QString& path)
{
    return path.left(std::max<qsizetype>(path.lastIndexOf(QLatin1Char('/')), 1));
}

} // namespace

QStringList FSEventSentinel::defaultMonitoredPaths(const platform::HostPaths& paths)
{
    const QStringList candidates = {
        paths.home(QStringLiteral("Library/LaunchAgents")),
        platform::UserFolders(paths).path(platform::UserFolder::downloads),
        QStringLiteral("/Library/LaunchAgents"),
        QStringLiteral("/Library/LaunchDaemons"),
        QStringLiteral("/Library/Security/SecurityAgentPlugins"),
        QStringLiteral("/Library/Extensions"),
        paths.home(QStringLiteral("Library/Safari/Extensions")),
        paths.home(QStringLiteral("Library/Application Support/Google/Chrome/Default/Extensions")),
    };
    QStringList existing;
    for (const QString& candidate : candidates) {
        if (QFileInfo::exists(paths.map(candidate)))
            existing.append(candidate);
    }
    for (const QString& folder : startupFolders(paths)) {
        if (QFileInfo::exists(folder))
            existing.append(folder);
    }
    return existing;
}

QStringList FSEventSentinel::awaitedMonitoredPaths(const platform::HostPaths& paths)
{
    QStringList missing;
    for (const QString& folder : startupFolders(paths)) {
        if (!QFileInfo::exists(folder))
            missing.append(folder);
    }
    for (const QString& file : monitoredFiles(paths)) {
        const QString folder = parentOf(file);
        if (!QFileInfo::exists(folder) && !missing.contains(folder))
            missing.append(folder);
    }
    return missing;
}

QStringList FSEventSentinel::monitoredFiles(const platform::HostPaths& paths)
{
    QStringList files;
    for (const QString& file : StartupCatalogue(paths).files())
        files.append(paths.map(file));
    return files;
}

void FSEventSentinel::start(const QStringList& paths, const QStringList& awaited, const QStringList& files)
{
    if (m_stream || (paths.isEmpty() && awaited.isEmpty() && files.isEmpty()))
        return;
    QStringList canonical;
    for (const QString& path : paths) {
        const QString resolved = QFileInfo(path).canonicalFilePath();
        if (!resolved.isEmpty() && !canonical.contains(resolved))
            canonical.append(resolved);
    }
    QSet<QString> fileFolders;
    QSet<QString> watchedFiles;
    QStringList shallow;
    for (const QString& file : files) {
        const QString folder = QFileInfo(parentOf(file)).canonicalFilePath();
        if (folder.isEmpty())
            continue;
        watchedFiles.insert(folder + QLatin1Char('/') + QFileInfo(file).fileName());
        // A folder watched whole already reports every file of it.
        if (canonical.contains(folder) && !fileFolders.contains(folder))
            continue;
        if (!fileFolders.contains(folder)) {
            fileFolders.insert(folder);
            shallow.append(folder);
            canonical.append(folder);
        }
    }
    {
        std::lock_guard lock(m_mutex);
        m_fileFolders = fileFolders;
        m_watchedFiles = watchedFiles;
    }
    platform::FolderEventStreamOptions options;
    options.awaitedFolders = awaited;
    options.shallowFolders = shallow;
    m_stream = platform::FolderEventStream::start(
        canonical, [this](const auto& batch) { handleEvents(batch); }, options);
    if (m_stream)
        m_settler = std::thread([this] { runSettler(); });
}

void FSEventSentinel::stop()
{
    if (!m_stream)
        return;
    m_stream.reset();
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_settler.joinable())
        m_settler.join();
    std::lock_guard lock(m_mutex);
    m_stopping = false;
    m_pending.clear();
    m_fileFolders.clear();
    m_watchedFiles.clear();
}

void FSEventSentinel::flush()
{
    if (!m_stream)
        return;
    m_stream->flush();
    reportSettled(true);
}

bool FSEventSentinel::isRunning() const
{
    return m_stream != nullptr;
}

QStringList FSEventSentinel::watchedPaths() const
{
    return m_stream ? m_stream->watchedFolders() : QStringList();
}

void FSEventSentinel::setOnFileEvent(Listener listener)
{
    std::lock_guard lock(m_mutex);
    m_onFileEvent = std::move(listener);
}

void FSEventSentinel::setOnRescanNeeded(RescanListener listener)
{
    std::lock_guard lock(m_mutex);
    m_onRescanNeeded = std::move(listener);
}

int FSEventSentinel::debounceEntryCount() const
{
    std::lock_guard lock(m_mutex);
    return int(m_pending.size());
}

void FSEventSentinel::handleEvents(const std::vector<platform::FolderEvent>& batch)
{
    std::lock_guard lock(m_mutex);
    const double now = m_clock();
    for (const platform::FolderEvent& event : batch) {
        if (event.flags & platform::mustScanSubfolders) {
            if (m_onRescanNeeded)
                m_onRescanNeeded(QUrl::fromLocalFile(event.path));
            continue;
        }
        // Of a folder watched for some files of its own, only those files.
        if (!m_fileFolders.isEmpty() && m_fileFolders.contains(parentOf(event.path)) &&
            !m_watchedFiles.contains(event.path))
            continue;
        // A path removed or moved away before it settled has nothing left to judge.
        const bool gone =
            (event.flags & platform::itemRemoved) ||
            (event.flags & (platform::itemRenamed | platform::itemCreated)) == platform::itemRenamed;
        if (gone && (event.flags & (platform::itemCreated | platform::itemModified)) == 0) {
            m_pending.remove(event.path);
            continue;
        }
        if ((event.flags & reportedFlags) == 0)
            continue;
        const auto pending = m_pending.find(event.path);
        if (pending == m_pending.end())
            m_pending.insert(event.path, Pending{now, now});
        else
            pending->last = now;
    }
    m_wake.notify_all();
}

std::optional<double> FSEventSentinel::reportSettled(bool all)
{
    std::lock_guard lock(m_mutex);
    const double now = m_clock();
    std::optional<double> next;
    std::vector<std::pair<double, QString>> due;
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        const double settlesAt = std::min(it->last + debounceInterval, it->first + maximumDelay);
        if (all || now >= settlesAt) {
            due.emplace_back(it->first, it.key());
            it = m_pending.erase(it);
            continue;
        }
        next = next ? std::min(*next, settlesAt) : settlesAt;
        ++it;
    }
    // In the order the paths first changed, so a folder's files come as they arrived.
    std::sort(due.begin(), due.end());
    for (const auto& [first, path] : due) {
        if (m_onFileEvent)
            m_onFileEvent(QUrl::fromLocalFile(path));
    }
    return next;
}

void FSEventSentinel::runSettler()
{
    for (;;) {
        const std::optional<double> next = reportSettled();
        std::unique_lock lock(m_mutex);
        if (m_stopping)
            return;
        if (next) {
            const double wait = std::clamp(*next - m_clock(), 0.005, 1.0);
            m_wake.wait_for(lock, std::chrono::duration<double>(wait), [this] { return m_stopping; });
        } else {
            m_wake.wait(lock, [this] { return m_stopping || !m_pending.isEmpty(); });
        }
        if (m_stopping)
            return;
    }
}

} // namespace zelvix
