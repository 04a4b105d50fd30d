#pragma once

#include "alerts/NotificationCenterDelegate.h"

#include <QFuture>
#include <QObject>

namespace zelvix {

class AppServices;

/// Runs the start-up sequence once launching has finished, answers the two actions of
/// the hung-application notification and re-installs a stale helper daemon in the
/// background. Holds no state of its own. Main thread.
class AppDelegate : public QObject, public NotificationCenterDelegate
{
    Q_OBJECT

public:
    static constexpr const char* hungAppCategory = "HUNG_APP_CATEGORY";
    static constexpr const char* forceQuitAction = "FORCE_QUIT_ACTION";
    static constexpr const char* ignoreAction = "IGNORE_ACTION";

    /// `services` must outlive the delegate.
    explicit AppDelegate(AppServices& services, QObject* parent = nullptr);
    ~AppDelegate() override;

    /// The start-up sequence. Returns the background stale-daemon repair, which the
    /// sequence itself does not wait for.
    QFuture<void> applicationDidFinishLaunching();

    NotificationPresentationOptions willPresent(const NotificationRequest& request) override;
    void didReceive(const NotificationResponse& response, std::function<void()> completionHandler) override;

    /// Re-installs the daemon when an installed one reports another protocol version.
    /// Blocking; runs on a worker. Never reports anything.
    static void healHelperIfStale(AppServices& services);

private:
    AppServices& m_services;
};

} // namespace zelvix
