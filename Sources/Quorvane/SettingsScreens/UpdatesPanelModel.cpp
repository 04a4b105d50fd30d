#include "UpdatesPanelModel.h"

#include "updater/AppVersion.h"
#include "shared/NotifyingBatch.h"
#include "settings/PropertyActionResults.h"
#include "preferences/Settings.h"
#include "SettingsScreenServices.h"
#include "texts/Text.h"
#include "updater/UpdateChecker.h"
#include "updater/UpdateInstaller.h"
#include "settings/UpdatesPanelPresenter.h"

namespace zelvix {

// The checker's own installer: the run the card mirrors is the one this panel confirms.
UpdatesPanelModel::UpdatesPanelModel(QObject* parent)
    : UpdatesPanelModel(Settings::shared(), UpdateChecker::shared(), UpdateChecker::shared().installer(),
                        AppVersion::current(), SettingsScreenServices::shared().actionResults, parent)
{
}

UpdatesPanelModel::UpdatesPanelModel(Settings& settings, UpdateChecker& checker, UpdateInstaller& installer,
                                     QString version, std::shared_ptr<ActionResultSink> results,
                                     QObject* parent)
    : QObject(parent), m_settings(&settings), m_checker(&checker), m_installer(&installer),
      m_version(std::move(version)), m_results(std::move(results))
{
    connect(&settings, &Settings::languageChanged, this, &UpdatesPanelModel::publish);
    connect(&settings, &Settings::lastUpdateCheckDateChanged, this, &UpdatesPanelModel::publish);
    connect(&settings, &Settings::skippedUpdateVersionChanged, this, &UpdatesPanelModel::publish);
    connect(&checker, &UpdateChecker::stateChanged, this, &UpdatesPanelModel::publish);
    connect(&installer, &UpdateInstaller::stateChanged, this, &UpdatesPanelModel::publish);
    publish();
}

UpdatesPanelModel::~UpdatesPanelModel() = default;

void UpdatesPanelModel::publish()
{
    NotifyingBatch batch(this);
    batch.assign(m_isChecking, checkingNow(), &UpdatesPanelModel::isCheckingChanged);
    batch.assign(m_updateStatusText, updateStatusTextNow(), &UpdatesPanelModel::updateStatusTextChanged);
    batch.assign(m_currentVersionText, UpdatesPanelPresenter::currentVersionText(m_version),
                 &UpdatesPanelModel::currentVersionTextChanged);
    batch.assign(m_lastCheckedText,
                 UpdatesPanelPresenter::lastCheckedText(m_settings ? m_settings->lastUpdateCheckDate()
                                                                   : std::nullopt),
                 &UpdatesPanelModel::lastCheckedTextChanged);
    batch.assign(m_installPhase, installPhaseNow(), &UpdatesPanelModel::installPhaseChanged);
    batch.assign(m_installProgress, m_installer ? m_installer->progress() : 0.0,
                 &UpdatesPanelModel::installProgressChanged);
    batch.assign(m_installText,
                 m_installer ? UpdatesPanelPresenter::installText(m_installer->phase(),
                                                                  m_installer->failureDescription())
                             : QString(),
                 &UpdatesPanelModel::installTextChanged);
    batch.assign(m_confirmationPending, m_pendingVersion.has_value(),
                 &UpdatesPanelModel::confirmationPendingChanged);
    batch.assign(m_confirmationTitle,
                 m_pendingVersion ? t("updateConfirmInstallTitle"_key, *m_pendingVersion) : QString(),
                 &UpdatesPanelModel::confirmationTitleChanged);
    batch.notify();
}

bool UpdatesPanelModel::checkingNow() const
{
    return m_checker && m_checker->isChecking();
}

QString UpdatesPanelModel::updateStatusTextNow() const
{
    std::optional<QString> available;
    if (m_checker) {
        if (const std::optional<UpdateManifest> update = m_checker->availableUpdate())
            available = update->version;
    }
    return UpdatesPanelPresenter::updateStatusText(checkingNow(), available,
                                                   m_checker ? m_checker->lastCheckError() : std::nullopt);
}

UpdatesPanelModel::InstallPhase UpdatesPanelModel::installPhaseNow() const
{
    if (!m_installer)
        return InstallPhase::Idle;
    switch (m_installer->phase()) {
    case UpdateInstaller::Phase::idle:
        return InstallPhase::Idle;
    case UpdateInstaller::Phase::downloading:
        return InstallPhase::Downloading;
    case UpdateInstaller::Phase::verifying:
        return InstallPhase::Verifying;
    case UpdateInstaller::Phase::installing:
        return InstallPhase::Installing;
    case UpdateInstaller::Phase::done:
        return InstallPhase::Done;
    case UpdateInstaller::Phase::failed:
        return InstallPhase::Failed;
    }
    return InstallPhase::Idle;
}

void UpdatesPanelModel::setDashboard(QObject* dashboard)
{
    if (dashboard == m_dashboard)
        return;
    m_dashboard = dashboard;
    emit dashboardChanged();
}

void UpdatesPanelModel::reportFailure(const QString& description)
{
    if (const std::shared_ptr<ActionResultSink> results = actionResultsFor(m_dashboard, m_results))
        results->report(description, true);
}

void UpdatesPanelModel::checkNow()
{
    if (m_checker)
        m_checker->checkNow(CheckReason::user);
}

void UpdatesPanelModel::startUpdate()
{
    if (!m_checker || !m_installer)
        return;
    const std::optional<UpdateManifest> update = m_checker->availableUpdate();
    if (!update)
        return;
    const QString version = update->version;
    m_installer->downloadAndPrepare(
        *update, [self = QPointer(this), version](const QString& bundle,
                                                  const std::optional<UpdateInstallError>& error) {
            if (!self)
                return;
            if (error) {
                // The installer's failed phase shows the reason in the progress row as well.
                self->reportFailure(error->description());
                return;
            }
            self->m_preparedBundles[version] = bundle;
            self->m_pendingVersion = version;
            self->publish();
        });
}

void UpdatesPanelModel::confirmInstall()
{
    const std::optional<QString> version = std::exchange(m_pendingVersion, std::nullopt);
    publish();
    if (!version || !m_installer)
        return;
    const auto prepared = m_preparedBundles.find(*version);
    if (prepared == m_preparedBundles.end())
        return;
    // On success this process ends. A relaunch that fails after the swap is no error of the
    // call, but the installer ends failed with the reason: reported alike.
    if (const std::optional<UpdateInstallError> error = m_installer->install(prepared->second))
        reportFailure(error->description());
    else if (m_installer && m_installer->phase() == UpdateInstaller::Phase::failed)
        reportFailure(m_installer->failureDescription());
}

void UpdatesPanelModel::cancelInstall()
{
    m_pendingVersion.reset();
    publish();
}

} // namespace zelvix
