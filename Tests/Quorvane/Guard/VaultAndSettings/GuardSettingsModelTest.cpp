/*
 * Runs the settings screen's model through its controls and checks each outcome in the model's
 * texts and in the defaults file behind it. A change goes from the model to GuardPreferences and
 * from there to the file; a chosen frequency also restarts the scheduler, and allowlist paths
 * arrive either typed or through a picker that answers later. GoogleTest builds a new fixture for
 * each test, so every one starts with an empty temporary folder and no stored keys.
 */
#include "GuardSettingsModel.h"
#include "AutoScanScheduler.h"
#include "DialogPathPicker.h"
#include "EventWait.h"
#include "GuardPathEntryItem.h"
#include "GuardPreferences.h"
#include "SignatureEngine.h"
#include "UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace zelvix::test {
namespace {

// A settings screen over a real defaults file, read back through a second store on the same
// file, the real scheduler, and the real socket probe over a fixture root and home.
class GuardSettingsModelTest : public ::testing::Test
{
protected:
    QString defaultsPath() const { return m_dir.filePath(QStringLiteral("com.zelvix.app.plist")); }
    // Only a path: the folder does not exist until a test creates it.
    QString home() const { return m_dir.filePath(QStringLiteral("home")); }

    /// What a fresh store on the same file reads.
    QVariant stored(const QString& key) const
    {
        // A separate store has nothing of m_defaults in memory, so a value it finds must have
        // reached the file.
        platform::UserDefaults again(QStringLiteral("com.zelvix.app"), defaultsPath());
        return again.object(key);
    }

    // The lambda reads the flag whenever the model asks, so a test can change the answer after the
    // model is built. It captures the fixture, which the model must not outlive.
    std::unique_ptr<GuardSettingsModel> makeModel()
    {
        return std::make_unique<GuardSettingsModel>(m_prefs, m_scheduler, m_signatures,
                                                    [this] { return m_clamAVAnswered; });
    }

    bool m_clamAVAnswered = false;

