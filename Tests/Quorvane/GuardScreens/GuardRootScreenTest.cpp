/*
 * Checks the frame around the Guard sub-tabs: the pills and the gear, the alerts banner, the
 * module message and the path picker. State goes in through the fixture's controller and picker,
 * and the tests let the screen settle before looking for the result by object name. Sub-tab,
 * alerts and message live in the controller and outlast the screen, while filters and grouping
 * belong to the screen and go with it. Switching the root's showsRoot property off and on takes
 * the screen away and makes it anew.
 */
#include "GuardScreenFixture.h"
#include "GuardScreenSamples.h"
#include "guard/GuardSeverityFilter.h"

#include <QPointer>

namespace zelvix::test {
namespace {

using GuardRootScreenTest = GuardScreenFixture;

TEST_F(GuardRootScreenTest, PillsSelectTheirSubTabAndTheGearHighlightsNoPill)
{
    for (const char* tab : {"dashboard", "scanner", "findings", "privacyNetwork", "quarantine"})
        ASSERT_NE(item(QStringLiteral("guardPill_") + tab), nullptr) << tab;
    EXPECT_EQ(item("guardPill_settings"), nullptr) << "the settings are the gear, never a pill";
    EXPECT_NE(item("guardDashboard"), nullptr);

    click(item("guardPill_scanner"));
    EXPECT_EQ(controller.selectedSubTab(), GuardSubTab::SCANNER);
    // The click has already changed the controller's sub-tab; the page itself is looked for only
    // after the controller has published and the screen has settled.
    controller.publish();
    settle();
    EXPECT_NE(item("guardScanner"), nullptr);

    click(item("guardGear"));
    EXPECT_EQ(controller.selectedSubTab(), GuardSubTab::SETTINGS);
    controller.publish();
    settle();
    EXPECT_NE(item("guardSettings"), nullptr);
    EXPECT_TRUE(item("guardGear")->property("selected").toBool());

    // The controller switching by itself is followed without a click.
    controller.setSelectedSubTab(GuardSubTab::FINDINGS);
    controller.publish();
    settle();
    EXPECT_NE(item("guardFindings"), nullptr);
    EXPECT_TRUE(checker.warnings().isEmpty()) << warnings();
}

TEST_F(GuardRootScreenTest, BadgesCountThreatsAndTheVault)
{
    GuardShieldStatus shields;
    // A large count is shown in full: 250 appears as "250", not shortened to a capped form.
    shields.activeThreatsCount = 250;
    controller.setShields(shields);
    // One default record is enough, since the badge only needs the vault not to be empty.
    controller.quarantinedItems = GuardVaultList(QList<QuarantineRecord>(1));
    controller.publish();
    settle();
    const auto badge = [&](const char* tab) {
        // The pills use the same object name for their badges, so the search has to start from the
        // pill in question rather than from the whole screen.
        return findItem(item(QStringLiteral("guardPill_") + tab), "pillBadge");
    };
    EXPECT_TRUE(shown(badge("findings")));
    EXPECT_EQ(findItem(item("guardPill_findings"), "pillBadgeText")->property("text").toString(), "250");
    EXPECT_TRUE(shown(badge("quarantine")));
    EXPECT_FALSE(shown(badge("scanner")));

    // The pills stay in their layout, so a new count must reach the pill already shown
    // rather than replace it.
    const QPointer<QQuickItem> findingsPill = item("guardPill_findings");
    shields.activeThreatsCount = 0;
    controller.setShields(shields);
    settle();
    EXPECT_FALSE(shown(badge("findings")));
    // A QPointer becomes null when its item is destroyed, so this notices a rebuilt pill even if
    // the new one landed at the same address. The next line then makes sure the name still leads
    // to that item.
    EXPECT_TRUE(findingsPill) << "the findings pill was freed and made again";
    EXPECT_EQ(item("guardPill_findings"), findingsPill.data());
    EXPECT_TRUE(checker.warnings().isEmpty()) << warnings();
}

TEST_F(GuardRootScreenTest, TheBannerShowsTheTwoNewestAlertsAndActsOnThem)
{
    const QList<RealTimeSecurityAlert> alerts{sampleAlert("a.pkg"),
                                              sampleAlert("b.sh", ThreatSeverity::critical),
                                              sampleAlert("c", ThreatSeverity::medium, false, false)};
    EXPECT_FALSE(shown(item("sentinelAlertsBanner")));
    controller.setAlerts(alerts);
    settle();
    ASSERT_TRUE(shown(item("sentinelAlertsBanner")));
    const QString first = QStringLiteral("sentinelAlert_") + idText(alerts[0].id);
    ASSERT_NE(item(first), nullptr);
    EXPECT_NE(item(QStringLiteral("sentinelAlert_") + idText(alerts[1].id)), nullptr);
    // The banner takes cards from the front of the list: the alerts at 0 and 1 are shown and the
    // one at 2 is left out.
    EXPECT_EQ(item(QStringLiteral("sentinelAlert_") + idText(alerts[2].id)), nullptr);

    // All four clicks can go to the same card because the test controller records the calls
    // without removing the alert. The dismiss button and the cross both send dismissAlert, hence
    // the same id twice at the end.
    click(findItem(item(first), "alertQuarantine"));
    click(findItem(item(first), "alertReveal"));
    click(findItem(item(first), "alertDismiss"));
    click(findItem(item(first), "alertCross"));
    EXPECT_EQ(controller.calls,
              QStringList({"quarantineAlert:" + idText(alerts[0].id), "revealPath:/home/user/Downloads/a.pkg",
                           "dismissAlert:" + idText(alerts[0].id), "dismissAlert:" + idText(alerts[0].id)}));

    // An alert without a file and without quarantine offers the cross and "Odrzuć" only.
    controller.setAlerts({alerts[2]});
    settle();
    // Left out before as third in the list, this alert gets a card now that it stands alone, so
    // its position was the reason and not its missing file.
    QQuickItem* bare = item(QStringLiteral("sentinelAlert_") + idText(alerts[2].id));
    ASSERT_NE(bare, nullptr);
    EXPECT_FALSE(shown(findItem(bare, "alertQuarantine")));
    EXPECT_FALSE(shown(findItem(bare, "alertReveal")));
    EXPECT_FALSE(shown(findItem(bare, "alertPath")));
    EXPECT_TRUE(shown(findItem(bare, "alertDismiss")));
    EXPECT_TRUE(checker.warnings().isEmpty()) << warnings();
}

TEST_F(GuardRootScreenTest, TheModuleMessageFollowsTheControllerAndOkClosesIt)
{
    EXPECT_FALSE(shown(item("guardMessage")));
    controller.showMessage(QStringLiteral("Pierwszy"));
    settle();
    ASSERT_TRUE(shown(item("guardMessage")));
    EXPECT_EQ(text("guardMessageText"), "Pierwszy");
    // A second message while the first is shown replaces its text.
    controller.showMessage(QStringLiteral("Drugi <b>x</b>"));
    settle();
    // The tags must arrive in the text item exactly as the controller was given them.
    EXPECT_EQ(text("guardMessageText"), "Drugi <b>x</b>");
    click(item("guardMessageOK"));
    // Closing goes back to the controller: OK clears its flag, so the message does not return at
    // the next update.
    EXPECT_FALSE(controller.showAlert());
    EXPECT_TRUE(checker.warnings().isEmpty()) << warnings();
}

TEST_F(GuardRootScreenTest, LeavingTheTabKeepsTheControllersStateAndDropsTheScreensOwn)
{
    controller.setSelectedSubTab(GuardSubTab::FINDINGS);
    controller.setSession(sampleSession({sampleFinding("a"), sampleFinding("b", ThreatSeverity::low)}));
    controller.setAlerts({sampleAlert("x.pkg")});
    settle();
    // Change two things that the findings page keeps for itself, the severity filter and the
    // grouping, so that their return to the defaults can be seen later.
    click(item("chip_high"));
    click(item("groupToggle"));
    settle();
    EXPECT_EQ(item("guardFindings")->property("selectedSeverityFilter").toInt(), int(GuardSeverityFilter::HIGH));

    // Taking the root away destroys the page with its properties. Nothing is set on the controller
    // before the root returns, so what shows again afterwards must come from the state it kept.
    checker.root()->setProperty("showsRoot", false);
    settle();
    EXPECT_EQ(item("guardRoot"), nullptr);
    checker.root()->setProperty("showsRoot", true);
    settle();
    ASSERT_NE(item("guardFindings"), nullptr) << "the sub-tab lives in the controller";
    EXPECT_TRUE(shown(item("sentinelAlertsBanner")));
    EXPECT_EQ(item("guardFindings")->property("selectedSeverityFilter").toInt(), int(GuardSeverityFilter::ALL));
    EXPECT_FALSE(item("guardFindings")->property("groupByCategory").toBool());
    EXPECT_TRUE(checker.warnings().isEmpty()) << warnings();
}

TEST_F(GuardRootScreenTest, TheOpenPanelAnswersWithTheMarkedItemsInOrderAndNothingOnCancel)
{
    // Real entries in the test's home folder, which the picker lists. Folders come first and then
    // files, so the order is Projects, Zeta, a.sh, whatever order they were made in.
    QDir(home.path()).mkdir(QStringLiteral("Projects"));
    QFile file(home.filePath(QStringLiteral("a.sh")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QDir(home.path()).mkdir(QStringLiteral("Zeta"));

    QFuture<QList<QUrl>> chosen =
        picker.pickFilesAndFolders(QStringLiteral("Skanuj"), QStringLiteral("Wybierz"));
    settle();
    ASSERT_TRUE(shown(item("guardPathPicker")));
    EXPECT_EQ(text("pickerMessage"), "Wybierz");
    // Nothing is marked yet, and an empty answer is what cancelling gives, so confirming has to
    // wait for a mark.
    EXPECT_FALSE(item("pickerConfirm")->isEnabled());
    // Marked file first, then a folder: the answer keeps the list's order, folders first.
    click(item("pickerEntry_a.sh"));
    click(item("pickerEntry_Zeta"));
    click(item("pickerEntry_Projects"));
    // The second click takes the mark off again. Of the four clicks, a.sh and Zeta stay marked,
    // and the answer lists Zeta first although a.sh was clicked first.
    click(item("pickerEntry_Projects"));
    click(item("pickerConfirm"));
    // This must be an ASSERT: result() on an unfinished future waits for it, and the test would
    // hang instead of failing.
    ASSERT_TRUE(chosen.isFinished());
    EXPECT_EQ(chosen.result(), QList<QUrl>({QUrl::fromLocalFile(home.filePath("Zeta")),
                                            QUrl::fromLocalFile(home.filePath("a.sh"))}));
    settle();
    EXPECT_FALSE(shown(item("guardPathPicker")));

    chosen = picker.pickFilesAndFolders(QStringLiteral("Skanuj"), QStringLiteral("Wybierz"));
    settle();
    click(item("pickerEntry_a.sh"));
    click(item("pickerCancel"));
    ASSERT_TRUE(chosen.isFinished());
    // The entry marked before cancelling must not leak into the answer.
    EXPECT_TRUE(chosen.result().isEmpty());

    // Opening a folder lists it; marks do not cross folders.
    chosen = picker.pickFilesAndFolders(QStringLiteral("Skanuj"), QStringLiteral("Wybierz"));
    settle();
    // Clicking the entry itself would only mark it; the pickerOpen item inside it is what enters
    // the folder.
    click(findItem(item("pickerEntry_Projects"), "pickerOpen"));
    settle();
    EXPECT_EQ(picker.folder(), home.filePath("Projects"));
    EXPECT_TRUE(picker.entries().isEmpty());
    click(item("pickerUp"));
    EXPECT_EQ(picker.folder(), QDir(home.path()).absolutePath());
    // The screen going away while it asks counts as cancelled.
    checker.root()->setProperty("showsRoot", false);
    settle();
    // The request has to finish even though no button was pressed, or its caller would wait for an
    // answer that can no longer come.
    ASSERT_TRUE(chosen.isFinished());
    EXPECT_TRUE(chosen.result().isEmpty());
    EXPECT_TRUE(checker.warnings().isEmpty()) << warnings();
}

// The quarantine pill and the gear show the vault and the settings, and the settings lead
// back to the vault.
TEST_F(GuardRootScreenTest, TheVaultAndTheSettingsHaveTheirScreens)
{
    click(item("guardPill_quarantine"));
    controller.publish();
    settle();
    // This test puts nothing in the vault, so the title counts 0.
    EXPECT_EQ(findItem(item("guardQuarantine"), "vaultTitle")->property("text").toString(),
              "Quarantine Vault (0)");

    click(item("guardGear"));
    controller.publish();
    settle();
    ASSERT_NE(findItem(item("guardSettings"), "settingsScroll"), nullptr);
    // The settings page's own way to the vault changes the controller's sub-tab just as the pill
    // does.
    click(item("manageQuarantine"));
    EXPECT_EQ(controller.selectedSubTab(), GuardSubTab::QUARANTINE);
    EXPECT_TRUE(checker.warnings().isEmpty()) << warnings();
}

} // namespace
} // namespace zelvix::test
