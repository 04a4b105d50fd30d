#include "SharedAppServices.h"

#include "AlertsMonitor.h"
#include "AutoPurgeMonitor.h"
#include "ClipboardHistoryPanel.h"
#include "ClipboardMonitor.h"
#include "DashboardViewModel.h"
#include "helperlink/HelperClient.h"
#include "helperlink/HelperInstaller.h"
#include "HelperProtocol.h"
#include "HelperSystemLocations.h"
#include "HostPaths.h"
#include "MenuBarStatsMonitor.h"
#include "alerts/NotificationCenter.h"
#include "preferences/Settings.h"
#include "SleepWakeCoordinator.h"
#include "updater/UpdateChecker.h"

#include <QFileInfo>

namespace zelvix {

SharedAppServices& SharedAppServices::shared()
{
    static auto* services = new SharedAppServices;
    return *services;
}

NotificationCenter& SharedAppServices::notificationCenter()
{
    return NotificationCenter::current();
}

bool SharedAppServices::clipboardHistoryEnabled()
{
    return Settings::shared().clipboardHistoryEnabled();
}

bool SharedAppServices::menuBarStatsEnabled()
{
    return Settings::shared().menuBarStatsEnabled();
}

void SharedAppServices::createAutoPurgeMonitor()
{
    AutoPurgeMonitor::shared();
}

void SharedAppServices::startAlertsMonitor()
{
    AlertsMonitor::shared().start();
}

void SharedAppServices::startUpdateChecker()
{
    UpdateChecker::shared().start();
}

void SharedAppServices::startSleepWakeCoordinator()
{
    SleepWakeCoordinator::shared().start();
}

void SharedAppServices::startClipboardMonitor()
{
    ClipboardMonitor::shared().start();
}

void SharedAppServices::startMenuBarStatsMonitor()
{
    MenuBarStatsMonitor::shared().start();
}

void SharedAppServices::setDoubleCopyHandler(std::function<void()> handler)
{
    ClipboardMonitor::shared().onDoubleCopyDetected = std::move(handler);
}

void SharedAppServices::showClipboardHistoryPanel()
{
    ClipboardHistoryPanel::shared().show();
}

void SharedAppServices::forceQuitHungPID(qint32 pid)
{
    AlertsMonitor::shared().forceQuitHungPID(pid);
}

void SharedAppServices::ignoreHungPID(qint32 pid)
{
    AlertsMonitor::shared().ignoreHungPID(pid);
}

// The dashboard state exists only while the window has been built; without it the
// alerts monitor's answer is the whole answer.
void SharedAppServices::dashboardQuitUnresponsiveProcess(qint32 pid)
{
    if (DashboardViewModel* dashboard = DashboardViewModel::current())
        dashboard->quitUnresponsiveProcess(pid);
}

void SharedAppServices::dashboardIgnoreUnresponsiveProcess(qint32 pid)
{
    if (DashboardViewModel* dashboard = DashboardViewModel::current())
        dashboard->ignoreUnresponsiveProcess(pid);
}

bool SharedAppServices::helperPlistExists()
{
    const platform::HostPaths paths;
    return HelperSystemLocations::isHelperInstalled([&paths](const QString& path) { return paths.map(path); });
}

bool SharedAppServices::isHelperStale()
{
    return HelperClient::shared().isHelperStale().result();
}

std::optional<AppServices::EmbeddedHelper> SharedAppServices::embeddedHelperResources()
{
    const auto resources = HelperClient::embeddedHelperResources();
    if (!resources)
        return std::nullopt;
    return EmbeddedHelper{resources->helperPath, resources->plistPath};
}

void SharedAppServices::reinstallHelper(const EmbeddedHelper& helper)
{
    try {
        HelperInstaller().reinstall(helper.helperPath);
    } catch (...) {
        // A dismissed dialog or a failed installation leaves the installed daemon as it is;
        // the next start tries again.
    }
}

} // namespace zelvix
