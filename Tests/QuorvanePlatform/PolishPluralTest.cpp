#include "PolishPlural.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using namespace zelvix::platform;

namespace {

struct PluralCase
{
    std::int64_t count;
    const char* expected;
};

} // namespace

TEST(PolishPluralTest, CountedNounTakesTheFormTheCountNeeds)
{
    const QString one = QStringLiteral("element");
    const QString few = QStringLiteral("elementy");
    const QString many = QString::fromUtf8("elementów");
    const PluralCase cases[] = {
        {0, "0 elementów"},      {1, "1 element"},         {2, "2 elementy"},
        {4, "4 elementy"},       {5, "5 elementów"},       {11, "11 elementów"},
        {12, "12 elementów"},    {14, "14 elementów"},     {21, "21 elementów"},
        {22, "22 elementy"},     {24, "24 elementy"},      {25, "25 elementów"},
        {101, "101 elementów"},  {102, "102 elementy"},    {111, "111 elementów"},
        {112, "112 elementów"},  {122, "122 elementy"},    {1001, "1001 elementów"},
        {1012, "1012 elementów"}, {1022, "1022 elementy"}, {-1, "-1 element"},
        {-3, "-3 elementy"},     {-13, "-13 elementów"},
    };
    for (const PluralCase& c : cases)
        EXPECT_EQ(PolishPlural::counted(c.count, one, few, many), QString::fromUtf8(c.expected)) << c.count;
}

TEST(PolishPluralTest, FormsAtTheEdgesOfTheRange)
{
    // 9223372036854775807 ends in 07, -9223372036854775808 in 08.
    EXPECT_EQ(PolishPlural::formOf(std::numeric_limits<std::int64_t>::max()), PolishPlural::Form::many);
    EXPECT_EQ(PolishPlural::formOf(std::numeric_limits<std::int64_t>::min()), PolishPlural::Form::many);
    EXPECT_EQ(PolishPlural::formOf(std::numeric_limits<std::int64_t>::max() - 5), PolishPlural::Form::few);
    EXPECT_EQ(PolishPlural::noun(3, QStringLiteral("plik"), QStringLiteral("pliki"), QString::fromUtf8("plików")),
              QStringLiteral("pliki"));
}
