#include "FakeRunningApplicationList.h"

#include <QMutexLocker>

namespace zelvix::platform {

void FakeRunningApplicationList::setApplications(std::vector<RunningApplication> applications)
{
    QMutexLocker lock(&m_mutex);
    m_applications = std::move(applications);
    m_ended.clear();
}

void FakeRunningApplicationList::setRefusesTerminate(QSet<qint32> pids)
{
    QMutexLocker lock(&m_mutex);
    m_refuseTerminate = std::move(pids);
}

void FakeRunningApplicationList::setRefusesForceTerminate(QSet<qint32> pids)
{
    QMutexLocker lock(&m_mutex);
    m_refuseForce = std::move(pids);
}

void FakeRunningApplicationList::setLingering(qint32 pid, int looks)
{
    QMutexLocker lock(&m_mutex);
    m_lingering.insert(pid, looks);
}

void FakeRunningApplicationList::setOpenSucceeds(bool succeeds)
{
    QMutexLocker lock(&m_mutex);
    m_openSucceeds = succeeds;
}

QList<qint32> FakeRunningApplicationList::terminateRequests() const
{
    QMutexLocker lock(&m_mutex);
    return m_terminateRequests;
}

QList<qint32> FakeRunningApplicationList::forceTerminateRequests() const
{
    QMutexLocker lock(&m_mutex);
    return m_forceRequests;
}

QStringList FakeRunningApplicationList::openRequests() const
{
    QMutexLocker lock(&m_mutex);
    return m_openRequests;
}

int FakeRunningApplicationList::listings() const
{
    QMutexLocker lock(&m_mutex);
    return m_listings;
}

std::vector<RunningApplication> FakeRunningApplicationList::runningApplications()
{
    QMutexLocker lock(&m_mutex);
    ++m_listings;
    std::vector<RunningApplication> running;
    for (const auto& app : m_applications) {
        if (!m_ended.contains(app.pid))
            running.push_back(app);
    }
    return running;
}

int FakeRunningApplicationList::lookups() const
{
    QMutexLocker lock(&m_mutex);
    return m_lookups;
}

std::optional<RunningApplication> FakeRunningApplicationList::application(qint32 pid)
{
    QMutexLocker lock(&m_mutex);
    ++m_lookups;
    for (const auto& app : m_applications) {
        if (app.pid == pid && !m_ended.contains(pid)) {
            RunningApplication found = app;
            found.busName.reset();
            return found;
        }
    }
    return std::nullopt;
}

std::optional<RunningApplication> FakeRunningApplicationList::activeApplication()
{
    QMutexLocker lock(&m_mutex);
    for (const auto& app : m_applications) {
        if (app.isActive && !m_ended.contains(app.pid))
            return app;
    }
    return std::nullopt;
}

bool FakeRunningApplicationList::terminate(const RunningApplication& application)
{
    QMutexLocker lock(&m_mutex);
    m_terminateRequests << application.pid;
    if (m_refuseTerminate.contains(application.pid))
        return false;
    if (!m_lingering.contains(application.pid))
        m_ended.insert(application.pid);
    return true;
}

bool FakeRunningApplicationList::forceTerminate(const RunningApplication& application)
{
    QMutexLocker lock(&m_mutex);
    m_forceRequests << application.pid;
    if (m_refuseForce.contains(application.pid))
        return false;
    m_ended.insert(application.pid);
    return true;
}

bool FakeRunningApplicationList::isTerminated(const RunningApplication& application)
{
    QMutexLocker lock(&m_mutex);
    if (m_ended.contains(application.pid))
        return true;
    auto lingering = m_lingering.find(application.pid);
    if (lingering == m_lingering.end())
        return false;
    if (*lingering < 0)
        return false;
    if (*lingering == 0) {
        m_ended.insert(application.pid);
        return true;
    }
    --*lingering;
    return false;
}

bool FakeRunningApplicationList::openApplication(const QString& bundleURL)
{
    QMutexLocker lock(&m_mutex);
    m_openRequests << bundleURL;
    return m_openSucceeds;
}

} // namespace zelvix::platform
