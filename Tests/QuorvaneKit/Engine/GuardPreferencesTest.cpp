/*
 * Checks how the guard's preferences are kept in a defaults file and read back from it. Writes go
 * through one store that lives as long as the test, and the checks then open a second store on the
 * same path, so what they see is what reached the file. The tests cover the labels the scan
 * frequencies are stored under, the defaults of an empty store, values stored in another type, and
 * the path list with its second key for names that aren't UTF-8. No test saves explicitly, so a
 * change has to be in the file as soon as its setter returns.
 */
#include "GuardPreferences.h"
#include "UserDefaults.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelvix;
using platform::UserDefaults;

namespace {

// Each check reads through a second store on the same file, so nothing passes through memory.
class GuardPreferencesTest : public ::testing::Test
{
protected:
    // The fixture only names the file and never creates it, so a test that writes nothing reads
    // from a store with no keys.
    QString path() const { return m_dir.filePath(QStringLiteral("com.zelvix.app.plist")); }
    UserDefaults& writer() { return m_writer; }
    // Tests mix this object with writer() and expect a change made through one to be seen through
    // the other.
    GuardPreferences writerPrefs() { return GuardPreferences(m_writer); }
    // The second store lives only for this call. The plain `auto` return type drops references, so
    // the callback's result is a value that outlives the store.
    template <typename Read> auto reread(Read read)
    {
        UserDefaults again(QStringLiteral("com.zelvix.app"), path());
        return read(GuardPreferences(again));
    }

    // Must stay declared before m_writer, whose initialiser calls path() and so needs the folder.
    // In the reverse order of destruction the store also goes before its folder is deleted.
    QTemporaryDir m_dir;
    UserDefaults m_writer{QStringLiteral("com.zelvix.app"), path()};
};

} // namespace

// The table stands in the order allCases() has to give. The label is also the raw value kept in
// the file, so changing its spelling would turn choices already stored into unknown ones, which
// read as disabled.
TEST(AutoScanFrequencyTest, LabelsAndIntervalsInDeclarationOrder)
{
    const struct
    {
        AutoScanFrequency frequency;
        const char* label;
        // Empty for the disabled choice: it has no interval at all, which is not the same as an
        // interval of zero seconds.
        std::optional<double> seconds;
    } cases[] = {
        {AutoScanFrequency::disabled, "Wyłączony", std::nullopt},
        {AutoScanFrequency::everyHour, "Co godzinę", 3600.0},
        {AutoScanFrequency::every6Hours, "Co 6 godzin", 21600.0},
        {AutoScanFrequency::every12Hours, "Co 12 godzin", 43200.0},
        {AutoScanFrequency::daily, "Raz dziennie", 86400.0},
        {AutoScanFrequency::weekly, "Raz w tygodniu", 604800.0},
    };
    const QList<AutoScanFrequency> all = AutoScanFrequencies::allCases();
    // Fatal on a mismatch, because the loop below indexes `all` by the table's positions and would
    // run past the end of a shorter list.
    ASSERT_EQ(all.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].label);
        EXPECT_EQ(all[qsizetype(i)], cases[i].frequency);
        EXPECT_EQ(AutoScanFrequencies::rawValue(cases[i].frequency), QString::fromUtf8(cases[i].label));
        EXPECT_EQ(AutoScanFrequencies::fromRawValue(QString::fromUtf8(cases[i].label)), cases[i].frequency);
        EXPECT_EQ(AutoScanFrequencies::intervalSeconds(cases[i].frequency), cases[i].seconds);
    }
    // Labels match exactly. These differ from "Co godzinę" by a small first letter, a trailing
    // space, or a plain "e" for the last letter; the empty text names no choice either.
    for (const char* near : {"co godzinę", "Co godzinę ", "Co godzine", ""})
        EXPECT_FALSE(AutoScanFrequencies::fromRawValue(QString::fromUtf8(near)).has_value()) << near;
}

TEST_F(GuardPreferencesTest, AFreshInstallationReadsTheDefaults)
{
    reread([](const GuardPreferences& p) {
        EXPECT_EQ(p.autoScanFrequency(), AutoScanFrequency::disabled);
        EXPECT_EQ(p.entropyThreshold(), 7.2);
        EXPECT_FALSE(p.scanOnStartup());
        EXPECT_TRUE(p.notifyOnThreat());
        EXPECT_TRUE(p.notifyOnBaseline());
        EXPECT_EQ(p.maxQuarantineAgeDays(), 0);
        EXPECT_FALSE(p.ignoreLowSeverity());
        EXPECT_TRUE(p.whitelistPaths().isEmpty());
        return 0;
    });
}

