#pragma once

#include "settings/PermissionRequests.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace zelvix {

/// The welcome screen's state: its mode and the three permission states it shows, with the
/// requests behind its buttons. It writes no setting; leaving the screen is the host's
/// `finished`. Main thread; the automation request runs on a worker and its answer comes
/// back on the main thread (dropped when the screen has gone).
class WelcomeViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    /// "choosing" or "customizing"; the host resets it to "choosing" when the screen finishes.
    Q_PROPERTY(QString mode READ modeName WRITE setModeName NOTIFY modeChanged)
    Q_PROPERTY(bool customizing READ isCustomizing NOTIFY modeChanged)
    Q_PROPERTY(Permission notificationState READ notificationPermission NOTIFY statesChanged)
    Q_PROPERTY(Permission automationState READ automationPermission NOTIFY statesChanged)
    Q_PROPERTY(Permission diskAccessState READ diskAccessPermission NOTIFY statesChanged)
    /// False where the system has no automation or Full Disk Access grants: their rows give
    /// way to one line saying so, and nothing asks for them.
    Q_PROPERTY(bool hasPrivacyGrants READ hasPrivacyGrants CONSTANT)

public:
    /// The screen's two modes, in this order.
    enum class Mode { choosing, customizing };
    Q_ENUM(Mode)
    /// A permission's state as the screen shows it.
    enum class Permission { Unknown, Granted, Denied };
    Q_ENUM(Permission)

    /// Over the shared permission requests (as QML creates it).
    explicit WelcomeViewModel(QObject* parent = nullptr);
    WelcomeViewModel(std::shared_ptr<PermissionRequests> requests, QObject* parent = nullptr);

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    QString modeName() const;
    void setModeName(const QString& name);
    bool isCustomizing() const { return m_mode == Mode::customizing; }

    PermissionState notificationState() const { return m_notificationState; }
    PermissionState automationState() const { return m_automationState; }
    PermissionState diskAccessState() const { return m_diskAccessState; }
    Permission notificationPermission() const { return shown(m_notificationState); }
    Permission automationPermission() const { return shown(m_automationState); }
    Permission diskAccessPermission() const { return shown(m_diskAccessState); }
    static Permission shown(PermissionState state);
    bool hasPrivacyGrants() const { return m_hasPrivacyGrants; }

    /// Each time the screen is shown: the notification state, then Full Disk Access.
    /// Automation stays as it is until the user asks for it.
    Q_INVOKABLE void refresh();
    /// "Customize setup": from choosing to customizing; there is no way back.
    Q_INVOKABLE void customize();
    Q_INVOKABLE void requestNotifications();
    Q_INVOKABLE void requestAutomation();
    Q_INVOKABLE void openFullDiskAccessSettings();
    /// Starts both requests, opens the Full Disk Access settings, then finishes at once.
    Q_INVOKABLE void continueWithEverythingEnabled();
    /// Leaves the screen without a request.
    Q_INVOKABLE void finish();

signals:
    void modeChanged();
    void statesChanged();
    /// The host's onFinish.
    void finished();

private:
    void setNotificationState(PermissionState state);
    void setAutomationState(PermissionState state);
    void setDiskAccessState(PermissionState state);
    void probeFullDiskAccess();

    std::shared_ptr<PermissionRequests> m_requests;
    Mode m_mode = Mode::choosing;
    PermissionState m_notificationState = PermissionState::unknown;
    PermissionState m_automationState = PermissionState::unknown;
    PermissionState m_diskAccessState = PermissionState::unknown;
    bool m_hasPrivacyGrants = false;
};

} // namespace zelvix
