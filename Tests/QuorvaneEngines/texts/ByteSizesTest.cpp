// Byte sizes in the interface language: the platform formatter's numbers, the words and unit
// names from the text tables, and the English texts unchanged.

#include "texts/ByteSizes.h"
#include "cards/NetworkSectionPresenter.h"
#include "preferences/Settings.h"

#include <gtest/gtest.h>

using namespace zelvix;

namespace {

// The language is shared by the whole process, so English is restored after each test, also when
// an assertion ended it early.
class ByteSizesTest : public ::testing::Test
{
protected:
    void TearDown() override { Settings::shared().setLanguage(AppLanguage::english); }
};

} // namespace

// Each row holds the same six amounts; only words and units may differ. The decimal point stays a
// point in every language here, even in German and French.
TEST_F(ByteSizesTest, EachLanguageNamesTheUnitsOfTheSameNumbers)
{
    struct Case
    {
        AppLanguage language;
        const char* zero;
        const char* one;
        const char* few;
        const char* kilo;
        const char* giga;
        const char* rate;
    };
    const Case cases[] = {
        {AppLanguage::english, "Zero KB", "1 byte", "999 bytes", "12 KB", "2.35 GB", "1.5 MB/s"},
        {AppLanguage::polish, "Zero KB", "1 bajt", "999 B", "12 KB", "2.35 GB", "1.5 MB/s"},
        {AppLanguage::german, "Null KB", "1 Byte", "999 Byte", "12 KB", "2.35 GB", "1.5 MB/s"},
        {AppLanguage::french, "Zéro Ko", "1 octet", "999 octets", "12 Ko", "2.35 Go", "1.5 Mo/s"},
        {AppLanguage::spanish, "Cero KB", "1 byte", "999 bytes", "12 KB", "2.35 GB", "1.5 MB/s"},
        {AppLanguage::russian, "Ноль КБ", "1 байт", "999 байт", "12 КБ", "2.35 ГБ", "1.5 МБ/с"},
        {AppLanguage::czech, "Nula KB", "1 bajt", "999 B", "12 KB", "2.35 GB", "1.5 MB/s"},
    };
    for (const Case& c : cases) {
        Settings::shared().setLanguage(c.language);
        SCOPED_TRACE(AppLanguages::rawValue(c.language).toStdString());
        EXPECT_EQ(ByteSizes::text(0), QString::fromUtf8(c.zero));
        EXPECT_EQ(ByteSizes::text(1), QString::fromUtf8(c.one));
        EXPECT_EQ(ByteSizes::text(999), QString::fromUtf8(c.few));
        // Sizes count in thousands: 12,000 bytes are 12 KB and 2,350,000,000 are 2.35 GB.
        EXPECT_EQ(ByteSizes::text(12'000), QString::fromUtf8(c.kilo));
        EXPECT_EQ(ByteSizes::text(2'350'000'000), QString::fromUtf8(c.giga));
        // Rates count in steps of 1024: 1.5 * 1024 * 1024 = 1,572,864 bytes give exactly 1.5,
        // where thousands would give about 1.57.
        EXPECT_EQ(NetworkSectionPresenter::rateText(1.5 * 1024 * 1024), QString::fromUtf8(c.rate));
    }
}

// A view that draws number and unit separately must show the same as the joined text, including
// zero, which is a word, and negative amounts, whose sign belongs to the count.
TEST_F(ByteSizesTest, PartsJoinToTheTextAndKeepTheSign)
{
    Settings::shared().setLanguage(AppLanguage::russian);
    for (std::int64_t bytes : {std::int64_t(0), std::int64_t(1), std::int64_t(-5'000), std::int64_t(1'500'000)}) {
        const platform::ByteCountParts parts = ByteSizes::parts(bytes, platform::ByteCountStyle::memory);
        EXPECT_EQ(parts.count + QLatin1Char(' ') + parts.unit, ByteSizes::text(bytes, platform::ByteCountStyle::memory));
    }
    EXPECT_EQ(ByteSizes::text(-5'000), QString::fromUtf8("-5 КБ"));
    // An idle rate uses the word for zero as well, and the per-second ending is translated with
    // the unit.
    EXPECT_EQ(NetworkSectionPresenter::rateText(0), QString::fromUtf8("Ноль КБ/с"));
    // A word the tables do not know is left as it is.
    EXPECT_EQ(ByteSizes::unitName(QStringLiteral("QB")), QStringLiteral("QB"));
}
