#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

namespace zelvix::platform {

/// Date texts in the styles the system's date formatter offers, for a given locale. Qt has
/// long and short date styles only; the medium one is the long one without its weekday and
/// with the month's short name ("Jan 5, 2025", "5 sty 2025"). Every date text of the app
/// goes through here. Thread-safe.
namespace DateFormat {

/// `date` in the locale's medium date style, no time.
QString mediumDate(const QDate& date, const QLocale& locale);
/// `moment` in local time: the medium date style, ", ", then the short time style without
/// seconds ("Jan 5, 2025, 3:04 PM", "5 sty 2025, 15:04").
QString mediumDateShortTime(const QDateTime& moment, const QLocale& locale);

/// `moment` in local time: the medium date style, ", ", then the medium (standard) time
/// style with seconds ("Jan 5, 2025, 3:04:59 PM", "5 sty 2025, 15:04:59").
QString mediumDateMediumTime(const QDateTime& moment, const QLocale& locale);

/// `moment`'s local time alone in the medium (standard) time style, with seconds and
/// without a time zone ("3:04:59 PM", "15:04:59").
QString mediumTime(const QDateTime& moment, const QLocale& locale);

/// `moment` in local time: the long date style without its weekday, a space, then the medium
/// time style, which is the long one without its time zone ("7 marca 2025 14:22:05").
QString longDateMediumTime(const QDateTime& moment, const QLocale& locale);

} // namespace DateFormat

} // namespace zelvix::platform
