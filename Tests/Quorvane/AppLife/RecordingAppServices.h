#pragma once

#include "applife/AppServices.h"
#include "FakeNotificationCenter.h"

#include <QMutex>
#include <QStringList>

#include <atomic>

namespace zelvix::test {

/// Records, in order, every service the application delegate reaches.
class RecordingAppServices final : public AppServices
{
public:
    RecordingAppServices()
    {
        center.observer = [this](const QString& call) { record(call); };
    }

    NotificationCenter& notificationCenter() override { return center; }
    bool clipboardHistoryEnabled() override { return clipboardHistory; }
    bool menuBarStatsEnabled() override { return menuBarStats; }

    void createAutoPurgeMonitor() override { record("createAutoPurgeMonitor"); }
    void startAlertsMonitor() override { record("startAlertsMonitor"); }
    void startUpdateChecker() override { record("startUpdateChecker"); }
    void startSleepWakeCoordinator() override { record("startSleepWakeCoordinator"); }
    void startClipboardMonitor() override { record("startClipboardMonitor"); }
    void startMenuBarStatsMonitor() override { record("startMenuBarStatsMonitor"); }
    void setDoubleCopyHandler(std::function<void()> handler) override
    {
        record("setDoubleCopyHandler");
        doubleCopyHandler = std::move(handler);
    }
    void showClipboardHistoryPanel() override { record("showClipboardHistoryPanel"); }

    void forceQuitHungPID(qint32 pid) override { record(QStringLiteral("forceQuitHungPID %1").arg(pid)); }
    void ignoreHungPID(qint32 pid) override { record(QStringLiteral("ignoreHungPID %1").arg(pid)); }
    void dashboardQuitUnresponsiveProcess(qint32 pid) override
    {
        record(QStringLiteral("dashboardQuitUnresponsiveProcess %1").arg(pid));
    }
    void dashboardIgnoreUnresponsiveProcess(qint32 pid) override
    {
        record(QStringLiteral("dashboardIgnoreUnresponsiveProcess %1").arg(pid));
    }

    bool helperPlistExists() override
    {
        record("helperPlistExists");
        return plistInstalled;
    }
    bool isHelperStale() override
    {
        record("isHelperStale");
        return installedVersion != QLatin1String("4");
    }
    std::optional<EmbeddedHelper> embeddedHelperResources() override
    {
        record("embeddedHelperResources");
        if (!bundleHasHelper)
            return std::nullopt;
        return EmbeddedHelper{QStringLiteral("/app/Helper/com.zelvix.helper"),
                              QStringLiteral("/app/Helper/com.zelvix.helper.plist")};
    }
    void reinstallHelper(const EmbeddedHelper& helper) override
    {
        record(QStringLiteral("reinstallHelper ") + helper.helperPath);
    }

    QStringList calls() const
    {
        QMutexLocker lock(&m_mutex);
        return m_calls;
    }
    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_calls.clear();
    }

    FakeNotificationCenter center;
    bool clipboardHistory = true;
    bool menuBarStats = true;
    bool plistInstalled = true;
    QString installedVersion = QStringLiteral("4");
    bool bundleHasHelper = true;
    std::function<void()> doubleCopyHandler;

private:
    void record(const QString& call)
    {
        QMutexLocker lock(&m_mutex);
        m_calls << call;
    }
    void record(const char* call) { record(QString::fromLatin1(call)); }

    mutable QMutex m_mutex;
    QStringList m_calls;
};

} // namespace zelvix::test
