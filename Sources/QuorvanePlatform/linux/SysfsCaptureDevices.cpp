#include "SysfsCaptureDevices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <unistd.h>

namespace zelvix::platform {

namespace {

std::optional<QString> readLine(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString line = QString::fromUtf8(in.read(4096)).section(QLatin1Char('\n'), 0, 0).trimmed();
    return line;
}

QStringList sortedEntries(const QString& folder, const QStringList& filters = {})
{
    QDir dir(folder);
    dir.setNameFilters(filters);
    return dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
}

} // namespace

SysfsCaptureDevices::SysfsCaptureDevices(HostPaths paths, qint32 ownPid, PulseMicrophoneSource* microphones)
    : m_paths(std::move(paths)), m_ownPid(ownPid), m_microphones(microphones)
{
}

qint32 SysfsCaptureDevices::currentPid()
{
    return qint32(::getpid());
}

QStringList SysfsCaptureDevices::cameraNodes()
{
    QStringList nodes;
    const QString folder = m_paths.map(videoClassFolder);
    for (const QString& entry : sortedEntries(folder, {QStringLiteral("video*")})) {
        // A camera shows several nodes (metadata, second streams); its capture node is index 0.
        const auto index = readLine(folder + QLatin1Char('/') + entry + QStringLiteral("/index"));
        if (index && *index != QLatin1String("0"))
            continue;
        nodes.append(QStringLiteral("/dev/") + entry);
    }
    return nodes;
}

QStringList SysfsCaptureDevices::cameraNames()
{
    QStringList names;
    const QString folder = m_paths.map(videoClassFolder);
    for (const QString& node : cameraNodes()) {
        const QString entry = node.section(QLatin1Char('/'), -1);
        names.append(readLine(folder + QLatin1Char('/') + entry + QStringLiteral("/name")).value_or(entry));
    }
    return names;
}

std::vector<CaptureClient> SysfsCaptureDevices::cameraClients()
{
    std::vector<CaptureClient> clients;
    const QStringList nodes = cameraNodes();
    if (nodes.isEmpty())
        return clients;
    const QString proc = m_paths.map(processFolder);
    const QStringList entries = QDir(proc).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QString& entry : entries) {
        bool isPid = false;
        const qint32 pid = entry.toInt(&isPid);
        if (!isPid || pid <= 0 || pid == m_ownPid)
            continue;
        const QString processPath = proc + QLatin1Char('/') + entry;
        // Another user's descriptors are not listable without privilege: that process is passed over.
        const QDir fds(processPath + QStringLiteral("/fd"));
        for (const QString& fd :
             fds.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::NoSort)) {
            const QString target = QFileInfo(fds.filePath(fd)).symLinkTarget();
            if (!nodes.contains(target))
                continue;
            clients.push_back(
                {pid, readLine(processPath + QStringLiteral("/comm")).value_or(QString()), target});
            break;
        }
    }
    std::sort(clients.begin(), clients.end(), [](const auto& a, const auto& b) { return a.pid < b.pid; });
    return clients;
}

bool SysfsCaptureDevices::watch(Watchers watchers)
{
    std::lock_guard lock(m_watchMutex);
    m_cameraMonitor.stop();
    if (watchers.cameraConnection)
        m_cameraMonitor.start(std::move(watchers.cameraConnection));
    return m_microphones && watchers.microphoneChanged &&
           m_microphones->watch(std::move(watchers.microphoneChanged));
}

void SysfsCaptureDevices::unwatch()
{
    std::lock_guard lock(m_watchMutex);
    m_cameraMonitor.stop();
    if (m_microphones)
        m_microphones->unwatch();
}

CaptureDevices& CaptureDevices::system()
{
    static PulseMicrophoneSource microphones;
    static SysfsCaptureDevices devices(HostPaths(), SysfsCaptureDevices::currentPid(), &microphones);
    return devices;
}

} // namespace zelvix::platform
