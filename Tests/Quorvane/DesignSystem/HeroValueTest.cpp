/*
 * Checks how a display text such as "3.2 GB" is split into a number and a unit, and which
 * surrounding characters are dropped on the way.
 */
#include "HeroValue.h"

#include <gtest/gtest.h>

using namespace zelvix;

TEST(HeroValueTest, SplitsNumberAndUnit)
{
    // The first space ends the number, so "1.2 GB free" keeps "GB free" as its unit. Only that one
    // space is consumed: two spaces in "3.2  GB" leave " GB". A percent sign needs no space before
    // it, and any space there is dropped, a no-break space included. Without either, the whole
    // text is the number.
    const struct
    {
        QString value;
        QString number;
        QString unit;
    } cases[] = {
        {"42%", "42", "%"},
        {" 42 % ", "42", "%"},
        {"3.2 GB", "3.2", "GB"},
        {"1.2 GB free", "1.2", "GB free"},
        {"88", "88", ""},
        {"%", "", "%"},
        {"", "", ""},
        {"100 %", "100", "%"},
        {"3.2  GB", "3.2", " GB"},
        {QStringLiteral("\t7\u00a0%\u2009"), "7", "%"},
        {QStringLiteral("\u2003"
                        "5 MB\t"),
         "5", "MB"},
    };
    for (const auto& c : cases) {
        const HeroValue parsed = HeroValue::parse(c.value);
        EXPECT_EQ(parsed.number, c.number) << c.value.toStdString();
        EXPECT_EQ(parsed.unit, c.unit) << c.value.toStdString();
    }
}

TEST(HeroValueTest, LineBreaksAreNotTrimmed)
{
    EXPECT_EQ(HeroValue::parse(QStringLiteral("\n42%")),
              (HeroValue{QStringLiteral("\n42"), QStringLiteral("%")}));
    // A line break does not separate a unit either, so it stays in the number.
    EXPECT_EQ(HeroValue::parse(QStringLiteral("88\n")), (HeroValue{QStringLiteral("88\n"), QString()}));
    EXPECT_EQ(HeroValue::parse(QStringLiteral(" \r\n ")), (HeroValue{QStringLiteral("\r\n"), QString()}));
}
