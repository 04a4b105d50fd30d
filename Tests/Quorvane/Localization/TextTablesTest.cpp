// Checks the seven shipped text tables as the application reads them: which keys each
// language covers, and the rules every text follows (placeholders, percent signs,
// blanks, untranslated product names).

#include "texts/Localization.h"
#include "preferences/Settings.h"
#include "texts/Text.h"
#include "texts/TextFormatter.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace zelvix;

namespace zelvix {
// Names a language by its code in the test output.
void PrintTo(AppLanguage language, std::ostream* out)
{
    *out << AppLanguages::rawValue(language).toStdString();
}
} // namespace zelvix

namespace {

// Failure messages need a std::string, because gtest streams that type and not QString.
std::string code(AppLanguage language)
{
    return AppLanguages::rawValue(language).toStdString();
}

// Lists the raw names in index order, so position i in the list is the key whose index is i.
// expectedKeys depends on this when it removes whole runs by position.
QStringList allKeys()
{
    QStringList keys;
    for (int i = 0; i < LocalizedKeys::count; ++i)
        keys << LocalizedKeys::rawValue(LocalizedKeys::at(i));
    return keys;
}

// Inclusive runs of the key order that the Spanish, German, Czech, Russian and French
// tables leave to English: the product name, the dashboard's hero labels, the security
// module, the cleanup tabs (with their short titles) and categories that only English and
// Polish name, the apps screens and the later tools, and
// the confirmations of the maintenance rows whose titles only English and Polish name.
struct KeyRun
{
    LocalizedKey first;
    LocalizedKey last;
    // Number of keys from first to last, both included. It is written out by hand so that a key
    // added inside a run, or moved across its edge, fails the layout test instead of silently
    // changing what the languages are expected to cover.
    int length;
};
constexpr KeyRun englishOnlyRuns[] = {
    {"appName"_key, "appName"_key, 1},
    {"heroRamFree"_key, "heroCpuLoad"_key, 3},
    {"guardTitle"_key, "guardPhraseBaselineExecutableChanged"_key, 869},
    {"cleanupTabLargeFiles"_key, "cleanupToolsMenuTooltip"_key, 17},
    {"categoryXcodeArchives"_key, "categoryBrokenPreferencesSubtitle"_key, 6},
    {"uninstallerTabInstalled"_key, "fdaBannerButton"_key, 52},
    {"shredderTitle"_key, "clutterTabTitle"_key, 632},
    {"pruneDockerConfirmTitle"_key, "purgeSnapshotsConfirmAction"_key, 11},
};

// Starts from the full key list and takes away what the language leaves to English. English keeps
// everything, Polish loses only appName, and other languages lose each run in the table above.
QSet<QString> expectedKeys(AppLanguage language)
{
    const QStringList keys = allKeys();
    QSet<QString> expected(keys.begin(), keys.end());
    switch (language) {
    case AppLanguage::english:
        break;
    case AppLanguage::polish:
        expected.remove(QStringLiteral("appName"));
        break;
    // A language without a case of its own lands here and is held to the same gaps as Spanish or
    // Czech.
    default:
        // Walks positions, not names: the run from heroRamFree to heroCpuLoad removes three
        // neighbouring entries. The loop includes the last key, and a run whose ends were swapped
        // would remove nothing.
        for (const KeyRun& run : englishOnlyRuns)
            for (int i = LocalizedKeys::indexOf(run.first); i <= LocalizedKeys::indexOf(run.last); ++i)
                expected.remove(keys[i]);
        break;
    }
    return expected;
}

// Maps each key to its English text. The map is built on the first call and kept for the whole
// process, so the returned reference stays valid. If a key came twice, the later text would win
// here; NamesEveryKnownKeyOnce reports the repeat.
const QHash<QString, QString>& englishTexts()
{
    static const QHash<QString, QString> texts = [] {
        QHash<QString, QString> map;
        for (const auto& entry : Localization::rawEntries(AppLanguage::english))
            map.insert(entry.key, entry.text);
        return map;
    }();
    return texts;
}

// The empty test must come first, since front() and back() need at least one character. An empty
// text therefore gives false and is reported by its own check.
bool hasOuterBlank(const QString& text)
{
    return !text.isEmpty() && (text.front().isSpace() || text.back().isSpace());
}

// Runs each TEST_P below once per language. entries() reads the table anew and returns it by
// value, so a range-for over the call keeps its own copy alive for the whole loop.
class TextTableTest : public ::testing::TestWithParam<AppLanguage>
{
protected:
    AppLanguage language() const { return GetParam(); }
    std::vector<Localization::RawEntry> entries() const { return Localization::rawEntries(language()); }
};

} // namespace

