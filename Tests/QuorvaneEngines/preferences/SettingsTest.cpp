/*
 * Drives Settings against a real property list file in a temporary directory, so reading,
 * defaulting and writing are checked together. A test either writes the file by hand and opens a
 * store over it, or sets values through the store and looks at the file with a second
 * UserDefaults. Building the store anew in the middle of a test stands for quitting and reopening
 * the app. The last test needs no store and pins the language codes with their display names.
 */
#include "preferences/Settings.h"
#include "UserDefaults.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace zelvix;
using platform::UserDefaults;

namespace {

class SettingsTest : public ::testing::Test
{
protected:
    // The directory goes away with the fixture, and gtest builds a new fixture for each test, so a
    // test begins without a domain file.
    QString path() const { return m_dir.filePath(QStringLiteral("com.zelvix.app.plist")); }

    /// A store over the domain file as it is on disk now, like a fresh start of the app.
    Settings& restart()
    {
        // Settings is built on a reference to the UserDefaults, so it has to go before the next
        // line destroys the old defaults. A Settings reference from an earlier call dangles from
        // here on.
        m_settings.reset();
        m_defaults = std::make_unique<UserDefaults>(QStringLiteral("com.zelvix.app"), path());
        m_settings = std::make_unique<Settings>(*m_defaults);
        return *m_settings;
    }

    // Replaces the whole file; dictBody is raw plist XML, put between the dict tags as it is. The
    // ASSERT returns from this helper only, so after a failed open the calling test is marked as
    // failed but runs on.
    void writeDomain(const QByteArray& dictBody)
    {
        // The file is flushed and closed when f leaves the scope, so a restart() after this call
        // finds the complete text.
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + dictBody
                + "</dict></plist>\n");
    }

    // Opens its own UserDefaults over the file instead of asking m_defaults, so a value has to be
    // on disk to be seen. A key that is absent gives an invalid QVariant.
    QVariant stored(const char* key) const
    {
        return UserDefaults(QStringLiteral("com.zelvix.app"), path()).object(QLatin1String(key));
    }

    QTemporaryDir m_dir;
    std::unique_ptr<UserDefaults> m_defaults;
    // Declared after m_defaults, because members are destroyed in reverse order and the Settings
    // has to go before the defaults it refers to.
    std::unique_ptr<Settings> m_settings;
};

} // namespace

