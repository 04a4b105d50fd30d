#include "SpacesAndTabs.h"

#include <gtest/gtest.h>

using namespace zelvix::platform;

// Patterns, search queries and hero figures all trim by this one rule: a tab or a Unicode
// space separator is white space, a line break or another control character is text.
TEST(SpacesAndTabsTest, TrimsSpaceSeparatorsAndTabsButNotLineBreaks)
{
    const struct
    {
        QString input;
        QString trimmed;
        bool blank;
    } cases[] = {
        {QStringLiteral("  Docker "), QStringLiteral("Docker"), false},
        {QStringLiteral("\tx\t"), QStringLiteral("x"), false},
        {QString::fromUtf8("\u00a0\u2003my app\u3000\u202f"), QStringLiteral("my app"), false},
        {QStringLiteral("\nx\n"), QStringLiteral("\nx\n"), false},
        {QStringLiteral(" \r\n "), QStringLiteral("\r\n"), false},
        {QStringLiteral("\n"), QStringLiteral("\n"), false},
        {QStringLiteral("\v x \f"), QStringLiteral("\v x \f"), false},
        {QString::fromUtf8("\u200b"), QString::fromUtf8("\u200b"), false}, // zero width: a format character
        {QString::fromUtf8("\t \u00a0\u2009"), QString(), true},
        {QStringLiteral(" \t "), QString(), true},
        {QString(), QString(), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SpacesAndTabs::trimmed(c.input), c.trimmed) << qPrintable(c.input);
        EXPECT_EQ(SpacesAndTabs::isBlank(c.input), c.blank) << qPrintable(c.input);
    }
}
