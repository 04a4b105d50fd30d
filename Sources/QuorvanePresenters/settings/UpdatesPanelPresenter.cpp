/*
 * Chooses the texts of the updates panel from the state of the check and of the installer. All
 * state comes in as arguments and nothing is kept between calls, so the caller has to ask again
 * after each change.
 */
#include "settings/UpdatesPanelPresenter.h"

#include "texts/Text.h"

#include "DateFormat.h"

namespace zelvix {

QString UpdatesPanelPresenter::updateStatusText(bool isChecking,
                                                const std::optional<QString>& availableVersion,
                                                const std::optional<QString>& lastCheckError)
{
    // A running check hides the version or error left from an earlier one, and a version found
    // hides an error. The error's own text is not shown; its presence alone matters.
    if (isChecking)
        return t("updatesChecking"_key);
    if (availableVersion)
        return t("updatesAvailable"_key, *availableVersion);
    if (lastCheckError)
        return t("updatesCheckFailed"_key);
    return t("updatesCheckNow"_key);
}

QString UpdatesPanelPresenter::lastCheckedText(const std::optional<QDateTime>& lastCheck,
                                               const QLocale& locale)
{
    // A date that is present but invalid counts as never checked, so it does not reach the
    // formatter.
    if (!lastCheck || !lastCheck->isValid())
        return t("updatesNeverChecked"_key);
    return t("updatesLastChecked"_key, platform::DateFormat::mediumDateShortTime(*lastCheck, locale));
}

QString UpdatesPanelPresenter::currentVersionText(const QString& version)
{
    return t("updatesCurrentVersion"_key, version);
}

QString UpdatesPanelPresenter::installText(UpdateInstaller::Phase phase, const QString& failure)
{
    switch (phase) {
    case UpdateInstaller::Phase::downloading:
        return t("updateDownloading"_key);
    case UpdateInstaller::Phase::verifying:
        return t("updateVerifying"_key);
    case UpdateInstaller::Phase::installing:
        return t("updateInstalling"_key);
    case UpdateInstaller::Phase::failed:
        return failure;
    // Listing these phases without a default lets compilers with switch warnings point out a newly
    // added phase.
    case UpdateInstaller::Phase::idle:
    case UpdateInstaller::Phase::done:
        return {};
    }
    return {};
}

} // namespace zelvix
