#include "SharedAppServices.h"

#include "HelperProtocol.h"
#include "HostPaths.h"
#include "MenuBarStatsMonitor.h"
#include "NotificationCenter.h"
#include "Settings.h"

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

void SharedAppServices::createAutoPurgeMonitor() {}

void SharedAppServices::startAlertsMonitor() {}

void SharedAppServices::startUpdateChecker()
{
    // No update checker in this build.
}

void SharedAppServices::startSleepWakeCoordinator() {}

void SharedAppServices::startClipboardMonitor()
{
    // No clipboard monitor in this build.
}

void SharedAppServices::startMenuBarStatsMonitor()
{
    MenuBarStatsMonitor::shared().start();
}

void SharedAppServices::setDoubleCopyHandler(std::function<void()> handler)
{
    m_doubleCopyHandler = std::move(handler);
}

void SharedAppServices::showClipboardHistoryPanel() {}

void SharedAppServices::forceQuitHungPID(qint32) {}

void SharedAppServices::ignoreHungPID(qint32) {}

void SharedAppServices::dashboardQuitUnresponsiveProcess(qint32)
{
    // No dashboard state in this build.
}

void SharedAppServices::dashboardIgnoreUnresponsiveProcess(qint32) {}

bool SharedAppServices::helperPlistExists()
{
    return QFileInfo::exists(platform::HostPaths().map(ZelvixIdentifiers::helperPlistPath));
}

bool SharedAppServices::isHelperStale()
{
    return false; // no client to ask: an unreachable daemon counts as current
}

std::optional<AppServices::EmbeddedHelper> SharedAppServices::embeddedHelperResources()
{
    return std::nullopt;
}

void SharedAppServices::reinstallHelper(const EmbeddedHelper&) {}

} // namespace zelvix
