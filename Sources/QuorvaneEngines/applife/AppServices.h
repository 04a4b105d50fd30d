#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace zelvix {

class NotificationCenter;

/// The services the application delegate starts and answers through. `SharedAppServices`
/// is the application's own set; tests pass a recording one. Main thread, except the
/// four daemon calls, which the stale-daemon repair makes from a worker.
class AppServices
{
public:
    /// The daemon's files inside the application bundle.
    struct EmbeddedHelper
    {
        QString helperPath;
        QString plistPath;
    };

    virtual ~AppServices() = default;

    virtual NotificationCenter& notificationCenter() = 0;
    virtual bool clipboardHistoryEnabled() = 0;
    virtual bool menuBarStatsEnabled() = 0;

    virtual void createAutoPurgeMonitor() = 0;
    virtual void startAlertsMonitor() = 0;
    virtual void startUpdateChecker() = 0;
    virtual void startSleepWakeCoordinator() = 0;
    virtual void startClipboardMonitor() = 0;
    virtual void startMenuBarStatsMonitor() = 0;
    /// The clipboard monitor's double-copy callback.
    virtual void setDoubleCopyHandler(std::function<void()> handler) = 0;
    virtual void showClipboardHistoryPanel() = 0;

    /// The answers to a hung-application notification: the alerts monitor's first, then
    /// the dashboard state's, which do nothing while no dashboard state exists.
    virtual void forceQuitHungPID(qint32 pid) = 0;
    virtual void ignoreHungPID(qint32 pid) = 0;
    virtual void dashboardQuitUnresponsiveProcess(qint32 pid) = 0;
    virtual void dashboardIgnoreUnresponsiveProcess(qint32 pid) = 0;

    /// Whether the daemon's property list is installed.
    virtual bool helperPlistExists() = 0;
    /// Whether the installed daemon speaks another protocol version; false when unreachable.
    virtual bool isHelperStale() = 0;
    virtual std::optional<EmbeddedHelper> embeddedHelperResources() = 0;
    /// Re-installs the daemon (one administrator prompt); errors are the caller's to discard.
    virtual void reinstallHelper(const EmbeddedHelper& helper) = 0;
};

} // namespace zelvix
