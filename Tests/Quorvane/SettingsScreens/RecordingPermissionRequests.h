/*
 * Stands in for the system's permission probes: a test sets the public fields, lets the code under
 * test ask, and reads calls(). The answers are atomic and the call list is kept under a mutex, so
 * probes may run on a worker thread while the test reads or changes them.
 */
#pragma once

#include "MainThread.h"
#include "settings/PermissionRequests.h"

#include <QMutex>
#include <QSemaphore>
#include <QStringList>

#include <atomic>

namespace zelvix::test {

/// Permission probes with set answers that record every call in order ("notificationState",
/// "requestNotifications", "requestAutomation", "checkFullDiskAccess", "openFullDiskAccess").
/// The automation request can be held until the test releases it, as a prompt would.
class RecordingPermissionRequests final : public PermissionRequests
{
public:
    // Leaves no entry in calls(), unlike the other probes.
    bool hasPrivacyGrants() override { return privacyGrants; }
    void notificationState(std::function<void(PermissionState)> answer) override
    {
        record(QStringLiteral("notificationState"));
        // Taken now and not when the posted answer runs, so a change in between does not alter
        // this reply.
        const PermissionState state = notification;
        platform::runOnMainThread([answer = std::move(answer), state] { answer(state); });
    }
    void requestNotificationAuthorization(std::function<void()> done) override
    {
        record(QStringLiteral("requestNotifications"));
        // Set before done is passed on, so a notificationState() call made from done already gets
        // the new state.
        notification = notificationAfterRequest.load();
        platform::runOnMainThread(std::move(done));
    }
    PermissionState requestAutomationAccess() override
    {
        record(QStringLiteral("requestAutomation"));
        // Blocks the calling thread until releaseAutomation(), which therefore has to come from
        // another thread or beforehand. The call is already recorded, so a test can see that the
        // request has begun.
        if (holdAutomation)
            m_automationGate.acquire();
        return automation;
    }
    bool checkFullDiskAccess() override
    {
        record(QStringLiteral("checkFullDiskAccess"));
        return fullDiskAccess;
    }
    void openFullDiskAccessSettings() override { record(QStringLiteral("openFullDiskAccess")); }

    void releaseAutomation() { m_automationGate.release(); }
    QStringList calls() const
    {
        QMutexLocker lock(&m_mutex);
        return m_calls;
    }

    std::atomic<PermissionState> notification{PermissionState::granted};
    std::atomic<PermissionState> notificationAfterRequest{PermissionState::granted};
    std::atomic<PermissionState> automation{PermissionState::granted};
    std::atomic<bool> fullDiskAccess{false};
    /// As on a system that keeps a privacy database.
    std::atomic<bool> privacyGrants{true};
    std::atomic<bool> holdAutomation{false};

private:
    void record(const QString& call)
    {
        QMutexLocker lock(&m_mutex);
        m_calls.append(call);
    }

    mutable QMutex m_mutex;
    QStringList m_calls;
    QSemaphore m_automationGate;
};

} // namespace zelvix::test