    // The order of these members matters, since they are initialised from top to bottom: the paths
    // need m_dir, the preferences need m_defaults, and the scheduler needs the preferences. Moving
    // m_dir down would use it before it is constructed.
    QTemporaryDir m_dir;
    platform::UserDefaults m_defaults{QStringLiteral("com.zelvix.app"), defaultsPath()};
    GuardPreferences m_prefs{m_defaults};
    AutoScanScheduler m_scheduler{m_prefs};
    SignatureEngine m_signatures{platform::HostPaths(m_dir.filePath(QStringLiteral("root")), home())};
};

TEST_F(GuardSettingsModelTest, NothingStoredOpensOnTheDefaults)
{
    const auto model = makeModel();
    EXPECT_EQ(model->autoScanFrequency(), AutoScanFrequency::disabled);
    EXPECT_FALSE(model->scheduleLine().shown);
    EXPECT_DOUBLE_EQ(model->entropyThreshold(), 7.2);
    EXPECT_EQ(model->entropyValueText(), "7.2 / 8.0");
    EXPECT_STREQ(Tints::name(model->entropyTint()), "accent");
    EXPECT_FALSE(model->scanOnStartup());
    EXPECT_TRUE(model->notifyOnThreat());
    EXPECT_TRUE(model->notifyOnBaseline());
    EXPECT_FALSE(model->ignoreLowSeverity());
    // With no age stored the text shows the infinity sign in place of a number of days.
    EXPECT_EQ(model->quarantineAgeText(), "∞");
    EXPECT_TRUE(model->allowlist()->whitelistPaths().isEmpty());
    EXPECT_FALSE(model->allowlist()->showAddWhitelistField());
    EXPECT_TRUE(m_defaults.keys().isEmpty()) << "opening writes nothing";
}

TEST_F(GuardSettingsModelTest, StoredValuesAreShownAsStoredAndAnUnknownFrequencyReadsAsOff)
{
    // Stored before the model is made, because it takes its starting values from the preferences.
    // 9.3 lies beyond the 8.0 of the scale and is still shown as it is, not cut down.
    m_defaults.set(GuardPreferenceKeys::entropyThreshold, 9.3);
    m_defaults.set(GuardPreferenceKeys::autoScanFrequency, QStringLiteral("co godzinę"));
    m_defaults.set(GuardPreferenceKeys::maxQuarantineAgeDays, qint64(14));
    const auto model = makeModel();
    EXPECT_EQ(model->entropyValueText(), "9.3 / 8.0");
    EXPECT_STREQ(Tints::name(model->entropyTint()), "orange");
    // The label is the Polish text of the disabled choice, the same text that is stored for it.
    EXPECT_EQ(model->autoScanFrequencyLabel(), "Wyłączony");
    EXPECT_EQ(model->quarantineAgeText(), "14d");
}

TEST_F(GuardSettingsModelTest, EveryControlWritesItsKeyAtOnce)
{
    const auto model = makeModel();
    model->setScanOnStartup(true);
    EXPECT_EQ(stored(GuardPreferenceKeys::scanOnStartup), QVariant(true));
    model->setNotifyOnThreat(false);
    EXPECT_EQ(stored(GuardPreferenceKeys::notifyOnThreat), QVariant(false));
    model->setNotifyOnBaseline(false);
    EXPECT_EQ(stored(GuardPreferenceKeys::notifyOnBaseline), QVariant(false));
    model->setIgnoreLowSeverity(true);
    EXPECT_EQ(stored(GuardPreferenceKeys::ignoreLowSeverity), QVariant(true));
    // This is the double just above 7.6, the sort of residue that arithmetic in binary fractions
    // leaves. It is expected back from the file as plain 7.6.
    model->setEntropyThreshold(7.6000000000000005);
    EXPECT_EQ(stored(GuardPreferenceKeys::entropyThreshold), QVariant(7.6));
    // The default 7.2 has the accent tint, while 7.6 and 9.3 are orange, so the change falls
    // between 7.2 and 7.6.
    EXPECT_STREQ(Tints::name(model->entropyTint()), "orange");
    // Rows are addressed by position: 3 is the entropy threshold and 4 is ClamAV, so a new row
    // placed before them shifts these checks.
    EXPECT_EQ(model->engineRows().at(3).value, "Threshold: 7.6 / 8.0");
    model->stepQuarantineAge(1);
    EXPECT_EQ(stored(GuardPreferenceKeys::maxQuarantineAgeDays), QVariant(qint64(7)));
    EXPECT_EQ(model->quarantineAgeText(), "7d");
    model->chooseFrequency(AutoScanFrequency::daily);
    // The file holds the Polish text, not the enum's number. Changing such a text would make
    // choices already stored unknown, and an unknown one reads as off.
    EXPECT_EQ(stored(GuardPreferenceKeys::autoScanFrequency), QVariant(QStringLiteral("Raz dziennie")));

    // A screen made anew starts from what is stored.
    const auto again = makeModel();
    EXPECT_TRUE(again->scanOnStartup());
    EXPECT_FALSE(again->notifyOnThreat());
    EXPECT_FALSE(again->notifyOnBaseline());
    EXPECT_TRUE(again->ignoreLowSeverity());
    EXPECT_DOUBLE_EQ(again->entropyThreshold(), 7.6);
    EXPECT_EQ(again->maxQuarantineAgeDays(), 7);
    EXPECT_EQ(again->autoScanFrequency(), AutoScanFrequency::daily);
}

TEST_F(GuardSettingsModelTest, AFrequencyPressRestartsTheScheduleAndOffLeavesNoTimer)
{
    const auto model = makeModel();
    model->chooseFrequency(AutoScanFrequency::weekly);
    // Must hold before the next line, which dereferences an optional date.
    ASSERT_TRUE(m_scheduler.isArmed());
    const QDateTime first = *m_scheduler.nextScanDate();
    const GuardScheduleLineItem line = model->scheduleLine();
    EXPECT_TRUE(line.shown);
    EXPECT_TRUE(line.text.startsWith("Next automatic scan: "));

    // The choice already made, pressed again, still restarts: the next scan is a whole
    // interval after this press, not after the first.
    const QDateTime beforeSecondPress = QDateTime::currentDateTime();
    // The first press replaces the weekly choice; the second repeats a choice already in force.
    model->chooseFrequency(AutoScanFrequency::everyHour);
    model->chooseFrequency(AutoScanFrequency::everyHour);
    const QDateTime next = *m_scheduler.nextScanDate();
    // An hour is 3,600,000 ms, and 10 ms of slack are allowed, so the next scan must lie at least
    // 3,599,990 ms after the moment noted above.
    EXPECT_GE(beforeSecondPress.msecsTo(next), 3600 * 1000 - 10);
    // An hour from now comes before the weekly date, which shows that the earlier schedule was
    // replaced.
    EXPECT_LT(next, first);

    model->chooseFrequency(AutoScanFrequency::disabled);
    EXPECT_FALSE(m_scheduler.isArmed());
    EXPECT_FALSE(model->scheduleLine().shown);

    // QML hands the frequency over as a number; one that is no frequency stores nothing.
    model->chooseFrequency(static_cast<AutoScanFrequency>(6));
    // This text was stored by the press of disabled above; the value 6 has left it as it was.
    EXPECT_EQ(stored(GuardPreferenceKeys::autoScanFrequency), QVariant(QStringLiteral("Wyłączony")));
    EXPECT_EQ(model->autoScanFrequency(), AutoScanFrequency::disabled);
    EXPECT_FALSE(m_scheduler.isArmed());
}

TEST_F(GuardSettingsModelTest, AChosenFrequencyWithoutATimerShowsTheRestartHint)
{
    // Written straight to the preferences, past the model, so nothing has started the scheduler.
    // That is the state in which a frequency is stored but no timer runs, and building the model
    // does not arm one.
    m_prefs.setAutoScanFrequency(AutoScanFrequency::every6Hours);
    const auto model = makeModel();
    ASSERT_FALSE(m_scheduler.isArmed());
    EXPECT_EQ(model->scheduleLine().text, "Schedule active — restart the app to schedule the scan.");
}

TEST_F(GuardSettingsModelTest, AllowlistRules)
{
    const auto model = makeModel();
    // An empty field adds nothing and the field stays open.
    model->allowlist()->toggleAddWhitelistField();
    model->allowlist()->addTypedWhitelistPath();
    EXPECT_TRUE(model->allowlist()->showAddWhitelistField());
    // The key is absent altogether, not merely stored as an empty list.
    EXPECT_FALSE(m_defaults.contains(GuardPreferenceKeys::whitelistPaths));

    // Typed text is stored as typed; the field closes and empties.
    model->allowlist()->setNewWhitelistPath(QStringLiteral("/home/u/Projects"));
    model->allowlist()->addTypedWhitelistPath();
    EXPECT_FALSE(model->allowlist()->showAddWhitelistField());
    EXPECT_TRUE(model->allowlist()->newWhitelistPath().isEmpty());
    model->allowlist()->toggleAddWhitelistField();
    model->allowlist()->setNewWhitelistPath(QStringLiteral("/home/u/Projects/"));
    model->allowlist()->addTypedWhitelistPath();
    // A path already in the list is not added twice. Three additions leave two entries, because
    // the form with a trailing slash counts as a different text.
    model->allowlist()->addChosenWhitelistPath(QStringLiteral("/home/u/Projects"));
    EXPECT_EQ(model->allowlist()->whitelistPaths(), QStringList({"/home/u/Projects", "/home/u/Projects/"}));
    EXPECT_EQ(stored(GuardPreferenceKeys::whitelistPaths),
              QVariant(QVariantList({"/home/u/Projects", "/home/u/Projects/"})));

    // A chosen path leaves the open field and its text alone.
    model->allowlist()->toggleAddWhitelistField();
    model->allowlist()->setNewWhitelistPath(QStringLiteral("half-typed"));
    model->allowlist()->addChosenWhitelistPath(QStringLiteral("/home/u/tool.sh"));
    EXPECT_TRUE(model->allowlist()->showAddWhitelistField());
    EXPECT_EQ(model->allowlist()->newWhitelistPath(), "half-typed");
    // Hiding with the toggle keeps the text; cancel empties it.
    model->allowlist()->toggleAddWhitelistField();
    EXPECT_EQ(model->allowlist()->newWhitelistPath(), "half-typed");
    model->allowlist()->toggleAddWhitelistField();
    model->allowlist()->cancelWhitelistField();
    EXPECT_FALSE(model->allowlist()->showAddWhitelistField());
    EXPECT_TRUE(model->allowlist()->newWhitelistPath().isEmpty());

    // Removal goes by the exact text: the entry with the slash leaves and the one without it
    // stays.
    model->allowlist()->removeWhitelistPath(QStringLiteral("/home/u/Projects/"));
    EXPECT_EQ(model->allowlist()->whitelistPaths(), QStringList({"/home/u/Projects", "/home/u/tool.sh"}));
    EXPECT_EQ(stored(GuardPreferenceKeys::whitelistPaths),
              QVariant(QVariantList({"/home/u/Projects", "/home/u/tool.sh"})));
}

// The module's real open panel over the fixture home, answered as a user would.
TEST_F(GuardSettingsModelTest, AChosenItemIsStoredWithoutItsTrailingSlashAndACancelStoresNothing)
{
    const QString projects = home() + QStringLiteral("/Projects");
    // Creates the home along with the folder inside it.
    ASSERT_TRUE(QDir().mkpath(projects));
    DialogPathPicker picker(home());
    const auto model = makeModel();
    model->allowlist()->toggleAddWhitelistField();
    model->allowlist()->setNewWhitelistPath(QStringLiteral("typed"));

    // Only opens the panel. The path is stored after the panel is answered, so the test has to
    // select, confirm and then wait for the list to fill.
    model->allowlist()->chooseWhitelistPath(&picker);
    ASSERT_TRUE(picker.isOpen());
    EXPECT_EQ(picker.buttonTitle(), "Add to Allowlist");
    EXPECT_FALSE(picker.allowsMultiple());
    picker.toggle(projects);
    picker.confirm();
    ASSERT_TRUE(waitUntil([&] { return !model->allowlist()->whitelistPaths().isEmpty(); }));
    EXPECT_EQ(model->allowlist()->whitelistPaths(), QStringList{projects});
    EXPECT_TRUE(model->allowlist()->showAddWhitelistField());
    EXPECT_EQ(model->allowlist()->newWhitelistPath(), "typed");

    model->allowlist()->chooseWhitelistPath(&picker);
    picker.cancel();
    // A cancel gives no event to wait for, so the loop runs for a while to let a mistaken write
    // show itself.
    spinFor(std::chrono::milliseconds(50));
    EXPECT_EQ(m_prefs.whitelistPaths(), QStringList{projects});
    // Without a picker the call does nothing, and the earlier one stays closed.
    model->allowlist()->chooseWhitelistPath(nullptr);
    EXPECT_FALSE(picker.isOpen());
}

// Qt's own folder listing leaves out a name that is not UTF-8; the panel lists it by its bytes
// beside its U+FFFD sibling, and choosing it stores exactly those bytes.
TEST_F(GuardSettingsModelTest, AFolderNamedByBytesIsListedAndChosenExactly)
{
    ASSERT_TRUE(QDir().mkpath(home()));
    // The byte 0xFF cannot occur in UTF-8, so the name is built as bytes and the folder is made
    // with the POSIX call; going through a QString would lose that byte.
    const QByteArray odd = QFile::encodeName(home()) + "/doc\xff";
    ASSERT_EQ(::mkdir(odd.constData(), 0755), 0);
    // A real folder whose name contains U+FFFD, so both rows show the same name and only their
    // paths differ.
    ASSERT_TRUE(QDir().mkpath(home() + QStringLiteral("/doc\uFFFD")));
    DialogPathPicker picker(home());
    const auto model = makeModel();

    model->allowlist()->chooseWhitelistPath(&picker);
    ASSERT_TRUE(picker.isOpen());
    QStringList rows;
    QString oddRow;
    for (const GuardPathEntryItem& row : picker.entries()) {
        rows << row.path;
        // The name cannot tell the rows apart. The one for the raw bytes is recognised by a path
        // that is a file: URL.
        if (row.name == QStringLiteral("doc\uFFFD") && row.path.startsWith(QLatin1String("file:")))
            oddRow = row.path;
    }
    EXPECT_EQ(rows.size(), 2) << rows.join('\n').toStdString();
    ASSERT_FALSE(oddRow.isEmpty()) << rows.join('\n').toStdString();
    picker.toggle(oddRow);
    picker.confirm();
    ASSERT_TRUE(waitUntil([&] { return !model->allowlist()->whitelistPaths().isEmpty(); }));
    // Read as native paths, since a QString list could not show whether the byte survived.
    const std::vector<platform::NativePath> stored = m_prefs.whitelistNativePaths();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored.front().bytes(), odd);
    ::rmdir(odd.constData());
}

