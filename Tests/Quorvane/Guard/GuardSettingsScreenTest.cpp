#include "AutoScanScheduler.h"
#include "EventWait.h"
#include "FakeGuardEngineCalls.h"
#include "GuardControllerStandIn.h"
#include "GuardPreferences.h"
#include "GuardSettingsModel.h"
#include "GuardViewModel.h"
#include "InLanguage.h"
#include "QmlLoadChecker.h"
#include "QmlRegistration.h"
#include "ScreenEvents.h"
#include "SignatureEngine.h"
#include "UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace zelvix::test {
namespace {

// Score and grade are taken as given and not worked out from the items, so a test can pair 100 and
// "A" with no items at all.
HardeningAuditReport reportScoring(int score, const QString& grade, int items)
{
    HardeningAuditReport report;
    report.timestamp = QDateTime::currentDateTimeUtc();
    report.score = score;
    report.grade = grade;
    for (int i = 0; i < items; ++i) {
        HardeningCheckItem item;
        item.id = QStringLiteral("hardening_%1").arg(i);
        // The tags are part of the title's text. A QML Text that detects its format by itself
        // would render them as markup.
        item.title = GuardSentence::plain(QStringLiteral("<b>Check %1</b>").arg(i));
        item.category = HardeningCategory::systemCore;
        // Even indices pass: of three items, 0 and 2 pass and 1 fails.
        item.isPassed = i % 2 == 0;
        item.statusDescription = GuardSentence::plain(QStringLiteral("Status %1").arg(i));
        report.items.append(item);
    }
    return report;
}

/// A real settings state on a private defaults file, with the socket probe over an empty
/// fixture root.
struct PrivateSettings
{
    // Declared first because the defaults file and both host folders take their paths from it.
    // Members are destroyed in reverse order, so the folder is removed only after everything that
    // uses it is gone.
    QTemporaryDir dir;
    platform::UserDefaults defaults{QStringLiteral("com.zelvix.app"),
                                    dir.filePath(QStringLiteral("d.plist"))};
    // The preferences need the defaults, the scheduler the preferences, and the model all of them,
    // so the order of these members must hold.
    GuardPreferences prefs{defaults};
    AutoScanScheduler scheduler{prefs};
    // This struct creates neither "root" nor "home"; they are only paths inside the temporary
    // folder, which keeps the probe away from the host's own sockets.
    SignatureEngine signatures{
        platform::HostPaths(dir.filePath(QStringLiteral("root")), dir.filePath("home"))};
    GuardSettingsModel model{prefs, scheduler, signatures};
};

::testing::AssertionResult loadSettingsScreen(QmlLoadChecker& checker, QObject* controller, QObject* model)
{
    // The QML types have to be known before the harness that uses them is loaded, so this runs
    // ahead of each load.
    registerQmlTypes();
    if (checker.loadWithProperties(
            QUrl::fromLocalFile(QStringLiteral(ZELVIX_GUARD_SCREENS_QML "/SettingsHarness.qml")).toString(),
            {{"controller", QVariant::fromValue(controller)}, {"settingsModel", QVariant::fromValue(model)}}))
        return ::testing::AssertionSuccess();
    // The collected QML warnings become the failure text, so a failed ASSERT_TRUE tells why the
    // screen did not load.
    return ::testing::AssertionFailure() << checker.warnings().join('\n').toStdString();
}

// The settings screen over a stand-in controller and a real settings state.
class GuardSettingsScreenTest : public ::testing::Test
{
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests can rely on a loaded
    // root item.
    void SetUp() override { ASSERT_TRUE(loadSettingsScreen(checker, &controller, &state.model)); }

    // Searches again from the root on each call, so a result is not stale after the screen
    // rebuilds its rows. The name has to exist: text() reads the property straight from the
    // result.
    QQuickItem* item(const QString& name) const { return findItem(checker.root(), name); }
    QString text(const QString& name) const { return item(name)->property("text").toString(); }
    void settle() const { QmlLoadChecker::settle(60); }
    void expectNoWarnings() const
    {
        EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join('\n').toStdString();
    }

