/*
 * Checks the text for a byte count in two styles, decimal units for files and binary multiples for
 * memory. A single table of counts and expected texts feeds both tests. The first compares the
 * whole text under a locale with other number rules, and the second checks that the separate count
 * and unit join to the same text. A new rule or edge case therefore needs only a new row.
 */
#include "ByteCountFormatter.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using namespace zelvix::platform;

namespace {

struct Row
{
    std::int64_t bytes;
    ByteCountStyle style;
    const char* text;
};

constexpr auto F = ByteCountStyle::file;
constexpr auto M = ByteCountStyle::memory;
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// KB shows no decimals, MB at most one and larger units at most two, with trailing zeros dropped.
// Exact halves go to the even digit: 2.345 GB gives 2.34 and 2.355 GB gives 2.36. Rounding comes
// before the final choice of unit: 1'048'064 bytes are 1023.5 KB, which rounds to 1024 and becomes
// 1 MB, while one byte less stays at 1023 KB.
const Row kRows[] = {
    // File style: decimal units.
    {0, F, "Zero KB"},
    {1, F, "1 byte"},
    {2, F, "2 bytes"},
    {999, F, "999 bytes"},
    {1000, F, "1 KB"},
    {1023, F, "1 KB"},
    {1024, F, "1 KB"},
    {1500, F, "2 KB"},
    {2500, F, "2 KB"}, // an exact half goes to the even digit
    {11999, F, "12 KB"},
    {999'499, F, "999 KB"},
    {999'500, F, "1 MB"}, // rounds to 1000 KB: shown as the next unit
    {999'999, F, "1 MB"},
    {1'000'000, F, "1 MB"},
    {1'500'000, F, "1.5 MB"},
    {10'485'760, F, "10.5 MB"},
    {123'456'789, F, "123.5 MB"},
    {999'949'999, F, "999.9 MB"},
    {999'950'000, F, "1 GB"},
    {1'234'567'890, F, "1.23 GB"},
    {2'345'000'000, F, "2.34 GB"},
    {2'355'000'000, F, "2.36 GB"},
    {12'345'678'987, F, "12.35 GB"},
    {15'000'000'000, F, "15 GB"},
    {999'995'000'000, F, "1 TB"},
    {1'000'000'000'000, F, "1 TB"},
    {1'000'000'000'000'000, F, "1 PB"},
    {kMax, F, "9.22 EB"},
    {-1, F, "-1 byte"},
    {-2, F, "-2 bytes"},
    {-1023, F, "-1 KB"},
    {-5000, F, "-5 KB"},
    {-1'234'567'898, F, "-1.23 GB"},
    {kMin, F, "-9.22 EB"},
    // Memory style: binary multiples labelled KB, MB, GB.
    {0, M, "Zero KB"},
    {1, M, "1 byte"},
    {999, M, "999 bytes"},
    {1000, M, "1000 bytes"},
    {1023, M, "1023 bytes"},
    {1024, M, "1 KB"},
    {1536, M, "2 KB"},
    {2560, M, "2 KB"},
    {900'000, M, "879 KB"},
    {1'047'552, M, "1023 KB"},
    {1'048'063, M, "1023 KB"},
    {1'048'064, M, "1 MB"}, // rounds to 1024 KB: shown as the next unit
    {1'048'575, M, "1 MB"},
    {1'048'576, M, "1 MB"},
    {1'572'864, M, "1.5 MB"},
    {10'485'760, M, "10 MB"},
    {123'456'789, M, "117.7 MB"},
    {1'073'741'824, M, "1 GB"},
    {1'234'567'898, M, "1.15 GB"},
    {12'345'678'987, M, "11.5 GB"},
    {1'000'000'000'000, M, "931.32 GB"},
    {1'099'511'627'776, M, "1 TB"},
    {1'000'000'000'000'000, M, "909.49 TB"},
    {1'125'899'906'842'624, M, "1 PB"},
    {kMax, M, "8 EB"},
    {-1000, M, "-1000 bytes"},
    {-5120, M, "-5 KB"},
};

} // namespace

TEST(ByteCountFormatterTest, FollowsTheFileAndMemoryRulesWhateverTheLocale)
{
    // A default-constructed QLocale is the current default, so it has to be taken before the
    // default is changed.
    const QLocale previous;
    // Polish writes a decimal comma, so a formatter that followed the locale would give 1,5 MB
    // where the table expects 1.5 MB.
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    for (const Row& row : kRows)
        EXPECT_EQ(formatByteCount(row.bytes, row.style), QString::fromUtf8(row.text))
            << row.bytes << (row.style == F ? " file" : " memory");
    // The checks above are EXPECTs, so a mismatch does not keep the old locale from being restored
    // for later tests.
    QLocale::setDefault(previous);
}

TEST(ByteCountFormatterTest, PartsJoinToTheWholeText)
{
    for (const Row& row : kRows) {
        const ByteCountParts parts = byteCountParts(row.bytes, row.style);
        EXPECT_EQ(parts.count + QLatin1Char(' ') + parts.unit, QString::fromUtf8(row.text)) << row.bytes;
        // The count has to be free of spaces, so digits are not grouped with them and the first
        // space of the whole text is where the unit begins.
        EXPECT_FALSE(parts.count.contains(QLatin1Char(' '))) << row.bytes;
    }
    // For zero the count is a word, so callers cannot treat it as a number.
    EXPECT_EQ(byteCountParts(0), (ByteCountParts{QStringLiteral("Zero"), QStringLiteral("KB")}));
    EXPECT_EQ(byteCountParts(1'572'864, ByteCountStyle::memory),
              (ByteCountParts{QStringLiteral("1.5"), QStringLiteral("MB")}));
}