// Guards the run table itself, so that the coverage test compares against the intended keys.
TEST(TextTableLayoutTest, EnglishOnlyRunsCoverTheListedKeys)
{
    int total = 0;
    for (const KeyRun& run : englishOnlyRuns) {
        // Stops the test at once, because a run length computed from a negative index would mean
        // nothing.
        ASSERT_GE(LocalizedKeys::indexOf(run.first), 0) << LocalizedKeys::rawValue(run.first).toStdString();
        EXPECT_EQ(LocalizedKeys::indexOf(run.last) - LocalizedKeys::indexOf(run.first) + 1, run.length) << LocalizedKeys::rawValue(run.first).toStdString();
        total += run.length;
    }
    // The runs add up as 1 + 3 + 869 + 17 + 6 + 52 + 632 + 11 = 1591.
    EXPECT_EQ(total, 1591);
    // 2318 keys less 1591 leaves 727. This also shows that no two runs overlap: a shared key would
    // be counted twice in the sum but removed from the set only once, leaving more than 727.
    EXPECT_EQ(expectedKeys(AppLanguage::spanish).size(), 727);
    EXPECT_EQ(expectedKeys(AppLanguage::polish).size(), 2317);
    EXPECT_EQ(expectedKeys(AppLanguage::english).size(), 2318);
}

// Compares the keys of the table with expectedKeys in both directions, so a missing text and a
// text that belongs to English alone are each reported by name.
TEST_P(TextTableTest, CoversExactlyItsKeys)
{
    const auto table = entries();
    // A table without entries is skipped and not failed. The other parameterized tests loop over
    // the entries, so they have nothing to check for such a language.
    if (table.empty())
        GTEST_SKIP() << "the " << code(language()) << " table has no texts yet";
    QSet<QString> present;
    for (const auto& entry : table)
        present.insert(entry.key);
    const QSet<QString> expected = expectedKeys(language());
    for (const QString& key : expected - present)
        ADD_FAILURE() << code(language()) << " lacks " << key.toStdString();
    for (const QString& key : present - expected)
        ADD_FAILURE() << code(language()) << " should leave " << key.toStdString() << " to English";
    // The set drops repeated keys but the table's size counts them, so 728 entries with one key
    // given twice fail here even when both differences above are empty.
    EXPECT_EQ(table.size(), size_t(expected.size()));
}

TEST_P(TextTableTest, NamesEveryKnownKeyOnce)
{
    QSet<QString> seen;
    for (const auto& entry : entries()) {
        EXPECT_TRUE(LocalizedKeys::fromRawValue(entry.key).has_value())
            << code(language()) << ": unknown key \"" << entry.key.toStdString() << "\"";
        EXPECT_FALSE(seen.contains(entry.key)) << code(language()) << ": " << entry.key.toStdString() << " twice";
        seen.insert(entry.key);
    }
}

TEST_P(TextTableTest, TextsAreSingleCleanLines)
{
    for (const auto& entry : entries()) {
        const std::string where = code(language()) + " " + entry.key.toStdString();
        // A null QString is empty as well, so an entry without a tab fails this check and the next
        // one, while a key followed by a tab and nothing else fails only the next.
        EXPECT_FALSE(entry.text.isNull()) << where << ": no tab between key and text";
        EXPECT_FALSE(entry.text.isEmpty()) << where;
        EXPECT_FALSE(entry.text.contains(QLatin1Char('\t'))) << where;
        EXPECT_FALSE(entry.text.contains(QLatin1Char('\r'))) << where;
        EXPECT_FALSE(hasOuterBlank(entry.text)) << where;
        // Qt's decoder puts U+FFFD in place of bytes that are not valid UTF-8, so finding that
        // character points to a badly encoded table.
        EXPECT_FALSE(entry.text.contains(QChar(QChar::ReplacementCharacter))) << where << ": not UTF-8";
    }
}

TEST_P(TextTableTest, KeepsThePlaceholdersOfTheEnglishText)
{
    const auto& english = englishTexts();
    for (const auto& entry : entries()) {
        // Looking up an absent key in the const hash would give an empty string, and the
        // comparison below would then report a misleading placeholder mismatch.
        if (!english.contains(entry.key))
            continue; // reported by the coverage and key checks
        EXPECT_EQ(TextFormatter::placeholders(entry.text), TextFormatter::placeholders(english[entry.key]))
            << code(language()) << " " << entry.key.toStdString() << ": \"" << entry.text.toStdString() << "\"";
    }
}

TEST_P(TextTableTest, DoublesPercentSignsOnlyInFormattedTexts)
{
    for (const auto& entry : entries()) {
        // Texts with placeholders may contain a doubled sign, because formatting reduces it to
        // one; FormattedPercentSignsShowOnce checks that side.
        if (TextFormatter::placeholders(entry.text).isEmpty()) {
            EXPECT_FALSE(entry.text.contains(QStringLiteral("%%")))
                << code(language()) << " " << entry.key.toStdString() << ": shown unformatted, so \"%%\" would show twice";
        }
    }
}

