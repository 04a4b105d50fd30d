/*
 * Runs the Guard dashboard and scanner screens against a test controller and reads back what their
 * items show. A test puts reports, shields, alerts, progress or a session into the controller,
 * lets the screen settle, then looks items up by object name to check their text and visibility.
 * Clicks travel the other way: they either change the controller's selected sub-tab or end up in
 * the ordered list that takeCalls() hands over. Expected words are English except where a test
 * switches the language, and the tests finish by requiring that the checker gathered no warnings.
 */
#include "guard-texts/GuardKindNames.h"
#include "GuardScreenFixture.h"
#include "GuardScreenSamples.h"
#include "InLanguage.h"
#include "preferences/Settings.h"

namespace zelvix::test {
namespace {

using GuardOverviewScannerScreenTest = GuardScreenFixture;

TEST_F(GuardOverviewScannerScreenTest, TheOverviewsButtonsAndSwitchesCallTheController)
{
    // The integrity card waits on a spinner until the report comes.
    EXPECT_TRUE(shown(item("integritySpinner")));
    SystemIntegrityReport report;
    report.overallScore = 80;
    // The report carries its grade as the Polish word, and the card translates it when showing it:
    // the same report reads "80/100 • Good" here and "80/100 • Dobra" once the language is Polish.
    report.securityGrade = QStringLiteral("Dobra");
    controller.dashboard()->setSystemIntegrityReport(report);
    GuardShieldStatus shields = initialGuardShieldStatus();
    shields.activeThreatsCount = 2;
    controller.setShields(shields);
    controller.setSession(sampleSession({sampleFinding("a"), sampleFinding("b", ThreatSeverity::info)}));
    settle();
    EXPECT_FALSE(shown(item("integritySpinner")));
    EXPECT_EQ(text("integrityScoreText"), "80/100 • Good");
    // The badge's object name ends in the severity's displayed word, so a lookup depends on the
    // language: this badge is found as countBadge_Wysokie in Polish.
    EXPECT_TRUE(shown(item("countBadge_High")));
    {
        // The session does not change: the grade and the severities' badges follow the language.
        const InLanguage polish(AppLanguage::polish);
        settle();
        EXPECT_EQ(text("integrityScoreText"), "80/100 • Dobra");
        EXPECT_TRUE(shown(item("countBadge_Wysokie")));
    }
    // The Polish scope has ended and the next title is expected in English, so the screen must
    // catch up with the language again before it is read.
    settle();
    EXPECT_TRUE(shown(item("categoryRow")));
    EXPECT_EQ(text("heroTitle"), "Attention Required");

    click(item("heroFindingsButton"));
    EXPECT_EQ(controller.selectedSubTab(), GuardSubTab::FINDINGS);
    // The hero button has just led to the findings, so the dashboard has to be opened again before
    // another of its items can be clicked.
    open(GuardSubTab::DASHBOARD);
    click(item("categoryRowFindings"));
    EXPECT_EQ(controller.selectedSubTab(), GuardSubTab::FINDINGS);
    open(GuardSubTab::DASHBOARD);

    click(item("quickScanTileButton"));
    click(item("deepScanTileButton"));
    click(item("customScanTileButton"));
    // Three of these switches (persistence, privacy, network) have a controller call of their own;
    // the other four go through toggleShield with the flag's name, so a renamed flag changes both
    // the switch's object name and the recorded call.
    for (const char* flag : {"isPersistenceSentinelActive", "isDownloadsWatcherActive",
                             "isPrivacySentinelActive", "isNetworkMonitorActive",
                             "isRansomwareSentinelActive", "isUSBSentryActive", "isQuarantineAuditorActive"})
        click(item(QStringLiteral("shieldSwitch_") + flag));
    // The whole list is compared in click order: three tiles, then seven switches, ten calls. The
    // earlier clicks that only changed the sub-tab leave no entry in it.
    EXPECT_EQ(
        takeCalls(),
        QStringList({"startQuickScan", "startDeepScan", "promptCustomScanFolder", "togglePersistenceSentinel",
                     "toggleShield:isDownloadsWatcherActive", "togglePrivacySentinel", "toggleNetworkMonitor",
                     "toggleShield:isRansomwareSentinelActive", "toggleShield:isUSBSentryActive",
                     "toggleShield:isQuarantineAuditorActive"}));
    EXPECT_TRUE(shown(item("clamAVRow")));
    EXPECT_TRUE(checker.warnings().isEmpty()) << warnings();
}

// A fresh overview has examined nothing: no "protected" verdict until a scan completes.
TEST_F(GuardOverviewScannerScreenTest, TheOverviewGivesNoVerdictBeforeAnyScan)
{
    settle();
    EXPECT_EQ(text("heroTitle"), "No scan yet");
    EXPECT_FALSE(shown(item("heroFindingsButton")));
    GuardShieldStatus shields = initialGuardShieldStatus();
    // The date alone moves the title from "No scan yet" to "System Protected": no session is set
    // here. The exact moment does not matter, as no check reads it.
    shields.lastFullScanDate = QDateTime::fromSecsSinceEpoch(1'767'000'000, Qt::UTC);
    controller.setShields(shields);
    settle();
    EXPECT_EQ(text("heroTitle"), "System Protected");
    EXPECT_TRUE(checker.warnings().isEmpty()) << warnings();
}

TEST_F(GuardOverviewScannerScreenTest, AShieldFlagThatChangesUpdatesItsOwnRowInPlace)
{
    GuardShieldStatus shields = initialGuardShieldStatus();
    shields.isUSBSentryActive = true;
    controller.setShields(shields);
    settle();
    // Keep both switches, the one about to change and a neighbour, so that the lookups after the
    // second update can be compared by address; a rebuilt row would be a different item.
    QQuickItem* usb = item("shieldSwitch_isUSBSentryActive");
    QQuickItem* downloads = item("shieldSwitch_isDownloadsWatcherActive");
    ASSERT_TRUE(usb && downloads);
    EXPECT_TRUE(usb->property("checked").toBool());
    // Read from the screen rather than assumed, so the test does not depend on which value the
    // initial status gives this flag.
    const bool downloadsBefore = downloads->property("checked").toBool();

    shields.isUSBSentryActive = false;
    controller.setShields(shields);
    settle();
    // The same switches, not rebuilt rows: only the changed one shows the new flag.
    EXPECT_EQ(item("shieldSwitch_isUSBSentryActive"), usb);
    EXPECT_EQ(item("shieldSwitch_isDownloadsWatcherActive"), downloads);
    EXPECT_FALSE(usb->property("checked").toBool());
    EXPECT_EQ(downloads->property("checked").toBool(), downloadsBefore);
    EXPECT_TRUE(checker.warnings().isEmpty()) << warnings();
}

TEST_F(GuardOverviewScannerScreenTest, TheIntegrityCardShowsAProtectionThisSystemLacksAsNotAvailable)
{
    SystemIntegrityReport report;
    for (SystemSecurityFeatureStatus* feature :
         {&report.sipStatus, &report.gatekeeperStatus, &report.fileVaultStatus, &report.stealthModeStatus})
        feature->isAvailable = false;
    // The firewall is the one feature the loop leaves out. Its row has index 3, and its evidence
    // is shown in brackets after the state: "Active (ufw)".
    report.firewallStatus.isEnabled = true;
    report.firewallStatus.evidence = QStringLiteral("ufw");
    report.overallScore = 100;
    report.securityGrade = QStringLiteral("Dobra");
    controller.dashboard()->setSystemIntegrityReport(report);
    controller.setShields(initialGuardShieldStatus());
    settle();
    // The count at the end is the number of unavailable features, the four switched off in the
    // loop above. They are counted apart from the score, which stays as the report gives it.
    EXPECT_EQ(text("integrityScoreText"), "100/100 • Good • not available on this system: 4");
    EXPECT_EQ(text("integrityRowDetail_0"), "not available on this system");
    EXPECT_FALSE(shown(item("integrityRowPill_0")));
    EXPECT_EQ(text("integrityRowDetail_3"), "Active (ufw)");
    EXPECT_TRUE(shown(item("integrityRowPill_3")));

    // The same report, read again in the language the user switches to.
    const AppLanguage before = Settings::shared().language();
    Settings::shared().setLanguage(AppLanguage::polish);
    settle();
    EXPECT_EQ(text("integrityRowDetail_0"), "niedostępne w tym systemie");
    EXPECT_EQ(text("integrityScoreText"), "100/100 • Dobra • niedostępne w tym systemie: 4");
    // The settings object is shared, so the language would otherwise stay Polish for whatever runs
    // next. Only EXPECT checks stand between the switch and this line, so a failing one does not
    // skip the restore.
    Settings::shared().setLanguage(before);
    EXPECT_TRUE(checker.warnings().isEmpty()) << warnings();
}

TEST_F(GuardOverviewScannerScreenTest, TheOverviewsAlertsActAndDismissAllEmptiesTheList)
{
    EXPECT_FALSE(shown(item("dashboardAlerts")));
    QList<RealTimeSecurityAlert> alerts;
    // Four alerts, one more than the test expects cards for. The last argument is false only for i
    // = 1, which leaves the second alert without a quarantine button.
    for (int i = 0; i < 4; ++i)
        alerts.append(sampleAlert(QString::number(i), ThreatSeverity::critical, true, i != 1));
    controller.setAlerts(alerts);
    settle();
    ASSERT_TRUE(shown(item("dashboardAlerts")));
    EXPECT_EQ(text("dashboardAlertsHeader"), "Real-Time Alerts (4)");
    const QString first = QStringLiteral("dashboardAlert_") + idText(alerts[0].id);
    const QString second = QStringLiteral("dashboardAlert_") + idText(alerts[1].id);
    // The header counts all four alerts, but the fourth gets no card; the moreAlerts item clicked
    // at the end leads to the findings instead.
    EXPECT_EQ(item(QStringLiteral("dashboardAlert_") + idText(alerts[3].id)), nullptr);
    EXPECT_FALSE(shown(item(second, "dashboardAlertQuarantine")));
    click(item(first, "dashboardAlertQuarantine"));
    click(item(second, "dashboardAlertDismiss"));
    click(item("dismissAllAlerts"));
    QStringList expected{"quarantineAlert:" + idText(alerts[0].id), "dismissAlert:" + idText(alerts[1].id)};
    // Dismissing all sends one dismissAlert per alert in list order. The test controller only
    // records the calls, so the second alert is still listed and appears again: two single calls
    // plus four make six.
    for (const RealTimeSecurityAlert& alert : alerts)
        expected.append("dismissAlert:" + idText(alert.id));
    EXPECT_EQ(takeCalls(), expected);
    click(item("moreAlerts"));
    EXPECT_EQ(controller.selectedSubTab(), GuardSubTab::FINDINGS);
    EXPECT_TRUE(checker.warnings().isEmpty()) << warnings();
}

TEST_F(GuardOverviewScannerScreenTest, TheScannerScansCancelsAndWorksTheBaseline)
{
    open(GuardSubTab::SCANNER);
    ASSERT_NE(item("guardScanner"), nullptr);
    EXPECT_EQ(text("scanTitle"), "Scanner Ready");
    EXPECT_FALSE(shown(item("cancelScan")));
    click(item("scanQuick"));
    click(item("scanSystem"));
    click(item("scanFullDrive"));
    click(item("scanFolder"));
    EXPECT_EQ(takeCalls(), QStringList({"startQuickScan", "startDeepScan", "startFullDriveScan",
                                        "promptCustomScanFolder"}));

    // A scan running: only the cancel button, and the radar turns.
    controller.isScanning = true;
    // The percentage comes from the fraction passed last, 0.2 for "20%", and not from the counts,
    // since 3 of 40 would be 7.5%. The 3 feeds the counter text.
    controller.setProgress(
        ScanProgress(ScanPhase::enumeratingPersistence, QStringLiteral("agent.plist"), 3, 40, 0.2));
    settle();
    EXPECT_FALSE(shown(item("scanQuick")));
    EXPECT_EQ(text("radarPercent"), "20%");
    EXPECT_EQ(text("scanCounterText"), "Scanned: 3 item(s)");
    EXPECT_TRUE(shown(item("scanCurrentItem")));
    // The rotation is read twice with a longer settle between; a radar that stands still gives the
    // same angle and fails.
    const qreal turned = item("radarArc")->rotation();
    QmlLoadChecker::settle(300);
    EXPECT_NE(item("radarArc")->rotation(), turned) << "a scan started on this screen turns the radar too";
    click(item("cancelScan"));
    EXPECT_EQ(takeCalls(), QStringList({"cancelScan"}));

    controller.isScanning = false;
    controller.setProgress(ScanProgress::idle());
    controller.setSession(sampleSession({sampleFinding("a")}));
    settle();
    EXPECT_EQ(text("scanSummaryText"), "Examined 142 item(s) in 7.1s");
    // The screen has two places for the findings shortcut. Take the one that is shown, so the test
    // holds in either layout; the assertion below fails if neither is.
    QQuickItem* shortcut =
        shown(item("findingsShortcut")) ? item("findingsShortcut") : item("findingsShortcutBelow");
    ASSERT_TRUE(shown(shortcut));
    click(shortcut);
    EXPECT_EQ(controller.selectedSubTab(), GuardSubTab::FINDINGS);
    open(GuardSubTab::SCANNER);

    EXPECT_TRUE(shown(item("baselineMissing")));
    click(item("baselineCreate"));
    EXPECT_EQ(takeCalls(), QStringList({"createBaselineSnapshot"}));
    // Two empty items are enough, because only their number reaches the badge: "2 item(s)".
    SystemBaselineSnapshot baseline;
    baseline.items = {PersistenceScanItem(), PersistenceScanItem()};
    controller.activeBaseline = GuardBaselineItem(baseline);
    BaselineDiffReport diff;
    PersistenceScanItem added;
    added.id = QStringLiteral("/Library/LaunchAgents/new.plist");
    added.name = GuardSentence::plain(QStringLiteral("new"));
    diff.addedItems = {added};
    controller.baselineDiffReport = GuardDiffReportItem(diff);
    // The baseline and the comparison are plain members, so assigning them tells the screen
    // nothing; publish() does.
    controller.publish();
    settle();
    EXPECT_EQ(text("baselineBadgeText"), "2 item(s)");
    {
        // The card is made again when the comparison comes, in the language then set.
        const InLanguage polish(AppLanguage::polish);
        controller.publish();
        settle();
        EXPECT_EQ(text("baselineSummary"), "+1 dodanych");
    }
    // The card was last made in Polish. Publishing again makes it in the restored language before
    // its buttons are used.
    controller.publish();
    settle();
    click(item("baselineCompare"));
    click(item("baselineUpdate"));
    click(item("baselineClear"));
    EXPECT_EQ(takeCalls(),
              QStringList({"compareAgainstBaseline", "createBaselineSnapshot", "clearBaselineSnapshot"}));
    EXPECT_FALSE(shown(item("baselineDetails")));
    click(item("baselineDetailsToggle"));
    settle();
    EXPECT_TRUE(shown(item("baselineDetails")));
    // The rows name the item's kind in the language they are read in, with nothing published.
    const auto kindShown = [&] {
        // The name is looked up at the moment of the call, so the same check expects the English
        // word now and the Polish one inside the scope below.
        return shownTexts(item("baselineDetails")).contains('(' + GuardKindNames::of(added.category) + ')');
    };
    EXPECT_TRUE(kindShown());
    const QString englishKind = GuardKindNames::of(added.category);
    {
        const InLanguage polish(AppLanguage::polish);
        settle();
        // Guards the next check: if both languages used the same word, finding it would not prove
        // that the rows had changed.
        EXPECT_NE(GuardKindNames::of(added.category), englishKind);
        EXPECT_TRUE(kindShown());
    }

    // While one works, every baseline button is off and the spinner shows.
    controller.isProcessingBaseline = true;
    controller.publish();
    settle();
    EXPECT_TRUE(shown(item("baselineSpinner")));
    // The list was emptied by the last takeCalls(), so an entry now could only mean that the
    // disabled button still acted.
    click(item("baselineCompare"));
    EXPECT_TRUE(takeCalls().isEmpty());
    EXPECT_TRUE(checker.warnings().isEmpty()) << warnings();
}

} // namespace
} // namespace zelvix::test
