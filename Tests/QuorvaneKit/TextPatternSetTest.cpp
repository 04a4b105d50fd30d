// The one-pass pattern search of the signature engine's text rules.
#include "TextPatternSet.h"

#include <gtest/gtest.h>

using namespace zelvix;

TEST(TextPatternSetTest, FindsEveryPatternWhereverItOccurs)
{
    const TextPatternSet set({"abc", "ab", "bcd", "x", "", "longer than the text", "cab"});
    struct Case
    {
        QByteArray text;
        std::vector<bool> found;
    };
    const Case cases[] = {
        {"", {false, false, false, false, true, false, false}},
        {"abc", {true, true, false, false, true, false, false}},
        // Overlapping and at the very end.
        {"zzabcd", {true, true, true, false, true, false, false}},
        {"cab", {false, true, false, false, true, false, true}},
        {"zzzzx", {false, false, false, true, true, false, false}},
        // A pattern's first two bytes without the rest, then the whole pattern.
        {"abxabc", {true, true, false, true, true, false, false}},
        {"ab", {false, true, false, false, true, false, false}},
        {"a", {false, false, false, false, true, false, false}},
        {QByteArray::fromHex("ff00") + "abc", {true, true, false, false, true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(set.occurring(c.text), c.found);
    }
}

TEST(TextPatternSetTest, PatternsSharingTheirFirstBytesAreToldApart)
{
    const TextPatternSet set({"| python -", "| osascript", "| sh"});
    EXPECT_EQ(set.occurring("curl x | osascript"), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(set.occurring("| sh | python -"), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(TextPatternSet().occurring("anything"), std::vector<bool>{});
}