TEST_F(GuardSettingsModelTest, QuarantineAgeStopsAtItsBounds)
{
    const auto model = makeModel();
    // With nothing stored the age is already at its lower end, so a step down changes nothing and
    // writes no key.
    EXPECT_FALSE(model->canShortenQuarantineAge());
    model->stepQuarantineAge(-1);
    EXPECT_FALSE(m_defaults.contains(GuardPreferenceKeys::maxQuarantineAgeDays)) << "nothing moved";
    // The first press from the default gives 7 days. If each press added as much, sixty would make
    // 420, so the run is long enough to meet the bound of 365.
    for (int press = 0; press < 60; ++press)
        model->stepQuarantineAge(1);
    EXPECT_EQ(model->maxQuarantineAgeDays(), 365);
    EXPECT_FALSE(model->canLengthenQuarantineAge());
    EXPECT_EQ(stored(GuardPreferenceKeys::maxQuarantineAgeDays), QVariant(qint64(365)));
}

TEST_F(GuardSettingsModelTest, TheClamAVRowFollowsASocketFileAtTheHomeCandidateAndConnectsOnlyOnAnAnswer)
{
    const auto model = makeModel();
    // A copy of the row, which is why it is fetched again after each refresh.
    GuardEngineRowItem row = model->engineRows().at(4);
    EXPECT_EQ(row.value, "No active Unix socket");
    EXPECT_EQ(row.status, "Optional");
    EXPECT_STREQ(Tints::name(row.statusTint), "secondary");

    // A socket file nothing answered on is found, not connected.
    ASSERT_TRUE(QDir().mkpath(home() + QStringLiteral("/.clamav")));
    // An ordinary empty file is enough for the row to show the path. Nothing can answer on it, so
    // the status stays Optional.
    QFile socket(home() + QStringLiteral("/.clamav/clamd.sock"));
    ASSERT_TRUE(socket.open(QIODevice::WriteOnly));
    socket.close();
    model->refreshLiveValues();
    row = model->engineRows().at(4);
    EXPECT_EQ(row.value, home() + QStringLiteral("/.clamav/clamd.sock"));
    EXPECT_EQ(row.status, "Optional");
    EXPECT_STREQ(Tints::name(row.statusTint), "secondary");

    // Once the engine's ping was answered.
    int changes = 0;
    // Connected only now, so the refresh above is not counted. Status and tint both change in the
    // next one, yet a single signal is expected.
    QObject::connect(model.get(), &GuardSettingsModel::engineRowsChanged, [&changes] { ++changes; });
    m_clamAVAnswered = true;
    model->refreshLiveValues();
    EXPECT_EQ(changes, 1);
    row = model->engineRows().at(4);
    // The path comes from the file and the status from the answer, so the value stays the same
    // while the status turns to Connected.
    EXPECT_EQ(row.value, home() + QStringLiteral("/.clamav/clamd.sock"));
    EXPECT_EQ(row.status, "Connected");
    EXPECT_STREQ(Tints::name(row.statusTint), "green");
}

} // namespace
} // namespace zelvix::test
