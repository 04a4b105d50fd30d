/*
 * Runs the start-up sequence of the application's services and acts on the buttons of hung-app
 * notifications. Launching makes this object the notification centre's delegate, declares the
 * buttons, starts the monitors and leaves the helper check to a worker thread, whose future goes
 * to the caller. A pressed button comes back as a response whose process id tells the services
 * what to quit or ignore. The services are only referenced, so they must outlive this object and
 * the work it has queued.
 */
#include "applife/AppDelegate.h"

#include "applife/AppServices.h"
#include "helperlink/EmbeddedHelperDigests.h"
#include "MainThread.h"
#include "alerts/NotificationCenter.h"
#include "SudoersIntegrityAuditor.h"
#include "texts/Text.h"
#include "WorkThreadPool.h"

#include <QtConcurrent>

namespace zelvix {

AppDelegate::AppDelegate(AppServices& services, QObject* parent) : QObject(parent), m_services(services) {}

AppDelegate::~AppDelegate()
{
    NotificationCenter& center = m_services.notificationCenter();
    // Another delegate may have been set since, so only our own registration is cleared. Left in
    // place, it would be a dangling pointer.
    if (center.delegate() == this)
        center.setDelegate(nullptr);
}

QFuture<void> AppDelegate::applicationDidFinishLaunching()
{
    // The privileged-helper audit counts our own installed daemon as trusted only when it is
    // exactly the one this build carries.
    SudoersIntegrityAuditor::setTrustedHelperDigest(EmbeddedHelperDigests::compiledIn().helperExecutable);
    NotificationCenter& center = m_services.notificationCenter();
    // Delegate and categories are set before the monitors start, so a notification raised by one
    // of them would already have its buttons.
    center.setDelegate(this);
    // No permission is asked for here: the welcome screen does that.
    center.setNotificationCategories(
        {{QString::fromLatin1(hungAppCategory),
          {{QString::fromLatin1(forceQuitAction), t("hungAppsForceQuitAction"_key), true},
           {QString::fromLatin1(ignoreAction), t("hungAppsIgnore"_key), false}}}});

    m_services.createAutoPurgeMonitor();
    m_services.startAlertsMonitor();
    m_services.startUpdateChecker();
    m_services.startSleepWakeCoordinator();
    if (m_services.clipboardHistoryEnabled())
        m_services.startClipboardMonitor();
    if (m_services.menuBarStatsEnabled())
        m_services.startMenuBarStatsMonitor();
    // Set whether or not history is on: the monitor calls it only while it polls.
    AppServices* services = &m_services;
    // The handler moves to the main thread before it shows the panel. It captures the services
    // pointer, not this object.
    m_services.setDoubleCopyHandler(
        [services] { platform::runOnMainThread([services] { services->showClipboardHistoryPanel(); }); });
    // The task uses only the services, so this object may go first, but the services must stay
    // until the future has finished.
    return QtConcurrent::run(&platform::workThreadPool(), [services] { healHelperIfStale(*services); });
}

NotificationPresentationOptions AppDelegate::willPresent(const NotificationRequest&)
{
    return NotificationPresentationOption::banner | NotificationPresentationOption::sound;
}

void AppDelegate::didReceive(const NotificationResponse& response, std::function<void()> completionHandler)
{
    const std::optional<qint32> pid = response.userInfo.pid;
    // Without a process id there is nothing to act on, and only the completion handler runs. The
    // same holds for any other action key.
    if (pid) {
        AppServices* services = &m_services;
        const qint32 id = *pid;
        if (response.actionIdentifier == QLatin1String(forceQuitAction)) {
            // The closure holds its own copy of the id, so it does not depend on the response
            // still existing when it runs.
            platform::runOnMainThread([services, id] {
                services->forceQuitHungPID(id);
                services->dashboardQuitUnresponsiveProcess(id);
            });
        } else if (response.actionIdentifier == QLatin1String(ignoreAction)) {
            platform::runOnMainThread([services, id] {
                services->ignoreHungPID(id);
                services->dashboardIgnoreUnresponsiveProcess(id);
            });
        }
    }
    if (completionHandler)
        completionHandler();
}

void AppDelegate::healHelperIfStale(AppServices& services)
{
    if (!services.helperPlistExists())
        return; // not installed: the onboarding screen installs it
    if (!services.isHelperStale())
        return;
    // A stale helper is replaced only when this build carries one to install; otherwise it stays
    // as it is.
    const auto helper = services.embeddedHelperResources();
    if (!helper)
        return;
    services.reinstallHelper(*helper);
}

} // namespace zelvix
