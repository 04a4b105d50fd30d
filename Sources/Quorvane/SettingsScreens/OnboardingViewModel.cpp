#include "OnboardingViewModel.h"

#include "MainThread.h"
#include "helperlink/PrivilegedActionError.h"
#include "preferences/Settings.h"
#include "texts/Text.h"
#include "WorkThreadPool.h"

#include <QtConcurrent>

namespace zelvix {

OnboardingViewModel::OnboardingViewModel(QObject* parent)
    : OnboardingViewModel(Settings::shared(), SettingsScreenServices::shared(), parent)
{
}

OnboardingViewModel::OnboardingViewModel(Settings& settings, SettingsScreenServices services, QObject* parent)
    : QObject(parent), m_settings(&settings), m_services(std::move(services))
{
}

void OnboardingViewModel::setInstalling(bool installing)
{
    if (installing == m_isInstalling)
        return;
    m_isInstalling = installing;
    emit isInstallingChanged();
}

void OnboardingViewModel::setErrorMessage(std::optional<QString> message)
{
    if (message == m_errorMessage)
        return;
    m_errorMessage = std::move(message);
    emit errorMessageChanged();
}

void OnboardingViewModel::grant()
{
    if (m_isInstalling || !m_services.helper)
        return;
    const std::shared_ptr<HelperAccess> helper = m_services.helper;
    const std::optional<HelperAccess::Resources> resources = helper->embeddedResources();
    if (!resources) {
        setErrorMessage(t("onboardingMissingHelper"_key));
        return;
    }
    setInstalling(true);
    setErrorMessage(std::nullopt);

    const QPointer<Settings> settings = m_settings;
    const QPointer<OnboardingViewModel> self(this);
    (void)QtConcurrent::run(&platform::workThreadPool(), [helper, resources = *resources, settings, self] {
        std::optional<QString> failure;
        try {
            helper->install(resources);
        } catch (const PrivilegedActionError& error) {
            failure = error.kind() == PrivilegedActionError::Kind::userCancelled
                          ? t("onboardingCancelled"_key)
                          : error.description();
        } catch (const UserFacingError& error) {
            failure = error.description();
        } catch (const std::exception& error) {
            failure = QString::fromUtf8(error.what());
        }
        platform::runOnMainThread([failure, settings, self] {
            if (!failure) {
                if (settings)
                    settings->setAutoPurgeEnabled(true);
                if (self)
                    emit self->granted();
            } else if (self) {
                self->setErrorMessage(failure);
            }
            if (self) {
                self->setInstalling(false);
                emit self->installationFinished();
            }
        });
    });
}

} // namespace zelvix
