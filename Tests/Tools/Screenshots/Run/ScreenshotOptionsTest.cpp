/*
 * Checks how a command line becomes screenshot options, and how those options pick the languages
 * of a capture. The parsing tests split a literal string into arguments, hand them to
 * ScreenshotArguments::parse and look at both halves of the result, the optional options and the
 * error text. Three outcomes are told apart: options without an error, an error without options,
 * and neither when no screenshots were asked for. The heavy-state test skips the parser and fills
 * ScreenshotOptions by hand.
 */
#include "ScreenshotOptions.h"

#include <gtest/gtest.h>

using namespace zelvix;

namespace {

using L = AppLanguage;

// Cuts at every space and drops empty parts, so no argument in these tests can contain a space.
// The program name stays first, as in a real argument list.
QStringList split(const char* arguments)
{
    return QString::fromUtf8(arguments).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

TEST(ScreenshotOptionsTest, ReadsTheLanguagesAskedFor)
{
    struct Case
    {
        const char* arguments;
        QList<AppLanguage> languages;
        bool allStates;
    };
    // QList equality compares position by position, so this order is part of what the cases
    // expect.
    const QList<AppLanguage> all = {L::english, L::polish,  L::spanish, L::german,
                                    L::czech,   L::russian, L::french};
    // Without --languages the result is English and Polish. A trailing comma, as in "fr,", adds
    // nothing, and a repeated --languages replaces the earlier one: de, then cs, leaves only
    // Czech.
    const Case cases[] = {
        {"QuorvaneScreenshots --screenshots /out", {L::english, L::polish}, false},
        {"QuorvaneScreenshots --screenshots /out --languages all", all, false},
        {"QuorvaneScreenshots --languages all --screenshots /out", all, false},
        // Always in the tables' order, each language once.
        {"QuorvaneScreenshots --screenshots /out --languages ru,en,ru", {L::english, L::russian}, false},
        {"QuorvaneScreenshots --screenshots /out --languages fr, --all-states", {L::french}, true},
        {"QuorvaneScreenshots --screenshots /out --languages de --languages cs", {L::czech}, false},
    };
    for (const Case& c : cases) {
        const ScreenshotArguments parsed = ScreenshotArguments::parse(split(c.arguments));
        // The lines below dereference the options, so a failure here has to leave the test at
        // once.
        ASSERT_TRUE(parsed.options) << c.arguments << ": " << parsed.error.toStdString();
        EXPECT_TRUE(parsed.error.isEmpty()) << c.arguments;
        EXPECT_EQ(parsed.options->directory, QStringLiteral("/out")) << c.arguments;
        EXPECT_EQ(parsed.options->languages, c.languages) << c.arguments;
        EXPECT_EQ(parsed.options->allStates, c.allStates) << c.arguments;
    }
}

TEST(ScreenshotOptionsTest, RefusesWrongLanguageListsAndIgnoresRunsWithoutScreenshots)
{
    // Codes must match exactly, so "EN" and "pl-PL" are refused. One unknown code refuses the
    // whole list, a lone comma names no language, and the last two lines lack a value.
    const char* wrong[] = {
        "QuorvaneScreenshots --screenshots /out --languages EN",    "QuorvaneScreenshots --screenshots /out --languages pl-PL",
        "QuorvaneScreenshots --screenshots /out --languages en,xx", "QuorvaneScreenshots --screenshots /out --languages ,",
        "QuorvaneScreenshots --screenshots /out --languages",       "QuorvaneScreenshots --screenshots",
    };
    for (const char* arguments : wrong) {
        const ScreenshotArguments parsed = ScreenshotArguments::parse(split(arguments));
        EXPECT_FALSE(parsed.options) << arguments;
        EXPECT_FALSE(parsed.error.isEmpty()) << arguments;
    }
    const ScreenshotArguments unknown =
        ScreenshotArguments::parse(split("QuorvaneScreenshots --screenshots /out --languages en,xx"));
    EXPECT_TRUE(unknown.error.contains(QStringLiteral("\"xx\""))) << unknown.error.toStdString();

    // Without --screenshots there is nothing to run and nothing to complain about, even when
    // --languages is given.
    for (const char* arguments : {"QuorvaneScreenshots", "QuorvaneScreenshots --gallery", "QuorvaneScreenshots --languages all"}) {
        const ScreenshotArguments parsed = ScreenshotArguments::parse(split(arguments));
        EXPECT_FALSE(parsed.options) << arguments;
        EXPECT_TRUE(parsed.error.isEmpty()) << arguments;
    }
}

TEST(ScreenshotOptionsTest, HeavyStatesStayInEnglishAndPolishUnlessAskedFor)
{
    struct Case
    {
        QList<AppLanguage> languages;
        bool allStates;
        QList<AppLanguage> heavy;
    };
    // Heavy states get the requested languages that are English or Polish: Polish and Russian give
    // Polish, Russian alone gives an empty list. With allStates the requested list comes back
    // whole.
    const Case cases[] = {
        {{L::english, L::polish}, false, {L::english, L::polish}},
        {{L::english, L::polish, L::german, L::russian}, false, {L::english, L::polish}},
        {{L::polish, L::russian}, false, {L::polish}},
        {{L::russian}, false, {}},
        {{L::german, L::russian}, true, {L::german, L::russian}},
    };
    for (const Case& c : cases) {
        ScreenshotOptions options;
        options.languages = c.languages;
        options.allStates = c.allStates;
        EXPECT_EQ(options.languagesFor(ScreenshotCoverage::everyLanguage), c.languages);
        EXPECT_EQ(options.languagesFor(ScreenshotCoverage::heavyState), c.heavy);
    }
}

TEST(ScreenshotOptionsTest, TheLivePassAndTheFailingLayoutCheckAreAskedForByName)
{
    const ScreenshotArguments plain = ScreenshotArguments::parse(split("QuorvaneScreenshots --screenshots /out"));
    ASSERT_TRUE(plain.options);
    EXPECT_FALSE(plain.options->live);
    EXPECT_FALSE(plain.options->failOnLayoutFaults);

    const ScreenshotArguments live =
        ScreenshotArguments::parse(split("QuorvaneScreenshots --live --screenshots /out --layout-check --languages ru,cs"));
    ASSERT_TRUE(live.options) << live.error.toStdString();
    EXPECT_TRUE(live.options->live);
    EXPECT_TRUE(live.options->failOnLayoutFaults);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(live.options->languages, (QList<AppLanguage>{L::czech, L::russian}));
}
