#include "UpdatesPanelPresenter.h"

#include "Text.h"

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

} // namespace zelvix
