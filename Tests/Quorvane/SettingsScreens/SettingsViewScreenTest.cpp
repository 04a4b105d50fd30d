/*
 * Loads the real settings QML and checks it against the process-wide store, with a scripted
 * helper, a recorder for action results and lambdas in place of the login item and clipboard panel
 * services. The tests act by invoking signals on items found by name, by typing and clicking, or
 * by writing to the store, then compare the items with the stored values. The fixture swaps the
 * shared services before a test loads the screen and restores them afterwards. Most tests end by
 * requiring that QML reported no warnings.
 */
#include "DashboardActions.h"
#include "DashboardStateStandIn.h"
#include "EventWait.h"
#include "MenuBarStatsMonitor.h"
#include "QmlLoadChecker.h"
#include "QmlRegistration.h"
#include "QuickItemSearch.h"
#include "QuorvaneApp.h"
#include "RecordingActionResults.h"
#include "ScriptedHelperAccess.h"
#include "preferences/Settings.h"
#include "SettingsScreenServices.h"
#include "texts/Text.h"
#include "UserDefaults.h"

#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace zelvix;

namespace {

using QuickItemSearch::findItem;

const QString kSettingsView = QStringLiteral("qrc:/zelvix/qml/settings/SettingsView.qml");

/// Loads the settings screen over the shared store with a scripted daemon, and puts the
/// shared services and the store back afterwards.
class SettingsViewScreenTest : public ::testing::Test
{
protected:
    // The services are replaced before any test body runs, so a screen loaded there already finds
    // the scripted ones. The copy in m_saved has to be taken before the first replacement, or
    // TearDown would restore the test's own objects.
    void SetUp() override
    {
        registerQmlTypes();
        m_saved = SettingsScreenServices::shared();
        SettingsScreenServices::shared().helper = m_helper;
        SettingsScreenServices::shared().actionResults = m_results;
        SettingsScreenServices::shared().setLaunchAtLogin = [this](bool enabled) {
            m_loginCalls.append(enabled);
        };
        SettingsScreenServices::shared().showClipboardPanel = [this] { ++m_clipboardPanelShown; };
        Settings& settings = Settings::shared();
        // The store is shared by the whole process, so the values the tests start from are written
        // here and not assumed. English matters most, since many expectations are literal English
        // texts.
        settings.setLanguage(AppLanguage::english);
        settings.setAlertsEnabled(true);
        settings.setDiskSpaceAlertEnabled(true);
        settings.setLowBatteryAlertEnabled(true);
        settings.setClipboardHistoryEnabled(false);
        settings.setProtectedProcessNames({});
        settings.setAutoPurgeEnabled(false);
        settings.setAutoPurgeThresholdPercent(10);
    }

    void TearDown() override
    {
        Settings::shared().setLanguage(AppLanguage::english);
        // The lambdas set in SetUp capture this fixture, so they must be gone from the shared
        // services before it is destroyed.
        SettingsScreenServices::shared() = m_saved;
    }

    // The temporary QFile closes at the end of the statement and leaves an empty file, which is
    // enough because the scripted helper looks only at whether the marker exists. A screen that is
    // already loaded notices it after the next store write.
    void installHelper() { QFile(m_marker).open(QIODevice::WriteOnly); }