TEST_F(SettingsTest, EmptyDomainGivesTheDefaultsAndWritesNothing)
{
    Settings& s = restart();
    EXPECT_FALSE(s.autoPurgeEnabled());
    EXPECT_EQ(s.autoPurgeThresholdPercent(), 10.0);
    EXPECT_FALSE(s.launchAtLoginEnabled());
    EXPECT_FALSE(s.hasCompletedOnboarding());
    EXPECT_FALSE(s.hasSeenWelcomeScreen());
    EXPECT_TRUE(s.alertsEnabled());
    EXPECT_EQ(s.highRAMAlertThresholdPercent(), 25.0);
    EXPECT_TRUE(s.diskSpaceAlertEnabled());
    EXPECT_EQ(s.diskSpaceAlertThresholdPercent(), 10.0);
    EXPECT_TRUE(s.battery80LimitAlertEnabled());
    EXPECT_TRUE(s.lowBatteryAlertEnabled());
    EXPECT_EQ(s.lowBatteryAlertThresholdPercent(), 20.0);
    EXPECT_FALSE(s.autoThrottleBackgroundApps());
    EXPECT_TRUE(s.autoMemoryPressureRelief());
    EXPECT_TRUE(s.quietModeEnabled());
    EXPECT_FALSE(s.pauseAlerts());
    EXPECT_EQ(s.language(), AppLanguage::english);
    EXPECT_FALSE(s.clipboardHistoryEnabled());
    EXPECT_FALSE(s.menuBarStatsEnabled());
    EXPECT_TRUE(s.autoUpdateCheckEnabled());
    // The optional values have no default to fall back on: an absent key reads as no value.
    EXPECT_FALSE(s.lastUpdateCheckDate().has_value());
    EXPECT_FALSE(s.lastUpdateReminderDate().has_value());
    EXPECT_TRUE(s.dismissedPellumoPromoSlots().isEmpty());
    EXPECT_FALSE(s.skippedUpdateVersion().has_value());
    EXPECT_TRUE(s.protectedProcessNames().isEmpty());
    EXPECT_FALSE(s.dismissedFDABanner());
    // Fails if opening the store or one of the getters above saved the default it returned.
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(SettingsTest, StoredLanguageCodesReadExactly)
{
    // A code has to match exactly. "PL" differs in case and "pl_PL" carries a region, so both end
    // as English just like the unknown "xx"; a number and an absent key do the same.
    const std::pair<QByteArray, AppLanguage> cases[] = {
        {"<key>language</key><string>de</string>", AppLanguage::german},
        {"<key>language</key><string>pl</string>", AppLanguage::polish},
        {"<key>language</key><string>xx</string>", AppLanguage::english},
        {"<key>language</key><string>PL</string>", AppLanguage::english},
        {"<key>language</key><string>pl_PL</string>", AppLanguage::english},
        {"<key>language</key><integer>3</integer>", AppLanguage::english},
        {"", AppLanguage::english},
    };
    for (const auto& [body, expected] : cases) {
        writeDomain(body);
        EXPECT_EQ(restart().language(), expected) << body.constData();
    }
    // The setter writes the code "pl", not the number of the enum value, and a new store turns it
    // back into polish.
    restart().setLanguage(AppLanguage::polish);
    EXPECT_EQ(stored("language"), QVariant(QStringLiteral("pl")));
    EXPECT_EQ(restart().language(), AppLanguage::polish);
}

TEST_F(SettingsTest, MistypedValuesReadAsEachKeysDefault)
{
    writeDomain("<key>alertsEnabled</key><string>false</string>"
                "<key>dismissedFDABanner</key><string>YES</string>"
                "<key>autoPurgeEnabled</key><integer>1</integer>"
                "<key>highRAMAlertThresholdPercent</key><string>50</string>"
                "<key>autoPurgeThresholdPercent</key><integer>15</integer>"
                "<key>lastUpdateCheckDate</key><string>yesterday</string>"
                "<key>protectedProcessNames</key><array><string>a</string><true/></array>"
                "<key>skippedUpdateVersion</key><integer>2</integer>");
    Settings& s = restart();
    // The default is true, so the text "false" was not taken as a switch value. In the same way
    // the integer 1 leaves autoPurgeEnabled at its default, false.
    EXPECT_TRUE(s.alertsEnabled());
    // This key does take the text YES as true: its default is false, so the result cannot come
    // from falling back.
    EXPECT_TRUE(s.dismissedFDABanner());
    EXPECT_FALSE(s.autoPurgeEnabled());
    EXPECT_EQ(s.highRAMAlertThresholdPercent(), 25.0);
    // An integer is accepted where a fraction is expected, 15 reading as 15.0, while the text "50"
    // above is refused and gives the default 25.
    EXPECT_EQ(s.autoPurgeThresholdPercent(), 15.0);
    EXPECT_FALSE(s.lastUpdateCheckDate().has_value());
    // One element that is not a string rejects the whole list; the valid "a" is not kept.
    EXPECT_TRUE(s.protectedProcessNames().isEmpty());
    EXPECT_EQ(s.skippedUpdateVersion(), QStringLiteral("2")); // the string lookup turns numbers into text
}

TEST_F(SettingsTest, CorruptDomainFileReadsAsDefaultsAndIsReplacedOnWrite)
{
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\x00\x01garbage<plist");
    f.close();
    Settings& s = restart();
    EXPECT_TRUE(s.alertsEnabled());
    // The default of pauseAlerts is false, so the true read after the restart can only come from a
    // file that this write left readable.
    s.setPauseAlerts(true);
    EXPECT_TRUE(restart().pauseAlerts());
}

TEST_F(SettingsTest, AssignmentsWriteThroughExactly)
{
    Settings& s = restart();
    // The setter does not limit a percentage to 100; 150 reaches the file as given.
    s.setHighRAMAlertThresholdPercent(150);
    EXPECT_EQ(stored("highRAMAlertThresholdPercent"), QVariant(150.0));
    s.setAlertsEnabled(true); // unchanged values are written too
    EXPECT_EQ(stored("alertsEnabled"), QVariant(true));

    s.setSkippedUpdateVersion(QStringLiteral("2.0"));
    EXPECT_EQ(stored("skippedUpdateVersion"), QVariant(QStringLiteral("2.0")));
    // Setting no value removes the key instead of storing an empty text, so the raw lookup is
    // invalid and a new store reads no value again.
    s.setSkippedUpdateVersion(std::nullopt);
    EXPECT_FALSE(stored("skippedUpdateVersion").isValid());
    EXPECT_FALSE(restart().skippedUpdateVersion().has_value());

    // The restart() just above destroyed the store behind s, so the test goes on with a new
    // reference.
    Settings& again = restart();
    // A date in an XML property list has no fraction of a second, so a time in whole seconds can
    // compare equal after the round trip.
    const QDateTime when = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);
    again.setLastUpdateCheckDate(when);
    EXPECT_EQ(restart().lastUpdateCheckDate(), when);
}

