#pragma once

#include "applife/AppServices.h"

namespace zelvix {

/// The application's own services: the process-wide monitors, the notification centre
/// on the session bus, the settings and the helper daemon's client. Services this build
/// does not have yet are left out (no dashboard state).
class SharedAppServices final : public AppServices
{
public:
    /// Lives until the process ends, so background work that still runs at exit can reach it.
    static SharedAppServices& shared();

    NotificationCenter& notificationCenter() override;
    bool clipboardHistoryEnabled() override;
    bool menuBarStatsEnabled() override;

    void createAutoPurgeMonitor() override;
    void startAlertsMonitor() override;
    void startUpdateChecker() override;
    void startSleepWakeCoordinator() override;
    void startClipboardMonitor() override;
    void startMenuBarStatsMonitor() override;
    void setDoubleCopyHandler(std::function<void()> handler) override;
    void showClipboardHistoryPanel() override;

    void forceQuitHungPID(qint32 pid) override;
    void ignoreHungPID(qint32 pid) override;
    void dashboardQuitUnresponsiveProcess(qint32 pid) override;
    void dashboardIgnoreUnresponsiveProcess(qint32 pid) override;

    bool helperPlistExists() override;
    bool isHelperStale() override;
    std::optional<EmbeddedHelper> embeddedHelperResources() override;
    void reinstallHelper(const EmbeddedHelper& helper) override;
};

} // namespace zelvix
