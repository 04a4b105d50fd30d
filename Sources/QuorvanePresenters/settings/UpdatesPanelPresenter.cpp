#include "settings/UpdatesPanelPresenter.h"

#include "texts/Text.h"

#include "DateFormat.h"

namespace zelvix {

QString UpdatesPanelPresenter::updateStatusText(bool isChecking,
                                                const std::optional<QString>& availableVersion,
                                                const std::optional<QString>& lastCheckError)
{
    if (isChecking)
        return t(LocalizedKey::updatesChecking);
    if (availableVersion)
        return t(LocalizedKey::updatesAvailable, *availableVersion);
    if (lastCheckError)
        return t(LocalizedKey::updatesCheckFailed);
    return t(LocalizedKey::updatesCheckNow);
}

QString UpdatesPanelPresenter::lastCheckedText(const std::optional<QDateTime>& lastCheck,
                                               const QLocale& locale)
{
    if (!lastCheck || !lastCheck->isValid())
        return t(LocalizedKey::updatesNeverChecked);
    return t(LocalizedKey::updatesLastChecked, platform::DateFormat::mediumDateShortTime(*lastCheck, locale));
}

QString UpdatesPanelPresenter::currentVersionText(const QString& version)
{
    return t(LocalizedKey::updatesCurrentVersion, version);
}

QString UpdatesPanelPresenter::installText(UpdateInstaller::Phase phase, const QString& failure)
{
    switch (phase) {
    case UpdateInstaller::Phase::downloading:
        return t(LocalizedKey::updateDownloading);
    case UpdateInstaller::Phase::verifying:
        return t(LocalizedKey::updateVerifying);
    case UpdateInstaller::Phase::installing:
        return t(LocalizedKey::updateInstalling);
    case UpdateInstaller::Phase::failed:
        return failure;
    case UpdateInstaller::Phase::idle:
    case UpdateInstaller::Phase::done:
        return {};
    }
    return {};
}

} // namespace zelvix
