#include "DateFormat.h"

#include <gtest/gtest.h>

using namespace zelvix::platform;

TEST(DateFormatTest, MediumDateDropsTheWeekdayAndShortensTheMonth)
{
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
        EXPECT_EQ(DateFormat::mediumDate(date, QLocale(QString::fromLatin1(c.locale))), QString::fromUtf8(c.expected))
            << c.locale;
}

TEST(DateFormatTest, MediumDateShortTimeShowsNoSeconds)
{
    const QDateTime moment(QDate(2025, 1, 5), QTime(15, 4, 59), Qt::LocalTime);
    EXPECT_EQ(DateFormat::mediumDateShortTime(moment, QLocale(QStringLiteral("pl_PL"))),
              QStringLiteral("5 sty 2025, 15:04"));
    const QString english = DateFormat::mediumDateShortTime(moment, QLocale(QStringLiteral("en_US")));
    EXPECT_TRUE(english.startsWith(QStringLiteral("Jan 5, 2025, 3:04"))) << english.toStdString();
    EXPECT_TRUE(english.endsWith(QStringLiteral("PM"))) << english.toStdString();
    // A locale whose short time carries seconds still shows none.
    EXPECT_EQ(DateFormat::mediumDateShortTime(moment, QLocale::c()).right(7), QStringLiteral(", 15:04"));
}
