/*
 * Checks the formatter that fills placeholders in texts with a list of arguments. Arguments are
 * used up from left to right, and "%%" becomes a sign without taking one. Numbers come out the
 * same whatever the default locale is, and anything unrecognised is kept as written.
 */
#include "texts/TextFormatter.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace zelvix;

// In "%@ is using %.0f%% of RAM." the name goes first, 85.6 becomes 86, and "%%" leaves one sign.
TEST(TextFormatterTest, FillsTheFourPlaceholdersInOrder)
{
    struct Case
    {
        const char* text;
        std::vector<TextArgument> arguments;
        const char* expected;
    };
    const Case cases[] = {
        {"Load: %d%%", {std::int64_t(42)}, "Load: 42%"},
        {"%@ is using %.0f%% of RAM.", {QStringLiteral("Safari"), 85.6}, "Safari is using 86% of RAM."},
        {"%dh %dmin remaining", {std::int64_t(2), std::int64_t(5)}, "2h 5min remaining"},
        {"Process %@ suspended (0%% CPU)", {QStringLiteral("yes")}, "Process yes suspended (0% CPU)"},
        {"%.0f", {2.5}, "2"},       // printf rounds exact halves to even
        {"%.0f", {3.5}, "4"},
        {"%.0f", {-0.4}, "-0"},
        {"%d of %d", {std::int64_t(1)}, "1 of "}, // a missing argument leaves nothing, never garbage
        {"100%", {std::int64_t(1)}, "100%"},      // a lone trailing percent stays
        {"%x %@", {QStringLiteral("a")}, "%x a"},  // an unknown placeholder stays as written
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextFormatter::format(QString::fromUtf8(c.text), c.arguments), QString::fromUtf8(c.expected))
            << c.text;
}

// A Polish default locale would bring its own digit grouping, so plain digits show that it isn't
// consulted.
TEST(TextFormatterTest, NumbersIgnoreTheSystemLocale)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    EXPECT_EQ(TextFormatter::format(QStringLiteral("%.0f %d"), {12345.6, std::int64_t(1234567)}),
              QStringLiteral("12346 1234567"));
    // The default locale applies to the whole process and must be put back for later tests.
    QLocale::setDefault(saved);
}

// The result follows the order in the text. In "80% Reached" the sign is followed by a space, so
// it starts no placeholder.
TEST(TextFormatterTest, ListsPlaceholdersButNotPercentSigns)
{
    EXPECT_EQ(TextFormatter::placeholders(QStringLiteral("Only %@ free (%d%%) on %.0f")),
              QStringList({QStringLiteral("%@"), QStringLiteral("%d"), QStringLiteral("%.0f")}));
    EXPECT_TRUE(TextFormatter::placeholders(QStringLiteral("Battery 80% Reached")).isEmpty());
}
