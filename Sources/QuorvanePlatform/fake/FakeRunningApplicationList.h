#pragma once

#include "RunningApplicationList.h"

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QStringList>

namespace zelvix::platform {

/// Running applications set by a test, with scripted answers to quitting, ending and
/// starting. Every request is recorded. Thread-safe.
class FakeRunningApplicationList final : public RunningApplicationList
{
public:
    void setApplications(std::vector<RunningApplication> applications);
    /// Pids whose quit request is refused; the others accept and end at once unless
    /// listed in `setLingering`.
    void setRefusesTerminate(QSet<qint32> pids);
    void setRefusesForceTerminate(QSet<qint32> pids);
    /// Pids that accept a quit request but keep running for `looks` checks afterwards
    /// (-1: for ever).
    void setLingering(qint32 pid, int looks);
    void setOpenSucceeds(bool succeeds);

    QList<qint32> terminateRequests() const;
    QList<qint32> forceTerminateRequests() const;
    QStringList openRequests() const;
    int listings() const;
    /// How many times `application` was asked.
    int lookups() const;

    std::vector<RunningApplication> runningApplications() override;
    std::optional<RunningApplication> application(qint32 pid) override;
    /// The listed application marked active, if any.
    std::optional<RunningApplication> activeApplication() override;
    bool terminate(const RunningApplication& application) override;
    bool forceTerminate(const RunningApplication& application) override;
    bool isTerminated(const RunningApplication& application) override;
    bool openApplication(const QString& bundleURL) override;

private:
    mutable QMutex m_mutex;
    std::vector<RunningApplication> m_applications;
    QSet<qint32> m_refuseTerminate;
    QSet<qint32> m_refuseForce;
    QHash<qint32, int> m_lingering;
    QSet<qint32> m_ended;
    bool m_openSucceeds = true;
    QList<qint32> m_terminateRequests;
    QList<qint32> m_forceRequests;
    QStringList m_openRequests;
    int m_listings = 0;
    int m_lookups = 0;
};

} // namespace zelvix::platform
