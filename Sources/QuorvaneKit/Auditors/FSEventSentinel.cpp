#include "FSEventSentinel.h"

#include "UserFolders.h"

#include <QFileInfo>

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
    static FSEventSentinel instance;
    return instance;
}

FSEventSentinel::FSEventSentinel() : FSEventSentinel(&steadySeconds) {}

FSEventSentinel::FSEventSentinel(Clock clock) : m_clock(std::move(clock)) {}

FSEventSentinel::~FSEventSentinel()
{
    stop();
}

QStringList FSEventSentinel::defaultMonitoredPaths(const platform::HostPaths& paths)
{
    const QStringList candidates{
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
    return existing;
}

void FSEventSentinel::start(const QStringList& paths)
{
    if (m_stream || paths.isEmpty())
        return;
    QStringList canonical;
    for (const QString& path : paths) {
        const QString resolved = QFileInfo(path).canonicalFilePath();
        if (!resolved.isEmpty())
            canonical.append(resolved);
    }
    m_stream =
        platform::FolderEventStream::start(canonical, [this](const auto& batch) { handleEvents(batch); });
}

void FSEventSentinel::stop()
{
    if (!m_stream)
        return;
    m_stream.reset();
    std::lock_guard lock(m_mutex);
    m_debounce.clear();
}

void FSEventSentinel::flush()
{
    if (m_stream)
        m_stream->flush();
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
    return int(m_debounce.size());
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
        if ((event.flags & reportedFlags) == 0)
            continue;
        const auto last = m_debounce.constFind(event.path);
        if (last != m_debounce.constEnd() && now < *last + debounceInterval)
            continue;
        m_debounce.insert(event.path, now);
        if (m_debounce.size() > pruneThreshold)
            m_debounce.removeIf([now](const auto& entry) { return now - entry.value() >= pruneAge; });
        if (m_onFileEvent)
            m_onFileEvent(QUrl::fromLocalFile(event.path));
    }
}

} // namespace zelvix