TEST_F(SettingsTest, DismissingASlotTwiceKeepsOneEntry)
{
    Settings& s = restart();
    s.dismissPellumoPromo(PellumoPromoView::Slot::tools);
    s.dismissPellumoPromo(PellumoPromoView::Slot::tools);
    EXPECT_EQ(s.dismissedPellumoPromoSlots(), QStringList{QStringLiteral("tools")});
    EXPECT_EQ(stored("dismissedPellumoPromoSlots").toList(), QVariantList{QStringLiteral("tools")});
    EXPECT_TRUE(restart().isPellumoPromoDismissed(PellumoPromoView::Slot::tools));
    // Goes through m_settings because the restart() in the line above replaced the store that s
    // refers to.
    EXPECT_FALSE(m_settings->isPellumoPromoDismissed(PellumoPromoView::Slot::apps));
}

TEST_F(SettingsTest, StatusTextSwitchRunsItsSideEffectOnTheMainThread)
{
    Settings& s = restart();
    std::vector<bool> calls;
    s.setMenuBarStatsSideEffect([&](bool on) { calls.push_back(on); });
    // The switch is off by default, so this also shows that the side effect runs when the value
    // stays the same.
    s.setMenuBarStatsEnabled(false);
    EXPECT_TRUE(calls.empty()); // queued, not synchronous
    // Delivers the queued call. The list then holds exactly one entry, the value that was set.
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, std::vector<bool>{false});
    EXPECT_EQ(stored("menuBarStatsEnabled"), QVariant(false));
}

TEST(AppLanguageTest, CodesAndOwnNamesInPickerOrder)
{
    // Both arrays follow AppLanguages::allCases index by index, and the loop runs to the size of
    // that list. A language added there needs an entry at the same place in both arrays.
    const char* codes[] = {"en", "pl", "es", "de", "cs", "ru", "fr"};
    const char* names[] = {"English", "Polski", "Español", "Deutsch", "Čeština", "Русский", "Français"};
    for (size_t i = 0; i < AppLanguages::allCases.size(); ++i) {
        EXPECT_EQ(AppLanguages::rawValue(AppLanguages::allCases[i]), QLatin1String(codes[i]));
        EXPECT_EQ(AppLanguages::displayName(AppLanguages::allCases[i]), QString::fromUtf8(names[i]));
        EXPECT_EQ(AppLanguages::fromRawValue(QLatin1String(codes[i])), AppLanguages::allCases[i]);
    }
    // An unknown code gives no value here; falling back to English, as Settings::language() does
    // for a stored "PL", is not done by this lookup.
    EXPECT_FALSE(AppLanguages::fromRawValue(QStringLiteral("EN")).has_value());
}