    /// The item of that name anywhere below the root, delegates of repeaters included.
    QQuickItem* item(test::QmlLoadChecker& checker, const char* name)
    {
        // A missing item is recorded as a failure but null is still returned, so it takes an
        // ASSERT_NE in the caller to stop the test before the pointer is used.
        QQuickItem* found = findItem(checker.root(), QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // A null object gives an empty string, so a missing item shows up as a text mismatch and not
    // as a crash.
    static QString text(QObject* object) { return object ? object->property("text").toString() : QString(); }
    static void expectNoWarnings(const test::QmlLoadChecker& checker)
    {
        EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join(QLatin1Char('\n')).toStdString();
    }

    QTemporaryDir m_folder;
    // Member order matters here: the path needs m_folder to exist already, and m_helper below is
    // built from this path.
    QString m_marker = m_folder.path() + QStringLiteral("/helper.plist");
    std::shared_ptr<test::ScriptedHelperAccess> m_helper =
        std::make_shared<test::ScriptedHelperAccess>(m_marker);
    std::shared_ptr<test::RecordingActionResults> m_results =
        std::make_shared<test::RecordingActionResults>();
    QList<bool> m_loginCalls;
    int m_clipboardPanelShown = 0;
    SettingsScreenServices m_saved;
};

} // namespace

TEST_F(SettingsViewScreenTest, LoadsWithoutWarningsWithTheSixPanelsInOrder)
{
    test::QmlLoadChecker checker;
    ASSERT_TRUE(checker.load(kSettingsView));
    EXPECT_EQ(text(checker.find(QStringLiteral("settingsTitle"))), QStringLiteral("Settings"));
    EXPECT_EQ(text(checker.find(QStringLiteral("backLabel"))), QStringLiteral("Back"));
    // Starting below zero lets the first panel sit at y 0 and still pass the strict comparison.
    qreal previous = -1;
    for (const char* panel : {"automationPanel", "alertsPanel", "guardianPanel", "clipboardPanel",
                              "generalPanel", "updatesPanel"}) {
        QQuickItem* found = item(checker, panel);
        ASSERT_NE(found, nullptr);
        EXPECT_GT(found->y(), previous) << panel;
        EXPECT_GT(found->height(), 30) << panel;
        previous = found->y();
    }
    expectNoWarnings(checker);
}

TEST_F(SettingsViewScreenTest, EverySwitchAndSliderWritesItsSettingThroughTheStore)
{
    // Without the marker the auto purge switch is disabled and its threshold row hidden, so it is
    // created before the screen loads.
    installHelper();
    test::QmlLoadChecker checker;
    ASSERT_TRUE(checker.load(kSettingsView));
    Settings& settings = Settings::shared();

    // The second name does double duty: it is the property read from the Settings object and also
    // the key under which the value is looked up in the defaults.
    const char* switches[][2] = {
        {"autoPurgeSwitch", "autoPurgeEnabled"},
        {"alertsEnabledSwitch", "alertsEnabled"},
        {"autoMemoryPressureReliefSwitch", "autoMemoryPressureRelief"},
        {"diskSpaceAlertEnabledSwitch", "diskSpaceAlertEnabled"},
        {"battery80LimitAlertEnabledSwitch", "battery80LimitAlertEnabled"},
        {"lowBatteryAlertEnabledSwitch", "lowBatteryAlertEnabled"},
        {"autoThrottleBackgroundAppsSwitch", "autoThrottleBackgroundApps"},
        {"quietModeEnabledSwitch", "quietModeEnabled"},
        {"pauseAlertsSwitch", "pauseAlerts"},
        {"clipboardHistoryEnabledSwitch", "clipboardHistoryEnabled"},
        {"launchAtLoginSwitch", "launchAtLoginEnabled"},
        {"autoUpdateCheckEnabledSwitch", "autoUpdateCheckEnabled"},
    };
    for (const auto& [name, property] : switches) {
        QQuickItem* toggle = item(checker, name);
        ASSERT_NE(toggle, nullptr);
        // Two rounds test both directions whatever the starting value is, and leave the setting as
        // it was: a switch that starts off goes on, then off again.
        for (int round = 0; round < 2; ++round) {
            const bool before = settings.property(property).toBool();
            EXPECT_EQ(toggle->property("checked").toBool(), before) << name;
            // The signal is invoked by name with the wanted state, standing in for a click. The
            // checks after it follow the value from the settings object to the defaults and back
            // to the switch.
            QMetaObject::invokeMethod(toggle, "toggled", Q_ARG(bool, !before));
            EXPECT_EQ(settings.property(property).toBool(), !before) << name;
            EXPECT_EQ(settings.defaults().object(QLatin1String(property)), QVariant(!before)) << name;
            EXPECT_EQ(toggle->property("checked").toBool(), !before) << name;
        }
        // Put the alerts back on so the rows below stay shown.
        settings.setAlertsEnabled(true);
    }
    // The launch-at-login switch went through the login item service each time.
    ASSERT_EQ(m_loginCalls.size(), 2);
    // The starting value of this setting is not fixed in SetUp, so the two calls are only required
    // to differ, one on and one off.
    EXPECT_NE(m_loginCalls[0], m_loginCalls[1]);

    // Each position lies between two steps and has to store the nearer one: 17.4 gives 17 and 24.6
    // gives 25 in whole steps, while 37 gives 35 and 28 gives 30 in steps of five.
    const struct
    {
        const char* slider;
        const char* property;
        double position;
        double stored;
    } sliders[] = {
        {"autoPurgeThresholdSlider", "autoPurgeThresholdPercent", 17.4, 17},
        {"highRAMThresholdSlider", "highRAMAlertThresholdPercent", 37, 35},
        {"diskSpaceThresholdSlider", "diskSpaceAlertThresholdPercent", 24.6, 25},
        {"lowBatteryThresholdSlider", "lowBatteryAlertThresholdPercent", 28, 30},
    };
    for (const auto& s : sliders) {
        QQuickItem* slider = item(checker, s.slider);
        ASSERT_NE(slider, nullptr);
        // The value has to be in place before moved is invoked, because that signal carries no
        // position of its own.
        slider->setProperty("value", s.position);
        QMetaObject::invokeMethod(slider, "moved");
        EXPECT_DOUBLE_EQ(settings.property(s.property).toDouble(), s.stored) << s.slider;
        EXPECT_DOUBLE_EQ(settings.defaults().object(QLatin1String(s.property)).toDouble(), s.stored)
            << s.slider;
        // The handle itself must end on the stored step, not where it was dropped: 37 becomes 35
        // on the slider too.
        EXPECT_DOUBLE_EQ(slider->property("value").toDouble(), s.stored) << s.slider;
    }
    expectNoWarnings(checker);
}

TEST_F(SettingsViewScreenTest, MenuBarStatisticsSwitchStartsAndStopsTheTrayText)
{
    ZelvixApp app; // installs the store's side effect for the status text
    test::QmlLoadChecker checker;
    ASSERT_TRUE(checker.load(kSettingsView));
    QQuickItem* toggle = item(checker, "menuBarStatsEnabledSwitch");
    ASSERT_NE(toggle, nullptr);
    // Switching off first makes the toggle below a real change, whatever an earlier test left in
    // the shared store.
    Settings::shared().setMenuBarStatsEnabled(false);

    // The store runs its side effect on the main thread right after the write.
    QMetaObject::invokeMethod(toggle, "toggled", Q_ARG(bool, true));
    EXPECT_TRUE(Settings::shared().menuBarStatsEnabled());
    // The setting changes at once but the tray text follows later through the event loop, so the
    // test waits for the text before it looks at the monitor.
    ASSERT_TRUE(test::waitUntil([&] { return app.statusItemContent().text.has_value(); }));
    EXPECT_TRUE(MenuBarStatsMonitor::shared().isRunning());

    QMetaObject::invokeMethod(toggle, "toggled", Q_ARG(bool, false));
    ASSERT_TRUE(test::waitUntil([&] { return !app.statusItemContent().text.has_value(); }));
    EXPECT_FALSE(MenuBarStatsMonitor::shared().isRunning());
    expectNoWarnings(checker);
}

TEST_F(SettingsViewScreenTest, PickingALanguageRedrawsEveryTextAtOnce)
{
    test::QmlLoadChecker checker;
    ASSERT_TRUE(checker.load(kSettingsView));
    QObject* picker = checker.find(QStringLiteral("languagePicker"));
    ASSERT_NE(picker, nullptr);
    QObject* explanation = checker.find(QStringLiteral("guardianExplanation"));
    // Kept for comparison after the switch to Polish, since a text that failed to redraw would
    // still equal it.
    const QString englishExplanation = text(explanation);

    QMetaObject::invokeMethod(picker, "activated", Q_ARG(int, 1));
    EXPECT_EQ(Settings::shared().language(), AppLanguage::polish);
    EXPECT_EQ(text(checker.find(QStringLiteral("settingsTitle"))), QStringLiteral("Ustawienia"));
    EXPECT_EQ(text(checker.find(QStringLiteral("backLabel"))), QString::fromUtf8("Wróć"));
    EXPECT_EQ(picker->property("displayText").toString(), QStringLiteral("Polski"));
    // The guardian's explanation follows the language like every other text.
    EXPECT_NE(text(explanation), englishExplanation);
    EXPECT_EQ(text(explanation), t("guardianExplainer"_key));
    EXPECT_EQ(checker.find(QStringLiteral("guardianTitle"))->property("title").toString(),
              QString::fromUtf8("🛡️ Smart Process Guardian"));

    // The indexes 0 to 6 cover the seven languages of the picker. The expected texts come from
    // t(), which follows the stored language, so each pass compares the screen with the language
    // just picked. The helper text stays the "needs helper" one because no marker exists in this
    // test.
    for (int index = 0; index < 7; ++index) {
        QMetaObject::invokeMethod(picker, "activated", Q_ARG(int, index));
        EXPECT_EQ(text(checker.find(QStringLiteral("settingsTitle"))), t("settingsTitle"_key));
        EXPECT_EQ(text(checker.find(QStringLiteral("updateStatusText"))), t("updatesCheckNow"_key));
        EXPECT_EQ(text(checker.find(QStringLiteral("lastCheckedText"))),
                  t("updatesNeverChecked"_key));
        EXPECT_EQ(text(checker.find(QStringLiteral("autoPurgeSubtitle"))),
                  t("autoPurgeNeedsHelper"_key));
        EXPECT_EQ(picker->property("currentIndex").toInt(), index);
    }
    expectNoWarnings(checker);
}

TEST_F(SettingsViewScreenTest, AutomationPanelFollowsTheDaemonsPropertyList)
{
    // The setting is on while the helper is absent, which lets the test tell a disabled switch
    // from one that is off.
    Settings::shared().setAutoPurgeEnabled(true);
    test::QmlLoadChecker checker;
    ASSERT_TRUE(checker.load(kSettingsView));
    // The string form of the signal is used because the root item is reached as a plain QML
    // object, with no C++ member to point to.
    QSignalSpy onboarding(checker.root(), SIGNAL(onboardingRequested()));

    // Without the property list: switch disabled but showing the stored value.
    QQuickItem* toggle = item(checker, "autoPurgeSwitch");
    EXPECT_FALSE(toggle->isEnabled());
    EXPECT_TRUE(toggle->property("checked").toBool());
    EXPECT_EQ(text(checker.find(QStringLiteral("autoPurgeSubtitle"))),
              QStringLiteral("Requires installing the daemon"));
    EXPECT_FALSE(item(checker, "autoPurgeThreshold")->isVisible());
    EXPECT_FALSE(item(checker, "revokeButton")->isVisible());
    QQuickItem* grant = item(checker, "grantButton");
    ASSERT_TRUE(grant->isVisible());
    QMetaObject::invokeMethod(grant, "clicked");
    EXPECT_EQ(onboarding.size(), 1);

    // Installed, with a stored threshold of 12.7.
    installHelper();
    // This write does two jobs: it makes the screen ask again whether the helper is installed, and
    // it stores a fraction that the label has to truncate to 12. It must therefore come after the
    // marker is created.
    Settings::shared().setAutoPurgeThresholdPercent(12.7);
    EXPECT_TRUE(toggle->isEnabled());
    EXPECT_EQ(text(checker.find(QStringLiteral("autoPurgeSubtitle"))),
              QStringLiteral("No repeated password prompts"));
    EXPECT_FALSE(grant->isVisible());
    QQuickItem* threshold = item(checker, "autoPurgeThreshold");
    EXPECT_TRUE(threshold->isVisible());
    EXPECT_EQ(threshold->property("label").toString(), QStringLiteral("Threshold: 12% free memory"));

    // Revoking through a daemon that removes itself.
    QMetaObject::invokeMethod(item(checker, "revokeButton"), "clicked");
    // The outcome of the revoke arrives asynchronously, so the test waits for a report. By then
    // the scripted uninstall has deleted the marker, and the checks below can expect the screen to
    // be back in its state without a helper.
    ASSERT_TRUE(test::waitUntil([&] { return !m_results->reports.isEmpty(); }));
    EXPECT_EQ(m_results->reports.first(),
              (test::RecordingActionResults::Report{QStringLiteral("Persistent access revoked."), false}));
    // Revoking must also turn the automatic cleanup off, although the test stored it as on at the
    // start.
    EXPECT_FALSE(Settings::shared().autoPurgeEnabled());
    EXPECT_TRUE(grant->isVisible());
    EXPECT_FALSE(item(checker, "revokeButton")->isVisible());
    expectNoWarnings(checker);
}

TEST_F(SettingsViewScreenTest, ThePackagesDaemonIsShownAsThePackageManagersWithNothingToRevoke)
{
    installHelper();
    // The flag is a plain atomic that notifies nobody, so it is set before the screen loads and
    // asks for it.
    m_helper->managedByPackage = true;
    test::QmlLoadChecker checker;
    ASSERT_TRUE(checker.load(kSettingsView));
    QQuickItem* notice = item(checker, "helperManagedByPackage");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(text(notice), t("helperManagedByPackage"_key));
    EXPECT_FALSE(item(checker, "revokeButton")->isVisible());
    EXPECT_FALSE(item(checker, "grantButton")->isVisible());
    // Installed all the same: the cleanup it serves can be switched on.
    EXPECT_TRUE(item(checker, "autoPurgeSwitch")->isEnabled());
    EXPECT_TRUE(item(checker, "autoPurgeThreshold")->isVisible());
    EXPECT_EQ(m_helper->uninstallCalls, 0);
    expectNoWarnings(checker);
}

TEST_F(SettingsViewScreenTest, AlertSwitchesHideTheirRowsAndKeepTheStoredValues)
{
    // 150 lies far above the slider's upper end of 60. The label has to show the stored 150 while
    // the handle rests at position 1.0, and merely showing the screen must not write a clamped
    // value back.
    Settings::shared().setHighRAMAlertThresholdPercent(150);
    Settings::shared().setPauseAlerts(true);
    test::QmlLoadChecker checker;
    ASSERT_TRUE(checker.load(kSettingsView));
    QQuickItem* ramThreshold = item(checker, "highRAMThreshold");
    EXPECT_EQ(ramThreshold->property("label").toString(),
              QStringLiteral("Alert when a single process uses: 150%"));
    EXPECT_DOUBLE_EQ(item(checker, "highRAMThresholdSlider")->property("position").toDouble(), 1.0);

    Settings::shared().setDiskSpaceAlertEnabled(false);
    EXPECT_FALSE(item(checker, "diskSpaceThreshold")->isVisible());
    // Hiding one alert's threshold must not take the neighbouring battery row with it.
    EXPECT_TRUE(item(checker, "lowBatteryAlertEnabled")->isVisible());

    Settings::shared().setAlertsEnabled(false);
    EXPECT_FALSE(item(checker, "alertDetails")->isVisible());
    EXPECT_FALSE(item(checker, "pauseAlertsSwitch")->isVisible());
    // The switch is hidden now, yet its stored value has to survive, so that turning the alerts
    // back on finds the earlier choices.
    EXPECT_TRUE(Settings::shared().pauseAlerts());
    EXPECT_DOUBLE_EQ(Settings::shared().highRAMAlertThresholdPercent(), 150);
    expectNoWarnings(checker);
}

TEST_F(SettingsViewScreenTest, PatternFieldAddsOnReturnAndRemovesWithTheCross)
{
    test::QmlLoadChecker checker;
    ASSERT_TRUE(checker.load(kSettingsView));
    auto* input = item(checker, "patternInput");
    ASSERT_NE(input, nullptr);
    EXPECT_TRUE(item(checker, "noUserPatterns")->isVisible());

    // Key events go to the item that has focus in the window, so the field takes focus before the
    // first key. The characters are sent one by one as Latin-1, which suits the ASCII names used
    // here, and the short settle lets the screen process the result.
    const auto typeAndReturn = [&](const QString& typed) {
        input->forceActiveFocus();
        for (const QChar c : typed)
            QTest::keyClick(checker.window(), c.toLatin1());
        QTest::keyClick(checker.window(), Qt::Key_Return);
        checker.settle(20);
    };
    // This entry is consumed, as the emptied field shows, but adds nothing to the stored list. The
    // next one, "MyApp", is stored in lower case as "myapp".
    typeAndReturn(QStringLiteral("  Docker "));
    EXPECT_TRUE(Settings::shared().protectedProcessNames().isEmpty());
    EXPECT_EQ(text(input), QString());

    typeAndReturn(QStringLiteral("MyApp"));
    EXPECT_EQ(Settings::shared().protectedProcessNames(), QStringList{QStringLiteral("myapp")});
    EXPECT_EQ(text(input), QString());
    EXPECT_FALSE(item(checker, "noUserPatterns")->isVisible());

    // Blanks alone are not an entry: Return leaves them in the field, the add button stays
    // disabled and the list keeps its single name.
    typeAndReturn(QStringLiteral("   "));
    EXPECT_EQ(text(input), QStringLiteral("   "));
    EXPECT_FALSE(item(checker, "patternAddButton")->isEnabled());
    EXPECT_EQ(Settings::shared().protectedProcessNames(), QStringList{QStringLiteral("myapp")});

    // The button's name ends in the stored, lower-case form of the pattern, not in what was typed.
    QQuickItem* remove = item(checker, "removePattern_myapp");
    ASSERT_NE(remove, nullptr);
    QMetaObject::invokeMethod(remove, "clicked");
    // The row goes away together with its button, so the pointer is not used again after this.
    checker.settle(20);
    EXPECT_TRUE(Settings::shared().protectedProcessNames().isEmpty());
    EXPECT_TRUE(item(checker, "noUserPatterns")->isVisible());
    expectNoWarnings(checker);
}

TEST_F(SettingsViewScreenTest, ClipboardUpdatesAndBackButtons)
{
    test::QmlLoadChecker checker;
    ASSERT_TRUE(checker.load(kSettingsView));
    QQuickItem* open = item(checker, "openClipboardPanelButton");
    EXPECT_FALSE(open->isVisible());
    Settings::shared().setClipboardHistoryEnabled(true);
    EXPECT_TRUE(open->isVisible());
    QMetaObject::invokeMethod(open, "clicked");
    EXPECT_EQ(m_clipboardPanelShown, 1);
    Settings::shared().setClipboardHistoryEnabled(false);
    EXPECT_FALSE(open->isVisible());

    EXPECT_EQ(text(checker.find(QStringLiteral("updateStatusText"))), QStringLiteral("Check now"));
    EXPECT_EQ(text(checker.find(QStringLiteral("lastCheckedText"))), QStringLiteral("Never checked"));
    EXPECT_TRUE(
        text(checker.find(QStringLiteral("currentVersion"))).startsWith(QStringLiteral("Current version: ")));
    QMetaObject::invokeMethod(checker.find(QStringLiteral("checkForUpdatesButton")), "clicked");
    EXPECT_EQ(text(checker.find(QStringLiteral("updateStatusText"))),
              QStringLiteral("Couldn't check for updates"));
    // The window's dashboard state reaches the updates panel too, where its failures report.
    DashboardStateStandIn dashboard;
    // setProperty returns true only for a property the object declares, so the assertion also
    // proves that the root item has a viewModel property.
    ASSERT_TRUE(checker.root()->setProperty("viewModel", QVariant::fromValue<QObject*>(&dashboard)));
    auto* updates = item(checker, "updatesPanel")->property("updates").value<QObject*>();
    ASSERT_TRUE(updates);
    // The panel's updates object is expected to hold the actions object of the dashboard state,
    // not the state itself.
    EXPECT_EQ(updates->property("dashboard").value<QObject*>(), dashboard.actions());

    QSignalSpy close(checker.root(), SIGNAL(closeRequested()));
    QQuickItem* back = item(checker, "backButton");
    // Unlike the invoked signals above, this is a real click at the button's centre. The point is
    // mapped to scene coordinates because the event is sent to the window, so the button must
    // actually be reachable there.
    QTest::mouseClick(checker.window(), Qt::LeftButton, {},
                      back->mapToScene(QPointF(back->width() / 2, back->height() / 2)).toPoint());
    EXPECT_EQ(close.size(), 1);
    expectNoWarnings(checker);
}
