#include "WelcomeViewModel.h"

#include "MainThread.h"
#include "SettingsScreenServices.h"
#include "WorkThreadPool.h"

#include <QPointer>
#include <QtConcurrent>

namespace zelvix {

WelcomeViewModel::WelcomeViewModel(QObject* parent)
    : WelcomeViewModel(SettingsScreenServices::shared().permissions, parent)
{
}

WelcomeViewModel::WelcomeViewModel(std::shared_ptr<PermissionRequests> requests, QObject* parent)
    : QObject(parent), m_requests(std::move(requests)), m_hasPrivacyGrants(m_requests && m_requests->hasPrivacyGrants())
{
}

void WelcomeViewModel::setMode(Mode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    emit modeChanged();
}

QString WelcomeViewModel::modeName() const
{
    return m_mode == Mode::customizing ? QStringLiteral("customizing") : QStringLiteral("choosing");
}

void WelcomeViewModel::setModeName(const QString& name)
{
    if (name == QLatin1String("choosing"))
        setMode(Mode::choosing);
    else if (name == QLatin1String("customizing"))
        setMode(Mode::customizing);
}

WelcomeViewModel::Permission WelcomeViewModel::shown(PermissionState state)
{
    switch (state) {
    case PermissionState::granted:
        return Permission::Granted;
    case PermissionState::denied:
        return Permission::Denied;
    case PermissionState::unknown:
        break;
    }
    return Permission::Unknown;
}

void WelcomeViewModel::setNotificationState(PermissionState state)
{
    if (state == m_notificationState)
        return;
    m_notificationState = state;
    emit statesChanged();
}

void WelcomeViewModel::setAutomationState(PermissionState state)
{
    if (state == m_automationState)
        return;
    m_automationState = state;
    emit statesChanged();
}

void WelcomeViewModel::setDiskAccessState(PermissionState state)
{
    if (state == m_diskAccessState)
        return;
    m_diskAccessState = state;
    emit statesChanged();
}

void WelcomeViewModel::probeFullDiskAccess()
{
    setDiskAccessState(m_requests->checkFullDiskAccess() ? PermissionState::granted
                                                         : PermissionState::denied);
}

void WelcomeViewModel::refresh()
{
    if (!m_requests)
        return;
    const QPointer<WelcomeViewModel> self(this);
    const std::shared_ptr<PermissionRequests> requests = m_requests;
    m_requests->notificationState([self, requests](PermissionState state) {
        if (!self)
            return;
        self->setNotificationState(state);
        self->probeFullDiskAccess();
    });
}

void WelcomeViewModel::customize()
{
    setMode(Mode::customizing);
}

void WelcomeViewModel::requestNotifications()
{
    if (!m_requests)
        return;
    const QPointer<WelcomeViewModel> self(this);
    const std::shared_ptr<PermissionRequests> requests = m_requests;
    m_requests->requestNotificationAuthorization([self, requests] {
        requests->notificationState([self](PermissionState state) {
            if (self)
                self->setNotificationState(state);
        });
    });
}

void WelcomeViewModel::requestAutomation()
{
    if (!m_requests)
        return;
    const QPointer<WelcomeViewModel> self(this);
    const std::shared_ptr<PermissionRequests> requests = m_requests;
    (void)QtConcurrent::run(&platform::workThreadPool(), [self, requests] {
        const PermissionState state = requests->requestAutomationAccess();
        platform::runOnMainThread([self, state] {
            if (self)
                self->setAutomationState(state);
        });
    });
}

void WelcomeViewModel::openFullDiskAccessSettings()
{
    if (!m_requests)
        return;
    m_requests->openFullDiskAccessSettings();
    probeFullDiskAccess();
}

void WelcomeViewModel::continueWithEverythingEnabled()
{
    requestNotifications();
    if (m_hasPrivacyGrants) {
        requestAutomation();
        openFullDiskAccessSettings();
    }
    emit finished();
}

void WelcomeViewModel::finish()
{
    emit finished();
}

} // namespace zelvix
