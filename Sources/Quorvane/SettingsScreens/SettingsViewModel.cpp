#include "SettingsViewModel.h"

#include "MainThread.h"
#include "settings/PropertyActionResults.h"
#include "settings/ProtectedPatternRules.h"
#include "preferences/Settings.h"
#include "SettingsPresenter.h"
#include "monitoring/SmartProcessGuardian.h"
#include "texts/Text.h"
#include "UserFacingError.h"
#include "WorkThreadPool.h"

#include <QMetaProperty>
#include <QtConcurrent>

namespace zelvix {

SettingsViewModel::SettingsViewModel(QObject* parent)
    : SettingsViewModel(Settings::shared(), SettingsScreenServices::shared(), parent)
{
}

SettingsViewModel::SettingsViewModel(Settings& settings, SettingsScreenServices services, QObject* parent)
    : QObject(parent), m_settings(&settings), m_services(std::move(services))
{
    // The panel asks the file system whenever it is drawn, and it is drawn again after
    // every change of the store (revoking access turns the cleanup off, for one).
    const QMetaMethod refresh = metaObject()->method(metaObject()->indexOfSlot("refreshHelperState()"));
    const QMetaObject* store = settings.metaObject();
    for (int i = store->propertyOffset(); i < store->propertyCount(); ++i) {
        const QMetaProperty property = store->property(i);
        if (property.hasNotifySignal())
            connect(&settings, property.notifySignal(), this, refresh);
    }
    connect(&settings, &Settings::languageChanged, this, &SettingsViewModel::languageIndexChanged);
    m_helperInstalled = m_services.helper && m_services.helper->isInstalled();
    m_helperManagedByPackage = m_helperInstalled && m_services.helper->isManagedByPackage();
}

QList<LanguageEntry> SettingsViewModel::languages() const
{
    return SettingsPresenter::languageEntries();
}

int SettingsViewModel::languageIndex() const
{
    return m_settings ? SettingsPresenter::languageIndex(m_settings->language()) : 0;
}

void SettingsViewModel::setDashboard(QObject* dashboard)
{
    if (dashboard == m_dashboard)
        return;
    m_dashboard = dashboard;
    emit dashboardChanged();
}

void SettingsViewModel::refreshHelperState()
{
    const bool installed = m_services.helper && m_services.helper->isInstalled();
    const bool managed = installed && m_services.helper->isManagedByPackage();
    if (installed == m_helperInstalled && managed == m_helperManagedByPackage)
        return;
    m_helperInstalled = installed;
    m_helperManagedByPackage = managed;
    emit helperInstalledChanged();
}

void SettingsViewModel::revokeAccess()
{
    // The package's daemon is the package manager's to remove; nothing is run for it.
    if (!m_services.helper || m_services.helper->isManagedByPackage())
        return;
    const std::shared_ptr<HelperAccess> helper = m_services.helper;
    const std::shared_ptr<ActionResultSink> results = actionResultsFor(m_dashboard, m_services.actionResults);
    const QPointer<Settings> settings = m_settings;
    const QPointer<SettingsViewModel> self(this);
    (void)QtConcurrent::run(&platform::workThreadPool(), [helper, results, settings, self] {
        std::optional<QString> failure;
        try {
            helper->uninstall();
        } catch (const UserFacingError& error) {
            failure = error.description();
        } catch (const std::exception& error) {
            failure = QString::fromUtf8(error.what());
        }
        platform::runOnMainThread([failure, results, settings, self] {
            if (!failure) {
                if (settings)
                    settings->setAutoPurgeEnabled(false);
                if (results)
                    results->report(t("resultAccessRevoked"_key), false);
            } else if (results) {
                results->report(*failure, true);
            }
            if (self) {
                self->refreshHelperState();
                emit self->revokeFinished();
            }
        });
    });
}

void SettingsViewModel::setLaunchAtLogin(bool enabled)
{
    if (!m_settings)
        return;
    m_settings->setLaunchAtLoginEnabled(enabled);
    if (!m_services.setLaunchAtLogin)
        return;
    try {
        m_services.setLaunchAtLogin(enabled);
    } catch (const std::exception&) {
        // The switch stays as the user set it; the system's refusal is not shown.
    }
}

void SettingsViewModel::selectLanguage(int index)
{
    const auto& all = AppLanguages::allCases;
    if (m_settings && index >= 0 && index < int(all.size()))
        m_settings->setLanguage(all[size_t(index)]);
}

void SettingsViewModel::addProtectedPattern(const QString& text)
{
    if (!m_settings)
        return;
    const auto updated = ProtectedPatternRules::adding(m_settings->protectedProcessNames(), text,
                                                       SmartProcessGuardian::builtInProtectedPatterns());
    if (updated)
        m_settings->setProtectedProcessNames(*updated);
}

void SettingsViewModel::removeProtectedPattern(const QString& entry)
{
    if (m_settings)
        m_settings->setProtectedProcessNames(
            ProtectedPatternRules::removing(m_settings->protectedProcessNames(), entry));
}

void SettingsViewModel::openClipboardPanel()
{
    if (m_services.showClipboardPanel)
        m_services.showClipboardPanel();
}

QString SettingsViewModel::thresholdLabel(const QString& text, double value) const
{
    return SettingsPresenter::thresholdLabel(text, value);
}

double SettingsViewModel::steppedValue(double value, double from, double to, double step) const
{
    return SettingsPresenter::steppedValue(value, from, to, step);
}

} // namespace zelvix