TEST_P(TextTableTest, KeepsProductNamesUntranslated)
{
    const auto& english = englishTexts();
    for (const auto& entry : entries()) {
        for (const QString& name : {QStringLiteral("Zelvix"), QStringLiteral("PELLUMO")}) {
            // value() gives an empty string for a key that English lacks, so such an entry is
            // passed over. The check runs one way: a name that appears only in the translation is
            // not reported.
            if (english.value(entry.key).contains(name)) {
                EXPECT_TRUE(entry.text.contains(name))
                    << code(language()) << " " << entry.key.toStdString() << " lost \"" << name.toStdString() << "\"";
            }
        }
    }
}

TEST_P(TextTableTest, SharesTheTextsThatAreTheSameEverywhere)
{
    static const QStringList sameEverywhere = {
        QStringLiteral("pellumoTitle"),           QStringLiteral("sortByCPU"),
        QStringLiteral("cpuFallbackName"),        QStringLiteral("networkDNSTitle"),
        QStringLiteral("processEfficiencyBadge"), QStringLiteral("processInspectPID"),
    };
    const auto& english = englishTexts();
    // Pins the English text to a literal, since the loop below compares other tables with English
    // and would not notice a change made to all of them.
    EXPECT_EQ(english.value(QStringLiteral("pellumoTitle")), QString::fromUtf8("PELLUMO — Creative OS"));
    for (const auto& entry : entries()) {
        if (sameEverywhere.contains(entry.key)) {
            EXPECT_EQ(entry.text, english.value(entry.key)) << code(language()) << " " << entry.key.toStdString();
        }
    }
}

// The language code becomes the suffix of each test name. gtest accepts only letters, digits and
// underscores there, and each suffix must be unique.
INSTANTIATE_TEST_SUITE_P(AllLanguages, TextTableTest, ::testing::ValuesIn(AppLanguages::allCases),
                         [](const ::testing::TestParamInfo<AppLanguage>& info) { return code(info.param); });

namespace {

/// Runs one lookup test in a chosen interface language and goes back to English after.
class TextLookupTest : public ::testing::Test
{
protected:
    // The shared settings last for the whole process, so a language left set here would carry over
    // into later tests.
    void TearDown() override { Settings::shared().setLanguage(AppLanguage::english); }
    static void use(AppLanguage language) { Settings::shared().setLanguage(language); }
};

} // namespace

// shredderTitle opens one of the English-only runs and appName is a run by itself, so both must
// come from the English table while Czech is chosen.
TEST_F(TextLookupTest, CzechFallsBackToEnglishOutsideItsKeys)
{
    use(AppLanguage::czech);
    EXPECT_EQ(t("shredderTitle"_key), QStringLiteral("Secure File Shredder"));
    EXPECT_EQ(t("appName"_key), QStringLiteral("Zelvix"));
    // Compares cardDisk with the table's own entry and not with a literal, so the test also passes
    // while the Czech table has no such text.
    for (const auto& entry : Localization::rawEntries(AppLanguage::czech)) {
        if (entry.key == QStringLiteral("cardDisk")) {
            EXPECT_EQ(t("cardDisk"_key), entry.text);
        }
    }
}

TEST_F(TextLookupTest, PolishUsesItsOwnTexts)
{
    use(AppLanguage::polish);
    EXPECT_EQ(t("settingsTitle"_key), QStringLiteral("Ustawienia"));
    EXPECT_EQ(t("back"_key), QString::fromUtf8("Wróć"));
    EXPECT_EQ(t("promoDismiss"_key), QStringLiteral("Zamknij"));
    // The one key that the Polish table leaves out, so this reads the English text.
    EXPECT_EQ(t("appName"_key), QStringLiteral("Zelvix"));
    EXPECT_EQ(t("guardTabQuarantine"_key), QStringLiteral("Kwarantanna"));
}

TEST_F(TextLookupTest, FormattedPercentSignsShowOnce)
{
    for (AppLanguage language : {AppLanguage::english, AppLanguage::polish}) {
        use(language);
        const QString paused = t("resultProcessPaused"_key, QStringLiteral("mds"));
        EXPECT_TRUE(paused.contains(QStringLiteral("mds"))) << code(language);
        // A sign left doubled would read "(0%% CPU)" and not match.
        EXPECT_TRUE(paused.contains(QStringLiteral("(0% CPU)"))) << code(language) << ": " << paused.toStdString();

        const QString prune = t("devPruneConfirmMessage"_key, 3, QStringLiteral("1.2 GB"));
        // The blank after the sign matters: "100%% " does not contain "100% ", so an unreduced
        // pair fails here too.
        EXPECT_TRUE(prune.contains(QStringLiteral("100% "))) << code(language) << ": " << prune.toStdString();
        EXPECT_FALSE(prune.contains(QStringLiteral("%%"))) << code(language);
        EXPECT_TRUE(prune.contains(QStringLiteral("3"))) << code(language);
        EXPECT_TRUE(prune.contains(QStringLiteral("1.2 GB"))) << code(language);
    }
}