// Each value set here differs from its default (6.8 against 7.2, 30 against 0, the flags
// inverted), so a setter that wrote nothing, or wrote under a key its getter doesn't read, would
// show.
TEST_F(GuardPreferencesTest, EveryPreferenceSurvivesUnderItsKey)
{
    GuardPreferences p = writerPrefs();
    p.setAutoScanFrequency(AutoScanFrequency::every12Hours);
    p.setEntropyThreshold(6.8);
    p.setScanOnStartup(true);
    p.setNotifyOnThreat(false);
    p.setNotifyOnBaseline(false);
    p.setMaxQuarantineAgeDays(30);
    p.setIgnoreLowSeverity(true);
    p.setWhitelistPaths({QStringLiteral("/opt/a"), QStringLiteral("/opt/b")});

    reread([](const GuardPreferences& again) {
        EXPECT_EQ(again.autoScanFrequency(), AutoScanFrequency::every12Hours);
        EXPECT_EQ(again.entropyThreshold(), 6.8);
        EXPECT_TRUE(again.scanOnStartup());
        EXPECT_FALSE(again.notifyOnThreat());
        EXPECT_FALSE(again.notifyOnBaseline());
        EXPECT_EQ(again.maxQuarantineAgeDays(), 30);
        EXPECT_TRUE(again.ignoreLowSeverity());
        EXPECT_EQ(again.whitelistPaths(), QStringList({QStringLiteral("/opt/a"), QStringLiteral("/opt/b")}));
        // Read past the getter to pin the stored form: the label itself, not a number or a
        // position in the enum.
        EXPECT_EQ(again.defaults().string(QStringLiteral("Zelvix.Guard.autoScanFrequency")),
                  QStringLiteral("Co 12 godzin"));
        return 0;
    });
}

// Puts values into the store without the setters, in types the setters wouldn't write, to fix what
// each getter makes of them.
TEST_F(GuardPreferencesTest, StoredValuesReadWithTheStoresConversions)
{
    // Numbers and numeric text are taken as they are. Zero, and text that is no number, both give
    // 7.2, so a threshold stored as 0 can't be told from one never set.
    const struct
    {
        const char* name;
        QVariant stored;
        double threshold;
    } thresholds[] = {
        {"zero", 0.0, 7.2},
        {"real", 6.5, 6.5},
        {"text", QStringLiteral("6.5"), 6.5},
        {"integer", qint64(7), 7.0},
        {"word", QStringLiteral("high"), 7.2},
    };
    for (const auto& c : thresholds) {
        SCOPED_TRACE(c.name);
        writer().set(QStringLiteral("Zelvix.Guard.entropyThreshold"), c.stored);
        EXPECT_EQ(reread([](const GuardPreferences& p) { return p.entropyThreshold(); }), c.threshold);
    }

    // None of these is a known label, so the choice falls back to disabled. Even 3600, the very
    // interval of the hourly choice, isn't accepted in place of its label.
    const struct
    {
        const char* name;
        QVariant stored;
    } unknownFrequencies[] = {
        {"foreign label", QStringLiteral("Every hour")},
        {"other case", QStringLiteral("co godzinę")},
        {"number", qint64(3600)},
        {"flag", true},
    };
    for (const auto& c : unknownFrequencies) {
        SCOPED_TRACE(c.name);
        writer().set(QStringLiteral("Zelvix.Guard.autoScanFrequency"), c.stored);
        EXPECT_EQ(reread([](const GuardPreferences& p) { return p.autoScanFrequency(); }),
                  AutoScanFrequency::disabled);
    }

    writer().set(QStringLiteral("Zelvix.Guard.maxQuarantineAgeDays"), QStringLiteral("14"));
    writer().set(QStringLiteral("Zelvix.Guard.scanOnStartup"), QStringLiteral("YES"));
    // One entry that isn't text spoils the whole list: it reads as empty, not as just "/a".
    writer().set(QStringLiteral("Zelvix.Guard.whitelistPaths"),
                 QVariantList{QStringLiteral("/a"), qint64(1)});
    reread([](const GuardPreferences& p) {
        EXPECT_EQ(p.maxQuarantineAgeDays(), 14);
        EXPECT_TRUE(p.scanOnStartup());
        EXPECT_TRUE(p.whitelistPaths().isEmpty());
        return 0;
    });
}

// The notification flags default to true, so their getters have to ask whether the key exists. For
// scanOnStartup a missing key and a stored false give the same answer.
TEST_F(GuardPreferencesTest, OnlyTheNotificationFlagsTellAMissingKeyFromFalse)
{
    GuardPreferences p = writerPrefs();
    p.setNotifyOnThreat(false);
    p.setScanOnStartup(false);
    EXPECT_FALSE(reread([](const GuardPreferences& again) { return again.notifyOnThreat(); }));

    // With the keys gone, notifyOnThreat turns from false back to true, while scanOnStartup stays
    // false.
    writer().remove(QStringLiteral("Zelvix.Guard.notifyOnThreat"));
    writer().remove(QStringLiteral("Zelvix.Guard.scanOnStartup"));
    reread([](const GuardPreferences& again) {
        EXPECT_TRUE(again.notifyOnThreat());
        EXPECT_FALSE(again.scanOnStartup());
        return 0;
    });

    // A stored value that reads as no flag is a stored false, not a missing key.
    writer().set(QStringLiteral("Zelvix.Guard.notifyOnBaseline"), QStringLiteral("maybe"));
    EXPECT_FALSE(reread([](const GuardPreferences& again) { return again.notifyOnBaseline(); }));
}

