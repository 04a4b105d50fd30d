#include "DateFormat.h"

#include <QRegularExpression>

namespace zelvix::platform::DateFormat {
namespace {

QString longDateFormat(const QLocale& locale)
{
    QString format = locale.dateFormat(QLocale::LongFormat);
    static const QRegularExpression weekday(QStringLiteral("(?<![d'])d{3,4}(?!d)[\\s,]*"));
    static const QRegularExpression trailingSeparators(QStringLiteral("[\\s,]+$"));
    format.remove(weekday);
    format.remove(trailingSeparators);
    return format;
}

QString mediumDateFormat(const QLocale& locale)
{
    QString format = longDateFormat(locale);
    format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    return format;
}

QString mediumTimeFormat(const QLocale& locale)
{
    // The long time style with its time zone taken off.
    QString time = locale.timeFormat(QLocale::LongFormat);
    static const QRegularExpression zone(QStringLiteral("\\s*\\(?t+\\)?"));
    time.remove(zone);
    return time.trimmed();
}

QString shortTimeFormat(const QLocale& locale)
{
    // The short time style shows no seconds; some locales' short formats do.
    QString time = locale.timeFormat(QLocale::ShortFormat);
    static const QRegularExpression seconds(QStringLiteral("[:.]ss?(?!s)"));
    time.remove(seconds);
    return time;
}

} // namespace

QString mediumDate(const QDate& date, const QLocale& locale)
{
    return locale.toString(date, mediumDateFormat(locale));
}

QString mediumDateShortTime(const QDateTime& moment, const QLocale& locale)
{
    const QDateTime local = moment.toLocalTime();
    return mediumDate(local.date(), locale) + QStringLiteral(", ") +
           locale.toString(local.time(), shortTimeFormat(locale));
}

QString mediumDateMediumTime(const QDateTime& moment, const QLocale& locale)
{
    const QDateTime local = moment.toLocalTime();
    return mediumDate(local.date(), locale) + QStringLiteral(", ") +
           locale.toString(local.time(), mediumTimeFormat(locale));
}

QString mediumTime(const QDateTime& moment, const QLocale& locale)
{
    return locale.toString(moment.toLocalTime().time(), mediumTimeFormat(locale));
}

QString longDateMediumTime(const QDateTime& moment, const QLocale& locale)
{
    const QDateTime local = moment.toLocalTime();
    return locale.toString(local.date(), longDateFormat(locale)) + QLatin1Char(' ') +
           locale.toString(local.time(), mediumTimeFormat(locale));
}

} // namespace zelvix::platform::DateFormat
