/*
 * Checks that number texts keep a decimal point and no grouping while the process runs under a
 * Polish locale, which writes a comma. Both tests first build a guard that switches the locales
 * and puts them back when it leaves scope, so later tests see the earlier settings.
 */
#include "NumberFormat.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <limits>

using namespace zelvix::platform;

namespace {

/// Makes Polish the default QLocale (and the C library's numeric locale when the host
/// has it), as on a Polish desktop, for the lifetime of the guard.
class PolishLocale
{
public:
    // m_previous is built before this body runs and so holds the old default. The C locale's name
    // is copied into a string because a later setlocale call may overwrite the returned buffer. If
    // the host lacks the Polish locale, setlocale changes nothing.
    PolishLocale()
    {
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        if (const char* current = std::setlocale(LC_NUMERIC, nullptr))
            m_numeric = current;
        std::setlocale(LC_NUMERIC, "pl_PL.UTF-8");
    }
    ~PolishLocale()
    {
        std::setlocale(LC_NUMERIC, m_numeric.c_str());
        QLocale::setDefault(m_previous);
    }

private:
    QLocale m_previous;
    std::string m_numeric = "C";
};

} // namespace

TEST(NumberFormatTest, FixedRoundsLikePrintfUnderAPolishLocale)
{
    PolishLocale polish;
    ASSERT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
    // Rounding works on the stored binary value: 1.005 lies just below the half and gives "1.00",
    // while 99.95 lies just above it and carries into "100.0". A negative count of decimals acts
    // as zero, and -0.4 keeps its sign.
    const struct
    {
        double value;
        int decimals;
        const char* text;
    } rows[] = {
        {0.125, 2, "0.12"},       // exact binary half: to even
        {0.375, 2, "0.38"},       // exact binary half: to even
        {2.5, 0, "2"},            {3.5, 0, "4"},
        {0.5, 0, "0"},            {1.5, 0, "2"},
        {-2.5, 0, "-2"},          {1.25, 1, "1.2"},
        {0.15, 1, "0.1"},         // stored just below the half
        {1.35, 1, "1.4"},         // stored just above the half
        {1.005, 2, "1.00"},       {2.675, 2, "2.67"},
        {99.95, 1, "100.0"},      {123.456, 1, "123.5"},
        {1234567.891, 2, "1234567.89"}, // no grouping
        {-1234.5678, 2, "-1234.57"},
        {1e21, 0, "1000000000000000000000"},
        {-0.4, 0, "-0"},          {0.0, 3, "0.000"},
        {1e-7, 3, "0.000"},       {31.4159, 0, "31"},
        {5.0, -1, "5"},
        {std::numeric_limits<double>::quiet_NaN(), 1, "nan"},
        {std::numeric_limits<double>::infinity(), 1, "inf"},
        {-std::numeric_limits<double>::infinity(), 0, "-inf"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(NumberFormat::fixed(row.value, row.decimals), QString::fromLatin1(row.text))
            << row.value << " with " << row.decimals;
    // The largest double has 309 digits before the point; the point and two decimals add 3.
    EXPECT_EQ(NumberFormat::fixed(std::numeric_limits<double>::max(), 2).size(), 309 + 3);
}

TEST(NumberFormatTest, IntegersAndShortestRealsIgnoreThePolishLocale)
{
    PolishLocale polish;
    EXPECT_EQ(NumberFormat::integer(1234567), QStringLiteral("1234567"));
    // The smallest 64-bit value has no positive counterpart, so code that negates first would
    // overflow.
    EXPECT_EQ(NumberFormat::integer(std::numeric_limits<std::int64_t>::min()), QStringLiteral("-9223372036854775808"));
    const std::pair<double, const char*> rows[] = {
        {0.5, "0.5"}, {150.0, "150"}, {0.1, "0.1"}, {-2.25, "-2.25"}, {1234567.25, "1234567.25"}, {0.0, "0"},
    };
    for (const auto& [value, text] : rows)
        EXPECT_EQ(NumberFormat::shortest(value), QString::fromLatin1(text)) << value;
}
