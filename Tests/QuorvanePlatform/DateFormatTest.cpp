/*
 * Checks the date and time texts for fixed moments in named locales, so the machine's own language
 * plays no part. The formats range from a medium date alone, through dates joined with a short or
 * medium time, to a medium time alone. Polish results are compared whole, while English texts that
 * hold a time are compared by their start and their PM ending. Moments are built in local time,
 * because that is the time the formatter shows.
 */
#include "DateFormat.h"

#include <gtest/gtest.h>

using namespace zelvix::platform;

TEST(DateFormatTest, MediumDateDropsTheWeekdayAndShortensTheMonth)
{
    // A one-digit day shows that no leading zero is added.
    const QDate date(2025, 1, 5);
    struct Case
    {
        const char* locale;
        const char* expected;
    };
    const Case cases[] = {
        {"en_US", "Jan 5, 2025"},
        {"en_GB", "5 Jan 2025"},
        {"pl_PL", "5 sty 2025"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateFormat::mediumDate(date, QLocale(QString::fromLatin1(c.locale))),
                  QString::fromUtf8(c.expected))
            << c.locale;
}

TEST(DateFormatTest, MediumDateShortTimeShowsNoSeconds)
{
    // With 59 seconds, a time rounded to the minute would read 15:05; the expected 15:04 shows
    // that the seconds are cut off.
    const QDateTime moment(QDate(2025, 1, 5), QTime(15, 4, 59), Qt::LocalTime);
    EXPECT_EQ(DateFormat::mediumDateShortTime(moment, QLocale(QStringLiteral("pl_PL"))),
              QStringLiteral("5 sty 2025, 15:04"));
    const QString english = DateFormat::mediumDateShortTime(moment, QLocale(QStringLiteral("en_US")));
    // Start and end are checked apart because the space before PM differs between versions of the
    // locale data, which may use a narrow no-break space.
    EXPECT_TRUE(english.startsWith(QStringLiteral("Jan 5, 2025, 3:04"))) << english.toStdString();
    EXPECT_TRUE(english.endsWith(QStringLiteral("PM"))) << english.toStdString();
    // A locale whose short time carries seconds still shows none.
    EXPECT_EQ(DateFormat::mediumDateShortTime(moment, QLocale::c()).right(7), QStringLiteral(", 15:04"));
}

TEST(DateFormatTest, LongDateMediumTimeKeepsSecondsWithoutTheZone)
{
    // Polish needs the month in the form used after a day number, marca and not marzec.
    const QDateTime moment(QDate(2025, 3, 7), QTime(14, 22, 5), Qt::LocalTime);
    EXPECT_EQ(DateFormat::longDateMediumTime(moment, QLocale(QStringLiteral("pl_PL"))),
              QStringLiteral("7 marca 2025 14:22:05"));
    // Hour, minute and second keep their leading zeros in Polish, while the day does not get one.
    EXPECT_EQ(DateFormat::longDateMediumTime(QDateTime(QDate(2026, 12, 1), QTime(9, 5, 0), Qt::LocalTime),
                                             QLocale(QStringLiteral("pl_PL"))),
              QStringLiteral("1 grudnia 2026 09:05:00"));
    const QString english = DateFormat::longDateMediumTime(moment, QLocale(QStringLiteral("en_US")));
    EXPECT_TRUE(english.startsWith(QStringLiteral("March 7, 2025 2:22:05"))) << english.toStdString();
    EXPECT_TRUE(english.endsWith(QStringLiteral("PM"))) << english.toStdString();
}

TEST(DateFormatTest, MediumTimeKeepsSecondsAloneOrAfterTheMediumDate)
{
    // The same moment goes through both functions, so the time alone must equal the part that
    // follows the date and comma in the joined text.
    const QDateTime moment(QDate(2025, 1, 5), QTime(15, 4, 59), Qt::LocalTime);
    const QLocale polish(QStringLiteral("pl_PL"));
    const QLocale english(QStringLiteral("en_US"));
    EXPECT_EQ(DateFormat::mediumDateMediumTime(moment, polish), QStringLiteral("5 sty 2025, 15:04:59"));
    EXPECT_EQ(DateFormat::mediumTime(moment, polish), QStringLiteral("15:04:59"));
    const QString both = DateFormat::mediumDateMediumTime(moment, english);
    EXPECT_TRUE(both.startsWith(QStringLiteral("Jan 5, 2025, 3:04:59"))) << both.toStdString();
    EXPECT_TRUE(both.endsWith(QStringLiteral("PM"))) << both.toStdString();
    const QString time = DateFormat::mediumTime(moment, english);
    EXPECT_TRUE(time.startsWith(QStringLiteral("3:04:59"))) << time.toStdString();
    EXPECT_TRUE(time.endsWith(QStringLiteral("PM"))) << time.toStdString();
    // A moment given in another zone is shown in local time.
    EXPECT_EQ(DateFormat::mediumTime(moment.toUTC(), polish), QStringLiteral("15:04:59"));
}
