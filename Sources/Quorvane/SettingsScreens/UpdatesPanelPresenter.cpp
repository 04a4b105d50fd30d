#include "UpdatesPanelPresenter.h"

#include "Text.h"

#include <QRegularExpression>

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
    return t(LocalizedKey::updatesLastChecked, mediumDateShortTime(*lastCheck, locale));
}

QString UpdatesPanelPresenter::currentVersionText(const QString& version)
{
    return t(LocalizedKey::updatesCurrentVersion, version);
}

QString UpdatesPanelPresenter::mediumDateShortTime(const QDateTime& moment, const QLocale& locale)
{
    // Qt offers long and short date styles only; the medium one is the long one without
    // its weekday and with the month's short name.
    QString format = locale.dateFormat(QLocale::LongFormat);
    static const QRegularExpression weekday(QStringLiteral("(?<![d'])d{3,4}(?!d)[\\s,]*"));
    static const QRegularExpression trailingSeparators(QStringLiteral("[\\s,]+$"));
    format.remove(weekday);
    format.remove(trailingSeparators);
    format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    // The short time style shows no seconds; some locales' short formats do.
    QString time = locale.timeFormat(QLocale::ShortFormat);
    static const QRegularExpression seconds(QStringLiteral("[:.]ss?(?!s)"));
    time.remove(seconds);
    const QDateTime local = moment.toLocalTime();
    return locale.toString(local.date(), format) + QStringLiteral(", ") + locale.toString(local.time(), time);
}

} // namespace zelvix
