#include "DateFormat.h"

#include <QRegularExpression>

namespace zelvix::platform::DateFormat {
namespace {

QString mediumDateFormat(const QLocale& locale)
{
    QString format = locale.dateFormat(QLocale::LongFormat);
    static const QRegularExpression weekday(QStringLiteral("(?<![d'])d{3,4}(?!d)[\\s,]*"));
    static const QRegularExpression trailingSeparators(QStringLiteral("[\\s,]+$"));
    format.remove(weekday);
    format.remove(trailingSeparators);
    format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    return format;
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

} // namespace zelvix::platform::DateFormat