// Entries are compared exactly, case included: the second "/Users/a/App" is dropped, but
// "/Users/a/app" counts as another path.
TEST_F(GuardPreferencesTest, ThePathListAddsOnceAndRemovesEveryCopy)
{
    GuardPreferences p = writerPrefs();
    p.addToWhitelist(QStringLiteral("/Users/a/App"));
    p.addToWhitelist(QStringLiteral("/Users/a/App"));
    p.addToWhitelist(QStringLiteral("/Users/a/app"));
    EXPECT_EQ(reread([](const GuardPreferences& again) { return again.whitelistPaths(); }),
              QStringList({QStringLiteral("/Users/a/App"), QStringLiteral("/Users/a/app")}));

    // Hands over "/x" twice, with "/y" between, which addToWhitelist wouldn't do. A removal that
    // stopped at the first match would leave one behind.
    p.setWhitelistPaths(
        {QStringLiteral("/x"), QStringLiteral("/y"), QStringLiteral("/x"), QStringLiteral("/z")});
    p.removeFromWhitelist(QStringLiteral("/x"));
    EXPECT_EQ(reread([](const GuardPreferences& again) { return again.whitelistPaths(); }),
              QStringList({QStringLiteral("/y"), QStringLiteral("/z")}));

    // Removing an absent path still writes the list: a list that was no list of texts is
    // replaced by the empty one.
    writer().set(QStringLiteral("Zelvix.Guard.whitelistPaths"), qint64(5));
    p.removeFromWhitelist(QStringLiteral("/nowhere"));
    reread([](const GuardPreferences& again) {
        // The stored type is checked as well, since whitelistPaths() would also be empty if the
        // number 5 were still there.
        EXPECT_EQ(again.defaults().object(QStringLiteral("Zelvix.Guard.whitelistPaths")).typeId(),
                  QMetaType::QVariantList);
        EXPECT_TRUE(again.whitelistPaths().isEmpty());
        return 0;
    });
}

TEST_F(GuardPreferencesTest, AddingAPathAlreadyThereWritesNothing)
{
    GuardPreferences p = writerPrefs();
    p.addToWhitelist(QStringLiteral("/kept"));
    // A second store writes another key to the file; a rewrite by the first would drop it.
    {
        UserDefaults other(QStringLiteral("com.zelvix.app"), path());
        other.set(QStringLiteral("marker"), true);
    }
    p.addToWhitelist(QStringLiteral("/kept"));
    EXPECT_TRUE(reread(
        [](const GuardPreferences& again) { return again.defaults().contains(QStringLiteral("marker")); }));
}

TEST_F(GuardPreferencesTest, AFolderNotNamedInUtf8IsKeptByItsBytesBesideTheText)
{
    GuardPreferences p = writerPrefs();
    const platform::NativePath plain = platform::NativePath::fromText(QStringLiteral("/opt/zażółć"));
    // The byte 0xFF never occurs in UTF-8, so text can't hold this name without loss. Only the
    // list of bytes can give the same path back.
    const platform::NativePath odd(QByteArray("/srv/old\xff" "name"));
    p.addToWhitelist(plain);
    // A list of texts only stays as it always was: no second key.
    EXPECT_FALSE(reread([](GuardPreferences r) {
                     // An invalid variant means that the key isn't in the store.
                     return r.defaults().object(QStringLiteral("Zelvix.Guard.whitelistPathsBytes")).isValid();
                 }));
    p.addToWhitelist(odd);
    // The second add must find the first by its bytes, or the list read back below would hold the
    // path twice.
    p.addToWhitelist(odd);
    EXPECT_EQ(reread([](GuardPreferences r) { return r.whitelistNativePaths(); }),
              (std::vector<platform::NativePath>{plain, odd}));
    // The text list keeps an entry for the odd path too, as its display text, so both lists have
    // the same length and order.
    EXPECT_EQ(reread([](GuardPreferences r) { return r.whitelistPaths(); }),
              (QStringList{QStringLiteral("/opt/zażółć"), odd.displayText()}));
    // Rewriting the texts drops the bytes, which would name other paths now.
    p.removeFromWhitelist(odd);
    // Only the plain path is left, and it needs no bytes, so the native list is now read from the
    // texts alone.
    EXPECT_EQ(reread([](GuardPreferences r) { return r.whitelistNativePaths(); }),
              std::vector<platform::NativePath>{plain});
    EXPECT_FALSE(reread([](GuardPreferences r) {
                     return r.defaults().object(QStringLiteral("Zelvix.Guard.whitelistPathsBytes")).isValid();
                 }));
}
