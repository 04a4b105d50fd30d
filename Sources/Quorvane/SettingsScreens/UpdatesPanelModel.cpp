#include "UpdatesPanelModel.h"

#include "AppVersion.h"
#include "Settings.h"
#include "UpdatesPanelPresenter.h"

namespace zelvix {

UpdatesPanelModel::UpdatesPanelModel(QObject* parent)
    : UpdatesPanelModel(Settings::shared(), AppVersion::current(), parent)
{
}

UpdatesPanelModel::UpdatesPanelModel(Settings& settings, QString version, QObject* parent)
    : QObject(parent), m_settings(&settings), m_version(std::move(version))
{
    connect(&settings, &Settings::languageChanged, this, &UpdatesPanelModel::changed);
    connect(&settings, &Settings::lastUpdateCheckDateChanged, this, &UpdatesPanelModel::changed);
}

QString UpdatesPanelModel::updateStatusText() const
{
    return UpdatesPanelPresenter::updateStatusText(isChecking(), std::nullopt, m_lastCheckError);
}

QString UpdatesPanelModel::currentVersionText() const
{
    return UpdatesPanelPresenter::currentVersionText(m_version);
}

QString UpdatesPanelModel::lastCheckedText() const
{
    return UpdatesPanelPresenter::lastCheckedText(m_settings ? m_settings->lastUpdateCheckDate()
                                                             : std::nullopt);
}

void UpdatesPanelModel::checkNow()
{
    // No update feed can be fetched by this build: the check fails as soon as it starts.
    m_lastCheckError = QStringLiteral("Checking for updates is not available in this build.");
    emit changed();
}

} // namespace zelvix
