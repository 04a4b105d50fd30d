/*
 * Pins how fractions and byte counts become display text, and how a card's level picks its tint
 * and glow. The formatting tests walk tables of inputs and expected strings, streaming the input
 * into each failure message, so a new edge case is one more row.
 */
#include "details/DetailFormat.h"
#include "details/InsightCardLevel.h"
#include "TintColor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace zelvix;

namespace {

TEST(DetailFormatTest, PercentIntRoundsHalvesAwayFromZeroAndNeverFails)
{
    const double inf = std::numeric_limits<double>::infinity();
    // -0.004 is -0.4 percent and must print as 0% with no minus sign, while 0.125 is 12.5 percent
    // and goes to 13, not to the even 12. 9e16 gives 9e18, which still fits a signed 64-bit
    // integer; 1e20 does not, so it reads 0% like NaN and the infinities.
    const struct
    {
        double fraction;
        const char* text;
    } cases[] = {
        {0.5, "50%"},     {0.005, "1%"}, {-0.004, "0%"}, {1.234, "123%"}, {0.125, "13%"},
        {-0.125, "-13%"}, {0, "0%"},     {1, "100%"},    {-0.005, "-1%"}, {std::nan(""), "0%"},
        {inf, "0%"},      {-inf, "0%"},  {1e20, "0%"},   {-1e20, "0%"},   {9e16, "9000000000000000000%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DetailFormat::percentInt(c.fraction), QString::fromLatin1(c.text)) << c.fraction;
}

TEST(DetailFormatTest, SplitBytesPartsAndNegativesAsZero)
{
    using platform::ByteCountStyle;
    EXPECT_EQ(DetailFormat::splitBytes(-5, ByteCountStyle::file),
              DetailFormat::splitBytes(0, ByteCountStyle::file));
    // The smallest 64-bit value has no positive counterpart, so negating it would overflow; it
    // must read as zero too.
    EXPECT_EQ(DetailFormat::splitBytes(std::numeric_limits<std::int64_t>::min(), ByteCountStyle::memory),
              DetailFormat::splitBytes(0, ByteCountStyle::memory));
    // The file style counts in thousands, so 1,500,000 is 1.5 MB. The memory style counts in
    // 1024s: 17,179,869,184 is 16 × 1024³, and 1,000 stays in bytes because it is under 1024.
    const struct
    {
        std::int64_t bytes;
        ByteCountStyle style;
        const char* value;
        const char* unit;
    } cases[] = {
        {0, ByteCountStyle::file, "Zero", "KB"},
        {1, ByteCountStyle::file, "1", "byte"},
        {1'500'000, ByteCountStyle::file, "1.5", "MB"},
        {17'179'869'184, ByteCountStyle::memory, "16", "GB"},
        {1'000, ByteCountStyle::memory, "1000", "bytes"},
    };
    for (const auto& c : cases) {
        const DetailFormat::SplitBytes parts = DetailFormat::splitBytes(c.bytes, c.style);
        EXPECT_EQ(parts.value, QString::fromLatin1(c.value)) << c.bytes;
        EXPECT_EQ(parts.unit, QString::fromLatin1(c.unit)) << c.bytes;
    }
}

TEST(InsightCardLevelTest, ColoursAndGlowByLevel)
{
    EXPECT_EQ(InsightCardLevels::valueTint(InsightCardLevel::Good), Tint::white);
    EXPECT_EQ(InsightCardLevels::valueTint(InsightCardLevel::Warning), Tint::detailWarning);
    EXPECT_EQ(InsightCardLevels::valueTint(InsightCardLevel::Critical), Tint::detailCritical);
    EXPECT_EQ(Tints::color(Tint::detailWarning), QColor::fromRgbF(1.0f, 0.69f, 0.125f));
    EXPECT_EQ(Tints::color(Tint::detailCritical), QColor::fromRgbF(0.94f, 0.28f, 0.35f));
    EXPECT_FALSE(InsightCardLevels::hasGlow(InsightCardLevel::Warning));
    EXPECT_TRUE(InsightCardLevels::hasGlow(InsightCardLevel::Critical));
    // Name lookup does not accept the capitalised spelling.
    EXPECT_FALSE(InsightCardLevels::fromName(QStringLiteral("Critical")));
}

} // namespace
