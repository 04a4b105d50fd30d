/*
 * Checks how a key becomes a text in the current language and that the key list and text tables
 * agree with each other. The language lives in the shared Settings, so the fixture sets it around
 * each of its tests, and t() reads it anew on each call. Lookup goes from the language's own table
 * to English and then to the key's name. Further tests compare the declared keys with the key file
 * and search the raw tables for placeholders the formatter doesn't fill.
 */
#include "texts/Localization.h"
#include "TestLocations.h"
#include "preferences/Settings.h"
#include "texts/Text.h"
#include "texts/TextFormatter.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QtConcurrent>

#include <gtest/gtest.h>

using namespace zelvix;

namespace {

/// Switches the running app's language for one test and restores English after.
class LocalizationTest : public ::testing::Test
{
protected:
    // Set before the test too, so that a language left behind by a test outside this fixture can't
    // change the expected texts.
    void SetUp() override { Settings::shared().setLanguage(AppLanguage::english); }
    void TearDown() override { Settings::shared().setLanguage(AppLanguage::english); }
    static void use(AppLanguage language) { Settings::shared().setLanguage(language); }
};

// Skipping empty parts drops the piece after the final line break. EXPECT is used because ASSERT
// can't return from a function with a result; if the file can't be opened the list is empty and
// the caller's size check stops the test.
QStringList keyFileLines()
{
    QFile file(QStringLiteral(ZELVIX_SOURCE_DIR "/Resources/Localization/keys.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

// With arguments the text is formatted, so "%%" becomes one sign and 85.6 rounds to 86. Without
// arguments it comes back as stored, placeholders included.
TEST_F(LocalizationTest, LooksUpFormatsAndFallsBack)
{
    EXPECT_EQ(t("cpuLoadValue"_key, 42), QStringLiteral("Load: 42%"));
    EXPECT_EQ(t("cpuLoadValue"_key), QStringLiteral("Load: %d%%"));
    EXPECT_EQ(t("alertHighRAMBody"_key, QStringLiteral("Safari"), 85.6),
              QStringLiteral("Safari is using 86% of RAM."));
    EXPECT_EQ(t("resultProcessPaused"_key, QStringLiteral("mds")), QStringLiteral("Process mds suspended (0% CPU)"));

    use(AppLanguage::spanish);
    EXPECT_EQ(t("guardTitle"_key), QStringLiteral("Zelvix Guard"));
    for (AppLanguage language : AppLanguages::allCases) {
        use(language);
        EXPECT_EQ(t("appName"_key), QStringLiteral("Zelvix"));
    }
}

// A lookup never shows a gap by itself because it falls back. The first check catches a text
// missing everywhere, the second one that exists just in English.
TEST_F(LocalizationTest, SharedAbsenceTextsExistInEveryLanguage)
{
    for (AppLanguage language : AppLanguages::allCases) {
        use(language);
        for (LocalizedKey key : {"notAvailableOnThisSystem"_key, "notExamined"_key}) {
            const QString text = t(key);
            EXPECT_NE(text, LocalizedKeys::rawValue(key)) << AppLanguages::rawValue(language).toStdString();
            if (language != AppLanguage::english) {
                // Switches to English for the comparison and back again, since the loop over the
                // keys continues in the outer language.
                use(AppLanguage::english);
                EXPECT_NE(text, t(key)) << AppLanguages::rawValue(language).toStdString();
                use(language);
            }
        }
    }
    use(AppLanguage::polish);
    EXPECT_EQ(t("notAvailableOnThisSystem"_key), QString::fromUtf8("niedostępne w tym systemie"));
}

// Uses hand-made tables, so the result doesn't depend on the real texts. Entries left empty count
// as missing, and tables with no entries at all are accepted too.
TEST(LocalizationResolveTest, FallsBackToEnglishThenToTheKeyName)
{
    Localization::Table own(size_t(LocalizedKeys::count));
    Localization::Table english(size_t(LocalizedKeys::count));
    own[size_t(LocalizedKeys::indexOf("cardDisk"_key))] = QStringLiteral("Dysk");
    english[size_t(LocalizedKeys::indexOf("cardDisk"_key))] = QStringLiteral("Disk");
    english[size_t(LocalizedKeys::indexOf("cardMemory"_key))] = QStringLiteral("Memory");
    EXPECT_EQ(Localization::resolve("cardDisk"_key, own, english), QStringLiteral("Dysk"));
    EXPECT_EQ(Localization::resolve("cardMemory"_key, own, english), QStringLiteral("Memory"));
    EXPECT_EQ(Localization::resolve("cardBattery"_key, own, english), QStringLiteral("cardBattery"));
    EXPECT_EQ(Localization::resolve("cardBattery"_key, {}, {}), QStringLiteral("cardBattery"));
}

TEST_F(LocalizationTest, LanguageSwitchTakesEffectOnTheNextCall)
{
    EXPECT_EQ(t("settingsTitle"_key), QStringLiteral("Settings"));
    use(AppLanguage::polish);
    EXPECT_EQ(t("settingsTitle"_key), QStringLiteral("Ustawienia"));
    EXPECT_EQ(t("back"_key), QString::fromUtf8("Wróć"));
}

// Two threads look up the same text 200 times each. The worker just collects its strings, and the
// checks run on the test's thread after result() has waited for it.
TEST_F(LocalizationTest, ConcurrentFirstCallsSeeTheSameTables)
{
    auto background = QtConcurrent::run([] {
        QStringList seen;
        for (int i = 0; i < 200; ++i)
            seen << t("appName"_key);
        return seen;
    });
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(t("appName"_key), QStringLiteral("Zelvix"));
    for (const QString& s : background.result())
        EXPECT_EQ(s, QStringLiteral("Zelvix"));
}

// Ties three things together for each key: its line in the file, its index and the digest of its
// name. The file must follow the declaration order.
TEST(LocalizedKeyTest, KeyFileHasTheKeysInDeclarationOrder)
{
    const QStringList lines = keyFileLines();
    // An assertion, because the loop below uses line numbers as key indices and must not run past
    // the list. Adding or removing a key means changing this number in all three checks.
    ASSERT_EQ(lines.size(), 2318);
    EXPECT_EQ(LocalizedKeys::count, 2318);
    // A set of the same size as the list proves that no name occurs twice.
    EXPECT_EQ(QSet<QString>(lines.begin(), lines.end()).size(), 2318);
    for (int i = 0; i < lines.size(); ++i) {
        const LocalizedKey key = LocalizedKeys::at(i);
        EXPECT_EQ(LocalizedKeys::rawValue(key), lines[i]);
        EXPECT_EQ(LocalizedKeys::indexOf(key), i);
        EXPECT_EQ(key, LocalizedKey::named(lines[i].toStdString())) << "the literal's digest";
    }
    EXPECT_EQ(lines.first(), QStringLiteral("appName"));
    EXPECT_EQ(lines.last(), QStringLiteral("uninstallerOwnItemsTitle"));
    EXPECT_EQ(LocalizedKeys::indexOf("cardDisk"_key), 3);

    EXPECT_EQ(LocalizedKeys::fromRawValue(QStringLiteral("cardDisk")), "cardDisk"_key);
    // Names are matched by exact case, and an empty string is no key.
    EXPECT_FALSE(LocalizedKeys::fromRawValue(QStringLiteral("CardDisk")).has_value());
    EXPECT_FALSE(LocalizedKeys::fromRawValue(QString()).has_value());
}

// A key outside the list gives index -1 and empty texts. This differs from a listed key without a
// text, which shows its own name.
TEST_F(LocalizationTest, AKeyTheListLacksNamesNoText)
{
    // Built from a name rather than written as a literal: scripts/lib/text_keys.py fails on a
    // literal keys.txt lacks, and its own test shows that.
    const LocalizedKey unknowns[] = {LocalizedKey(), LocalizedKey::named("noSuchKeyInTheList"),
                                     LocalizedKey::named("CardDisk"), LocalizedKey::named("")};
    for (const LocalizedKey key : unknowns) {
        SCOPED_TRACE(key.id());
        EXPECT_EQ(LocalizedKeys::indexOf(key), -1);
        EXPECT_TRUE(LocalizedKeys::rawValue(key).isEmpty());
        EXPECT_TRUE(t(key).isEmpty());
        EXPECT_NE(key, "cardDisk"_key);
    }
    EXPECT_FALSE(LocalizedKeys::fromRawValue(QStringLiteral("noSuchKeyInTheList")).has_value());
    // A known name followed by a non-ASCII letter must not match, as it could if that letter were
    // dropped in conversion.
    EXPECT_FALSE(LocalizedKeys::fromRawValue(QStringLiteral("cardDiskż")).has_value());
    // Checked while compiling: a change to the digest stops the build instead of failing a run.
    static_assert("cardDisk"_key == LocalizedKey::named("cardDisk"), "a literal is its name's digest");
    // FNV-1a's reference values, which scripts/lib/text_keys.py computes too.
    static_assert(LocalizedKey::idOf("") == 0xcbf29ce484222325ULL);
    static_assert(LocalizedKey::idOf("a") == 0xaf63dc4c8601ec8cULL);
    static_assert(LocalizedKey::idOf("foobar") == 0x85944171f73967e8ULL);
}

TEST(LocalizationTablesTest, TextsUseOnlyTheAllowedPlaceholders)
{
    // After removing the four allowed forms no percent sign may be left in a
    // formatted text; a text without placeholders may show a single "%".
    static const QRegularExpression allowed(QStringLiteral("%(@|d|\\.0f|%)"));
    for (AppLanguage language : AppLanguages::allCases) {
        for (const auto& entry : Localization::rawEntries(language)) {
            // A lone "%%" is not a placeholder, so a text holding nothing else counts as
            // unformatted. Such a text is shown as stored, and the doubled sign would be visible.
            const bool formatted = !TextFormatter::placeholders(entry.text).isEmpty();
            if (!formatted) {
                EXPECT_FALSE(entry.text.contains(QStringLiteral("%%")))
                    << AppLanguages::rawValue(language).toStdString() << " " << entry.key.toStdString();
                continue;
            }
            // "Load: %d%%" shrinks to "Load: " and passes, while a form such as "%x" leaves its
            // percent sign behind and fails.
            QString rest = entry.text;
            rest.remove(allowed);
            EXPECT_FALSE(rest.contains(QLatin1Char('%')))
                << AppLanguages::rawValue(language).toStdString() << " " << entry.key.toStdString();
        }
    }
}