    // The references below bind to members of this object, so it has to come before them. The
    // checker stands last so that the screen is destroyed before the controller and model it is
    // bound to.
    PrivateSettings state;
    GuardSettingsModel& model = state.model;
    GuardPreferences& prefs = state.prefs;
    AutoScanScheduler& scheduler = state.scheduler;
    platform::UserDefaults& defaults = state.defaults;
    GuardControllerStandIn controller;
    QmlLoadChecker checker;
};

TEST_F(GuardSettingsScreenTest, OpensOnTheStoredStateAndTheControllersShields)
{
    // The model's label is the Polish form that is also stored, even while the rest of the screen
    // is in English.
    EXPECT_EQ(model.autoScanFrequencyLabel(), "Wyłączony");
    EXPECT_FALSE(shown(item("scheduleLine")));
    EXPECT_EQ(text("entropyValue"), "7.2 / 8.0");
    EXPECT_TRUE(shown(item("whitelistEmpty")));
    // The subtitle and status are searched for inside the row, so a part of the same name in
    // another row cannot be picked. A missing socket reads as "Optional" and not as an error.
    EXPECT_EQ(findItem(item("engineRow4"), "engineSubtitle")->property("text"), "No active Unix socket");
    EXPECT_EQ(findItem(item("engineRow4"), "engineStatus")->property("text"), "Optional");
    for (const char* shield : {"persistenceShieldSwitch", "downloadsShieldSwitch", "privacyShieldSwitch",
                               "networkShieldSwitch", "notifyOnThreatSwitch", "notifyOnBaselineSwitch"})
        EXPECT_TRUE(item(shield)->property("checked").toBool()) << shield;
    for (const char* off : {"scanOnStartupSwitch", "ignoreLowSeveritySwitch"})
        EXPECT_FALSE(item(off)->property("checked").toBool()) << off;
    // Without a report both the score and the list are hidden. That differs from a report with no
    // items, whose list is shown.
    EXPECT_FALSE(shown(item("hardeningScore")));
    EXPECT_FALSE(shown(item("hardeningList")));
    EXPECT_EQ(text("quarantineCount"), "In quarantine: 0 files");
    expectNoWarnings();
}

TEST_F(GuardSettingsScreenTest, ShieldSwitchesAskTheControllerAndFollowItsFlags)
{
    click(item("persistenceShieldSwitch"));
    click(item("downloadsShieldSwitch"));
    click(item("privacyShieldSwitch"));
    click(item("networkShieldSwitch"));
    // Comparing the whole list checks the order and the number of the calls too: one per click.
    // The downloads switch goes through the general toggle with its flag's name, while the other
    // three have a method of their own.
    EXPECT_EQ(controller.calls,
              QStringList({"togglePersistenceSentinel", "toggleShield:isDownloadsWatcherActive",
                           "togglePrivacySentinel", "toggleNetworkMonitor"}));
    settle();
    // The switches show the controller's flags, which this stand-in left as they were.
    EXPECT_TRUE(item("persistenceShieldSwitch")->property("checked").toBool());
    EXPECT_TRUE(item("downloadsShieldSwitch")->property("checked").toBool());

    // A status replaced as a whole shows without any action of the screen.
    GuardShieldStatus replaced;
    // Only two flags are set and the rest keep their default, so the privacy switch has to go from
    // on to off without being pressed.
    replaced.isPersistenceSentinelActive = true;
    replaced.isNetworkMonitorActive = true;
    controller.shieldStatus = GuardShieldStatusItem(replaced);
    // Publishing comes after the assignment, so that the screen reads the new status when it is
    // told of the change.
    controller.publish();
    settle();
    EXPECT_TRUE(item("persistenceShieldSwitch")->property("checked").toBool());
    EXPECT_TRUE(item("networkShieldSwitch")->property("checked").toBool());
    EXPECT_FALSE(item("privacyShieldSwitch")->property("checked").toBool());
    EXPECT_FALSE(defaults.contains(QStringLiteral("Zelvix.Guard.isDownloadsWatcherActive")));
    expectNoWarnings();
}

TEST_F(GuardSettingsScreenTest, ControlsStoreAtOnce)
{
    // Each click flips a default: off to on, on to off, off to on. The preferences are read with
    // no settle in between, so the value has to be stored within the click itself.
    click(item("scanOnStartupSwitch"));
    click(item("notifyOnThreatSwitch"));
    click(item("ignoreLowSeveritySwitch"));
    EXPECT_TRUE(prefs.scanOnStartup());
    EXPECT_FALSE(prefs.notifyOnThreat());
    EXPECT_TRUE(prefs.ignoreLowSeverity());

    // Frequency buttons are named after the stored Polish form, so the same name finds the button
    // in either interface language.
    click(item(QStringLiteral("frequency:Co godzinę")));
    settle();
    EXPECT_EQ(prefs.autoScanFrequency(), AutoScanFrequency::everyHour);
    // Choosing a frequency arms the scheduler with no further step, and choosing "Wyłączony" below
    // disarms it and hides the line again.
    EXPECT_TRUE(scheduler.isArmed());
    EXPECT_TRUE(shown(item("scheduleLine")));
    // Only the beginning is compared, because the time that follows depends on the clock.
    EXPECT_TRUE(text("scheduleLineText").startsWith("Next automatic scan: "));
    click(item(QStringLiteral("frequency:Wyłączony")));
    settle();
    EXPECT_FALSE(scheduler.isArmed());
    EXPECT_FALSE(shown(item("scheduleLine")));

    // One press up lands on 7 days, and one press down from there shows "∞" and not "0d".
    click(item("quarantineAgeUp"));
    settle();
    EXPECT_EQ(text("quarantineAgeValue"), "7d");
    EXPECT_EQ(prefs.maxQuarantineAgeDays(), 7);
    click(item("quarantineAgeDown"));
    settle();
    EXPECT_EQ(text("quarantineAgeValue"), "∞");
    expectNoWarnings();
}

TEST_F(GuardSettingsScreenTest, AllowlistThroughTheField)
{
    click(item("whitelistToggleField"));
    settle();
    ASSERT_TRUE(shown(item("whitelistField")));
    QQuickItem* field = item("whitelistField");
    field->forceActiveFocus();
    // The keys go to the window, which passes them to the focused item, hence the forced focus
    // above. The path contains a space to show that it is kept as typed.
    for (const QChar c : QStringLiteral("/tmp/a b"))
        pressKey(checker.window(), 0, QString(c));
    pressKey(checker.window(), Qt::Key_Return);
    // Typed text is held by the model as a draft. Return leaves that draft alone, and only the add
    // button moves it into the stored paths.
    EXPECT_EQ(model.allowlist()->newWhitelistPath(), "/tmp/a b");
    EXPECT_TRUE(prefs.whitelistPaths().isEmpty()) << "Return adds nothing";
    click(item("whitelistAdd"));
    settle();
    // Adding closes the input row and replaces the empty notice with one row for the path.
    EXPECT_FALSE(shown(item("whitelistFieldRow")));
    EXPECT_FALSE(shown(item("whitelistEmpty")));
    EXPECT_EQ(QuickItemSearch::findItems(checker.root(), "whitelistPath").size(), 1);
    EXPECT_EQ(text("whitelistPath"), "/tmp/a b");
    EXPECT_EQ(prefs.whitelistPaths(), QStringList{"/tmp/a b"});

    click(item("whitelistRemove"));
    settle();
    EXPECT_TRUE(shown(item("whitelistEmpty")));
    EXPECT_TRUE(prefs.whitelistPaths().isEmpty());
    expectNoWarnings();
}

TEST_F(GuardSettingsScreenTest, HardeningVaultCountAndReports)
{
    // The report is set while loading is also on, which checks that a known score stays visible
    // during a new audit.
    controller.settings()->setHardeningReport(reportScoring(74, "C", 3));
    controller.settings()->setLoadingHardening(true);
    // Two default records are enough, as only their number is shown.
    controller.quarantinedItems = GuardVaultList(QList<QuarantineRecord>(2));
    controller.publish();
    settle();
    EXPECT_TRUE(shown(item("hardeningScore")));
    EXPECT_EQ(text("hardeningScoreText"), "74/100 • C");
    EXPECT_EQ(QuickItemSearch::findItems(checker.root(), "hardeningItem").size(), 3);
    EXPECT_EQ(text("quarantineCount"), "In quarantine: 2 files");
    // A report with no items still shows its (empty) box.
    controller.settings()->setHardeningReport(reportScoring(100, "A", 0));
    controller.settings()->setLoadingHardening(false);
    settle();
    EXPECT_TRUE(shown(item("hardeningList")));
    EXPECT_EQ(QuickItemSearch::findItems(checker.root(), "hardeningItem").size(), 0);

    // The four presses end in three places: the refresh in the engine's calls, the two exports in
    // the controller's calls, and the vault button in the selected tab alone.
    click(item("hardeningRefresh"));
    click(item("exportMarkdown"));
    click(item("exportCSV"));
    click(item("manageQuarantine"));
    settle();
    // The posture is the screen's own to ask the engine for; the reports are the controller's.
    EXPECT_EQ(controller.engineCalls(), QStringList({"auditHardeningPosture"}));
    EXPECT_EQ(controller.calls, QStringList({"exportSecurityAuditReport", "exportFindingsCSV"}));
    EXPECT_EQ(controller.selectedSubTab(), GuardSubTab::QUARANTINE);
    expectNoWarnings();
}

TEST_F(GuardSettingsScreenTest, AHardeningCheckThatCouldNotRunShowsNoVerdict)
{
    HardeningAuditReport report = reportScoring(66, "C", 3);
    // Item 1 is odd and so already counts as failed. Marking it unavailable checks that this state
    // wins over the failed one.
    report.items[1].isAvailable = false;
    // The status is given in Polish, yet the English screen has to show its own wording for it.
    report.items[1].statusDescription = GuardSentence::plain(QString::fromUtf8("niedostępne w tym systemie"));
    controller.settings()->setHardeningReport(report);
    settle();
    // The number of checks that could not run follows the grade; here it is one of three.
    EXPECT_EQ(text("hardeningScoreText"), "66/100 • C • not available on this system: 1");
    const QList<QQuickItem*> marks = QuickItemSearch::findItems(checker.root(), "hardeningMark");
    const QList<QQuickItem*> checks = QuickItemSearch::findItems(checker.root(), "hardeningCheck");
    ASSERT_EQ(marks.size(), 3);
    ASSERT_EQ(checks.size(), 3);
    EXPECT_EQ(marks[0]->property("name").toString(), "checkmark.shield.fill");
    EXPECT_EQ(marks[1]->property("name").toString(), "minus.circle.fill");
    EXPECT_EQ(checks[1]->property("subtitle").toString(), "not available on this system");
    EXPECT_EQ(checks[2]->property("subtitle").toString(), "Status 2");
    expectNoWarnings();
}

// Wrapped texts give their height at once: a screen first laid out narrow and then widened
// keeps every switch within its own row, and every card below the one before.
TEST_F(GuardSettingsScreenTest, RowsFollowAWidthChange)
{
    // At 120 the texts have to wrap over more lines than at 486, so a row that kept its earlier
    // layout would show up in the checks below.
    checker.root()->setWidth(120);
    settle();
    checker.root()->setWidth(486);
    settle();
    for (const char* name : {"persistenceShield", "scanOnStartup", "ignoreLowSeverity", "notifyOnBaseline"}) {
        QQuickItem* row = item(name);
        QQuickItem* toggle = item(QString::fromLatin1(name) + "Switch");
        // The switch's rectangle is moved into the row's coordinates, where a top of at least 0
        // and a bottom no greater than the row's height mean that it lies inside.
        const QRectF inRow = toggle->mapRectToItem(row, QRectF(0, 0, toggle->width(), toggle->height()));
        EXPECT_GE(inRow.top(), 0) << name;
        EXPECT_LE(inRow.bottom(), row->height()) << name;
    }
    // Both edges are taken in scene coordinates, since positions relative to different parents
    // cannot be compared. The point at the row's full height is its bottom edge.
    const qreal shieldsBottom =
        item("scanOnStartup")->mapToScene(QPointF(0, item("scanOnStartup")->height())).y();
    EXPECT_LT(shieldsBottom, item("frequencyGrid")->mapToScene(QPointF(0, 0)).y());
    expectNoWarnings();
}

// A frequency an earlier version stored (its Polish label, a form that has not changed) opens
// as the chosen one, its button worded in the interface language; a press stores that form.
TEST(GuardSettingsStoredFrequencyTest, AFrequencyStoredEarlierOpensChosenInTheScreensLanguage)
{
    const struct
    {
        AppLanguage language;
        const char* chosenText;
        const char* offText;
    } cases[] = {
        {AppLanguage::english, "Every 6 hours", "Off"},
        {AppLanguage::polish, "Co 6 godzin", "Wyłączony"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(AppLanguages::rawValue(c.language).toStdString());
        // Has to be in place before the screen loads and lasts until the end of this turn of the
        // loop, so the next case starts from the previous language.
        const InLanguage language(c.language);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("d.plist"));
        {
            // The inner block closes the file, and so flushes it, before the defaults below are
            // opened on the same path.
            QFile earlier(file);
            ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
            earlier.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                          "<key>Zelvix.Guard.autoScanFrequency</key><string>Co 6 godzin</string>"
                          "</dict></plist>\n");
        }
        platform::UserDefaults defaults(QStringLiteral("com.zelvix.app"), file);
        GuardPreferences prefs(defaults);
        AutoScanScheduler scheduler(prefs);
        SignatureEngine signatures(platform::HostPaths(dir.filePath(QStringLiteral("root")), dir.filePath("home")));
        GuardSettingsModel model(prefs, scheduler, signatures);
        GuardControllerStandIn controller;
        QmlLoadChecker checker;
        ASSERT_TRUE(loadSettingsScreen(checker, &controller, &model));

        EXPECT_EQ(model.autoScanFrequency(), AutoScanFrequency::every6Hours);
        // Gathers the text of each selected button, so the comparison fails for no selection and
        // for two as well as for a wrong one.
        QStringList chosen;
        for (const AutoScanFrequency frequency : AutoScanFrequencies::allCases()) {
            QQuickItem* button = findItem(checker.root(), "frequency:" + AutoScanFrequencies::rawValue(frequency));
            ASSERT_NE(button, nullptr);
            if (button->property("selected").toBool())
                chosen.append(findItem(button, QStringLiteral("frequencyText"))->property("text").toString());
        }
        EXPECT_EQ(chosen, QStringList{QString::fromUtf8(c.chosenText)});
        EXPECT_EQ(findItem(findItem(checker.root(), QString::fromUtf8("frequency:Wyłączony")),
                           QStringLiteral("frequencyText"))
                      ->property("text"),
                  QString::fromUtf8(c.offText));

        click(findItem(checker.root(), QStringLiteral("frequency:Raz w tygodniu")));
        QmlLoadChecker::settle(60);
        // A second defaults object on the same file reads what was written to disk, not what the
        // first one holds in memory.
        EXPECT_EQ(platform::UserDefaults(QStringLiteral("com.zelvix.app"), file)
                      .string(QStringLiteral("Zelvix.Guard.autoScanFrequency")),
                  QStringLiteral("Raz w tygodniu"));
        EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join('\n').toStdString();
    }
}

// The real controller: an export without a scan says so and writes nothing.
TEST(GuardSettingsExportTest, FindingsWithoutAScanAreNotExported)
{
    PrivateSettings settings;
    const QString desktop = settings.dir.filePath(QStringLiteral("Desktop"));
    ASSERT_TRUE(QDir().mkpath(desktop));
    GuardEnvironment environment;
    environment.engine = std::make_shared<FakeGuardEngineCalls>();
    // Points the export folder into the temporary one, so a file written by mistake would land
    // where the test looks for it.
    environment.desktopFolder = [desktop] { return desktop; };
    environment.now = [] { return QDateTime::currentDateTime(); };
    GuardViewModel controller(environment);
    QmlLoadChecker checker;
    ASSERT_TRUE(loadSettingsScreen(checker, &controller, &settings.model));

    click(findItem(checker.root(), "exportCSV"));
    EXPECT_TRUE(controller.showAlert());
    EXPECT_EQ(controller.alertMessage(), QStringLiteral("No findings to export. Run a scan first."));
    // The folder was created above, so finding it empty means that nothing was written and not
    // that the path is missing.
    EXPECT_TRUE(QDir(desktop).isEmpty());
    EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join('\n').toStdString();
}

} // namespace
} // namespace zelvix::test
