// The privacy hub offscreen over a small fake controller: what it asks of the controller, how
// its tabs, menu, overview and sections answer clicks, and what the privacy sections show.

#include "BlockedHostsState.h"
#include "GuardJson.h"
#include "InLanguage.h"
#include "PrivacyHubRecordBuilders.h"
#include "PrivacyHubScreenFixture.h"
#include "guard/PrivacySection.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace zelvix;
using namespace zelvix::test;

namespace {

// The calls in the order the screen makes them. Tests compare this list with the controller's
// whole record, so an extra, missing or reordered call fails them.
const QStringList kBothRefreshes{QStringLiteral("refreshPrivacyAndNetwork()"),
                                 QStringLiteral("refreshGuardUltraModules()")};

} // namespace

// Loads the screen over an untouched controller, so the state checked here is the default one:
// privacy group, hardware section, no events and no device in use.
TEST_F(PrivacyHubScreenTest, FirstDisplayShowsTheHardwareSectionAndAsksOnceForEachRefresh)
{
    QmlLoadChecker checker;
    ASSERT_TRUE(load(checker));
    // Compared before the first click, so the two calls come from the display itself. Equality of
    // the whole list is what proves that neither refresh ran twice.
    EXPECT_EQ(controller.calls, kBothRefreshes);
    EXPECT_TRUE(selected(find(checker, "groupTab_privacy")));
    EXPECT_FALSE(selected(find(checker, "groupTab_network")));
    EXPECT_TRUE(selected(find(checker, "subSection_hardware")));
    for (const char* other :
         {"subSection_permissions", "subSection_usbMountSentry", "subSection_browserExtensions"})
        EXPECT_FALSE(selected(find(checker, other))) << other;
    // With no events and both device flags off, the quiet card stands beside the idle tiles; the
    // access log test checks that it goes away once there is something to show.
    EXPECT_TRUE(shown(find(checker, "microphoneTile")));
    EXPECT_TRUE(shown(find(checker, "quietCard")));
    EXPECT_EQ(text(findItem(find(checker, "cameraTile"), "tileState")),
              QString::fromUtf8("Idle"));
    // "&" is plain text in the tab and the menu, never a shortcut mark.
    EXPECT_EQ(find(checker, "groupTab_network")->property("title").toString(),
              QString::fromUtf8("Network & Ports"));
    // The menu items are looked up after this click, and the search takes in the popup because the
    // fixture starts from the window's content item.
    clickAndSettle(find(checker, "quickMenuButton"));
    EXPECT_EQ(text(findItem(find(checker, "menuItem_network"), "menuItemTitle")),
              QString::fromUtf8("Network & Ports"));
    EXPECT_EQ(text(find(checker, "menuPartTitle_system")), QString::fromUtf8("System & Kernel"));
    expectNoWarnings(checker);
}

// Walks through the ways of changing section in one session. Each step starts from the section the
// step before left selected, so the order of the clicks is part of the test.
TEST_F(PrivacyHubScreenTest, TabsMenuOverviewAndTilesNavigateAndAskTheControllerForNothing)
{
    QmlLoadChecker checker;
    ASSERT_TRUE(load(checker));
    // Loading has already recorded the two refreshes; without this the check for an empty list
    // further down would fail.
    controller.calls.clear();

    clickAndSettle(find(checker, "groupTab_network"));
    // The property is an enum passed as an int; turning it into its case name makes a failure
    // print a readable section rather than a number.
    EXPECT_EQ(PrivacySections::caseName(PrivacySection(hub(checker)->property("selectedSection").toInt())),
              QStringLiteral("network"));
    // The count is 0 because the fixture's host blocker reads an empty temporary directory.
    EXPECT_EQ(text(find(checker, "networkTitle")),
              QString::fromUtf8("Network Connections & IP Blocking (0)"));
    clickAndSettle(find(checker, "groupTab_system"));
    {
        // The screen is already loaded, so this also shows that its text follows a change of
        // language without a reload. The block bounds the Polish setting: the English help text
        // expected further down needs the language to be back by then.
        const InLanguage polish(AppLanguage::polish);
        EXPECT_EQ(text(findItem(find(checker, "ransomwareHeader"), "sectionTitle")),
                  QStringLiteral("Strażnik Przed Ransomware (Early Sentinel)"));
    }
    // A click on the group tab alone picks a section in the group, here the ransomware one.
    EXPECT_TRUE(selected(find(checker, "subSection_ransomwareEarlyWarning")));

    // The menu goes straight to a section inside a group, and the chip and the group tab both have
    // to follow it.
    openSection(checker, "processTree");
    EXPECT_TRUE(selected(find(checker, "subSection_processTree")));
    EXPECT_TRUE(selected(find(checker, "groupTab_system")));

    // The overview replaces the section view: the chip bar is hidden and no group tab stays
    // selected, although the hub still remembers the section to go back to.
    clickAndSettle(find(checker, "moduleHubToggle"));
    EXPECT_TRUE(shown(find(checker, "modulesOverview")));
    EXPECT_FALSE(shown(find(checker, "subSectionBar")));
    for (const char* tab : {"groupTab_privacy", "groupTab_network", "groupTab_system"})
        EXPECT_FALSE(selected(find(checker, tab))) << tab;
    EXPECT_EQ(find(checker, "moduleHubToggle")->property("helpText").toString(),
              QString::fromUtf8("Back to the selected module"));
    {
        const InLanguage polish(AppLanguage::polish);
        EXPECT_EQ(text(find(checker, "overviewModuleCount")), QString::fromUtf8("13 aktywnych modułów"));
    }
    // The tile leads from the system group to a section of the privacy group, so the selected tab
    // has to change along with the section.
    clickAndSettle(find(checker, "overviewTile_usbMountSentry"));
    EXPECT_FALSE(shown(find(checker, "modulesOverview")));
    EXPECT_TRUE(selected(find(checker, "subSection_usbMountSentry")));
    EXPECT_TRUE(selected(find(checker, "groupTab_privacy")));
    EXPECT_TRUE(shown(find(checker, "usbEmptyCard")));

    // The toggle twice brings back the section shown before; a tab closes the overview too.
    clickAndSettle(find(checker, "moduleHubToggle"));
    // Second press of the pair: it closes the overview and has to return to the USB section rather
    // than to the group's first one.
    clickAndSettle(find(checker, "moduleHubToggle"));
    EXPECT_TRUE(shown(find(checker, "usbEmptyCard")));
    clickAndSettle(find(checker, "moduleHubToggle"));
    // A click on the tab of the group already in use closes the overview and keeps the USB
    // section; it does not start again at the hardware section.
    clickAndSettle(find(checker, "groupTab_privacy"));
    EXPECT_TRUE(shown(find(checker, "usbEmptyCard")));
    clickAndSettle(find(checker, "subSection_permissions"));
    EXPECT_TRUE(shown(find(checker, "permissionsTitle")));
    // Covers all the navigation since the list was cleared, so a section that asked for a refresh
    // when opened would show up here, with its calls printed.
    EXPECT_TRUE(controller.calls.isEmpty()) << controller.calls.join(' ').toStdString();

    // Two presses with the screen settled between them must give two full pairs of calls; the
    // second press is not swallowed as a repeat.
    clickAndSettle(find(checker, "refreshButton"));
    clickAndSettle(find(checker, "refreshButton"));
    EXPECT_EQ(controller.calls, kBothRefreshes + kBothRefreshes);
    expectNoWarnings(checker);
}

// The group tabs, a sub-section row and the hardware tiles share their rows equally, on whole
// pixels and at their spacing, as the layouts that held them before did.
// On a machine without the Mac places the three sections read, each says once that it is not
// available and shows nothing to run; the sections that read this system's places draw as before.
TEST_F(PrivacyHubScreenTest, SectionsWithoutTheirMacPlaceSayTheyAreNotAvailable)
{
    // Takes the place of the full host that SetUp installed, and does so before the screen loads,
    // so that the sections are built without the Mac places.
    HostAvailability::setHost(HostAvailability());
    QmlLoadChecker checker;
    ASSERT_TRUE(load(checker));
    // The three sections are opened in turn on one screen, so the trace names the one that failed.
    for (const char* section : {"permissions", "systemExtensions", "profiles"}) {
        SCOPED_TRACE(section);
        openSection(checker, QString::fromLatin1(section));
        EXPECT_EQ(text(find(checker, "sectionUnavailable")), "not available on this system");
        // Looked up for all three sections, though it matters most for the profiles section, which
        // must leave its summary out altogether rather than show it empty.
        EXPECT_EQ(find(checker, "profilesSummary"), nullptr);
    }
    // The counterpart: a section that needs no Mac place shows no such line, which also proves
    // that the line of the section opened before is gone.
    openSection(checker, "sudoersRoot");
    EXPECT_EQ(find(checker, "sectionUnavailable"), nullptr);
    // Checks the rule itself over all sections, apart from the screen. A section added later is
    // expected to be available on an empty host unless it is also named in macOnly here.
    for (PrivacySection section : PrivacySections::allCases) {
        const bool macOnly = section == PrivacySection::permissions || section == PrivacySection::systemExtensions ||
                             section == PrivacySection::profiles;
        EXPECT_EQ(PrivacySections::isAvailable(section, HostAvailability()), !macOnly)
            << PrivacySections::caseName(section).toStdString();
        EXPECT_TRUE(PrivacySections::isAvailable(section, HostAvailability::everything()));
    }
    expectNoWarnings(checker);
    // The host setting is static and outlives this test, so the full one is put back for tests
    // that do not set it themselves.
    HostAvailability::setHost(HostAvailability::everything());
}

// Checks the geometry of three rows against the width of their holder. Three tabs 5 apart in a
// holder 401 wide share 391 pixels, for example as 131, 130 and 130 at x 0, 136 and 271, and the
// last one ends at 401.
TEST_F(PrivacyHubScreenTest, TabsChipsAndTilesShareTheirRowsEquallyOnWholePixels)
{
    QmlLoadChecker checker;
    ASSERT_TRUE(load(checker));
    // The items expected side by side, listed from left to right, and the gap between neighbours
    // in pixels.
    struct Row {
        QStringList names;
        qreal spacing;
    };
    const QList<Row> rows{
        {{"groupTab_privacy", "groupTab_network", "groupTab_system"}, 5},
        {{"subSection_hardware", "subSection_permissions", "subSection_usbMountSentry",
          "subSection_browserExtensions"}, 5},
        {{"microphoneTile", "cameraTile"}, 8},
    };
    for (const Row& row : rows) {
        QList<QQuickItem*> items;
        for (const QString& name : row.names) {
            items << find(checker, name);
            // The pointers are used without a further check below, so a missing item has to end
            // the test here, with its name in the message.
            ASSERT_NE(items.last(), nullptr) << name.toStdString();
        }
        // Each item is then checked to have this same parent; without that their x values would
        // not be comparable.
        const QQuickItem* holder = items.first()->parentItem();
        qreal widest = 0;
        // Starts at the holder's full width, an upper bound for items that fit in it, so the first
        // item already lowers it or leaves it equal.
        qreal narrowest = holder->width();
        for (qsizetype i = 0; i < items.size(); ++i) {
            const QQuickItem* item = items[i];
            SCOPED_TRACE(row.names[i].toStdString());
            EXPECT_EQ(item->parentItem(), holder);
            // A value equal to its own rounding is a whole number. Whole positions and widths are
            // also what lets the gaps below be compared exactly, without a tolerance.
            EXPECT_EQ(item->x(), std::round(item->x()));
            EXPECT_EQ(item->width(), std::round(item->width()));
            // The first item has no left neighbour; its position is checked against the holder's
            // edge after the loop.
            if (i > 0)
                EXPECT_EQ(item->x(), items[i - 1]->x() + items[i - 1]->width() + row.spacing);
            widest = std::max(widest, item->width());
            narrowest = std::min(narrowest, item->width());
        }
        // A width that does not divide evenly leaves spare pixels, so items may differ by one
        // pixel but not by more.
        EXPECT_LE(widest - narrowest, 1) << row.names.first().toStdString();
        // Equal widths of zero would pass the check above, so this one rules out a row that was
        // never laid out.
        EXPECT_GT(narrowest, 0) << row.names.first().toStdString();
        // Together with the next check this pins both outer edges: pixels lost to rounding would
        // show up as a gap at the right end.
        EXPECT_EQ(items.first()->x(), 0);
        EXPECT_EQ(items.last()->x() + items.last()->width(), holder->width()) << row.names.first().toStdString();
    }
    expectNoWarnings(checker);
}

// The flags and the events disagree on purpose: the microphone is in use while its event has
// ended, and the camera is idle while its event is active. Tiles must follow the flags and rows
// their own event.
TEST_F(PrivacyHubScreenTest, HardwareTilesAndTheAccessLog)
{
    controller.isMicActive = true;
    PrivacyAccessEvent live;
    live.id = QUuid::createUuid();
    live.timestamp = QDateTime::currentDateTime();
    live.deviceType = PrivacyDeviceType::camera;
    live.deviceName = GuardSentence::plain(QStringLiteral("Integrated Camera"));
    // Markup in a process name, to prove further down that it reaches the screen as plain
    // characters.
    live.processName = GuardSentence::plain(QStringLiteral("<b>obs</b>"));
    live.isActive = true;
    // The copy shares names and time with the first event and differs in id, device and state, so
    // a difference between the two badges comes from the state or the device.
    PrivacyAccessEvent ended = live;
    ended.id = QUuid::createUuid();
    ended.deviceType = PrivacyDeviceType::microphone;
    ended.isActive = false;
    // Set before the screen loads, so no publish is needed for the rows to appear.
    controller.recentPrivacyEvents = GuardPrivacyEventList(QList<PrivacyAccessEvent>{live, ended});

    QmlLoadChecker checker;
    ASSERT_TRUE(load(checker));
    EXPECT_EQ(text(findItem(find(checker, "microphoneTile"), "tileState")),
              QString::fromUtf8("In use — recording"));
    EXPECT_EQ(text(findItem(find(checker, "cameraTile"), "tileState")),
              QString::fromUtf8("Idle"));
    // The quiet card belongs to a hub with nothing to report, so it must give way here.
    EXPECT_FALSE(shown(find(checker, "quietCard")));
    // The rows come back in the order of the published list, live first, and the indexes below
    // rely on that.
    const QList<QQuickItem*> rows = QuickItemSearch::findItems(checker.root(), "privacyEventRow");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(text(findItem(rows[0], "eventBadge")), QStringLiteral("ACTIVE"));
    EXPECT_EQ(text(findItem(rows[1], "eventBadge")), QStringLiteral("Ended"));
    EXPECT_EQ(text(findItem(rows[0], "eventProcess")), QStringLiteral("<b>obs</b>"));
    // The text alone would read the same if the item rendered markup, so the format is checked as
    // well.
    EXPECT_EQ(findItem(rows[0], "eventProcess")->property("textFormat").toInt(), int(Qt::PlainText));
    // The rest of the line is the time of day taken from the current clock, so only the fixed
    // beginning can be compared.
    EXPECT_TRUE(text(findItem(rows[0], "eventDetail")).startsWith(QString::fromUtf8("Integrated Camera • ")));
    expectNoWarnings(checker);
}

// Fills the section with ordinary, suspicious and nameless records, then presses its buttons and
// compares the controller's record with the clicks, in order and with their arguments.
TEST_F(PrivacyHubScreenTest, PermissionsNoticeDormantGrantsAndGrantButtonsCallTheController)
{
    controller.needsFullDiskAccessForTCC = true;
    DormantPermissionsReport report;
    const DormantPermissionItem teams =
        dormant("Teams", 45, TCCPermissionCategory::microphone, QStringLiteral("com.microsoft.teams"));
    // The client is a single blank, so there is no program to revoke for. The row still appears
    // and still counts in the title's 2; it just has no button.
    const DormantPermissionItem blank =
        dormant("Teams", 45, TCCPermissionCategory::camera, QStringLiteral(" "));
    report.dormantItems = {teams, blank};
    controller.dormantPermissionsReport = GuardDormantReportItem(report);
    const TCCPermissionEntry mic = grant(TCCPermissionCategory::microphone, QStringLiteral("us.zoom.xos"));
    // Marked suspicious but without a reason, which separates the badge from the reason line: the
    // first must show and the second must not.
    const TCCPermissionEntry keys = grant(TCCPermissionCategory::inputMonitoring, QStringLiteral("/tmp/k"),
                                          true, std::nullopt, CodeSignStatus::adHoc);
    const TCCPermissionEntry nobody = grant(TCCPermissionCategory::camera, QStringLiteral("  "));
    // The order here is the order of the rows: index 0 is the suspicious grant, 1 the ordinary one
    // and 2 the one whose client is blank.
    controller.tccPermissions = GuardTCCPermissionList(QList<TCCPermissionEntry>{keys, mic, nobody});

    QmlLoadChecker checker;
    ASSERT_TRUE(load(checker));
    openSection(checker, "permissions");
    // Cleared after the section is open, so that the list compared at the end starts with the
    // first button pressed here.
    controller.calls.clear();
    EXPECT_TRUE(shown(find(checker, "fullDiskAccessNotice")));
    EXPECT_EQ(text(find(checker, "dormantTitle")),
              QString::fromUtf8("Dormant Permissions (>30 days idle: 2)"));
    EXPECT_EQ(text(find(checker, "permissionsTitle")), QString::fromUtf8("App Permissions Audit (3)"));
    EXPECT_FALSE(shown(find(checker, "permissionsPlaceholder")));

    const QList<QQuickItem*> dormantRows = QuickItemSearch::findItems(checker.root(), "dormantRow");
    ASSERT_EQ(dormantRows.size(), 2);
    EXPECT_EQ(text(findItem(dormantRows[0], "dormantDays")), QStringLiteral("(45 days ago)"));
    EXPECT_FALSE(shown(findItem(dormantRows[1], "revokeButton")));
    // The click is recorded with the item's id, which the builder made from the service and the
    // client.
    clickAndSettle(findItem(dormantRows[0], "revokeButton"));

    const QList<QQuickItem*> grantRows = QuickItemSearch::findItems(checker.root(), "grantRow");
    ASSERT_EQ(grantRows.size(), 3);
    EXPECT_TRUE(shown(findItem(grantRows[0], "suspiciousBadge")));
    EXPECT_FALSE(shown(findItem(grantRows[0], "grantReason")));
    EXPECT_FALSE(shown(findItem(grantRows[1], "suspiciousBadge")));
    // The blank client again: its grant is listed, but a reset has no single program to act on.
    EXPECT_FALSE(shown(findItem(grantRows[2], "resetButton")));
    EXPECT_EQ(text(findItem(grantRows[0], "grantSignature")), QStringLiteral("Ad-hoc signature (Local)"));
    // Two settings buttons on rows of different services, to show that each one passes its own
    // row's service.
    clickAndSettle(findItem(grantRows[0], "settingsButton"));
    clickAndSettle(findItem(grantRows[1], "settingsButton"));
    clickAndSettle(findItem(grantRows[1], "resetButton"));
    clickAndSettle(find(checker, "openFullDiskAccessButton"));
    // The whole record in click order. The revoke passes the dormant item's id and the reset the
    // grant's uuid, so both records are kept in variables above to be compared with here.
    EXPECT_EQ(
        controller.calls,
        (QStringList{"revokeDormantPermission(" + teams.id + ")", "openTCCSettings(inputMonitoring)",
                     "openTCCSettings(microphone)", "resetTCCPermission(" + GuardJson::uuidText(mic.id) + ")",
                     "openFullDiskAccessSettings()"}));
    // The panes the controller opens for those two.
    QStringList panes;
    // Takes what follows the question mark in each settings address, so the expected names hold
    // the pane alone. The category is dereferenced unchecked, so both names must be real case
    // names.
    for (const char* category : {"inputMonitoring", "microphone"})
        panes.append(TCCPermissionCategories::settingsURL(*TCCPermissionCategories::fromCaseName(category))
                         ->toString()
                         .section(QLatin1Char('?'), 1));
    EXPECT_EQ(panes, (QStringList{"Privacy_ListenEvent", "Privacy_Microphone"}));
    expectNoWarnings(checker);
}

// Without a program to open settings in, the buttons that lead there are hidden, while the grants
// and their reset stay usable.
TEST_F(PrivacyHubScreenTest, SettingsButtonsAreHiddenWithoutADesktopSettingsProgram)
{
    // Set before the screen loads, so the buttons are hidden from the first display on.
    controller.setCanOpenSystemSettings(false);
    controller.needsFullDiskAccessForTCC = true;
    const TCCPermissionEntry mic = grant(TCCPermissionCategory::microphone, QStringLiteral("us.zoom.xos"));
    const TCCPermissionEntry cam = grant(TCCPermissionCategory::camera, QStringLiteral("org.obs"));
    controller.tccPermissions = GuardTCCPermissionList(QList<TCCPermissionEntry>{mic, cam});

    QmlLoadChecker checker;
    ASSERT_TRUE(load(checker));
    openSection(checker, "permissions");
    // The notice still tells what is missing; only the button that would open nothing goes.
    EXPECT_TRUE(shown(find(checker, "fullDiskAccessNotice")));
    EXPECT_FALSE(shown(find(checker, "openFullDiskAccessButton")));
    const QList<QQuickItem*> grantRows = QuickItemSearch::findItems(checker.root(), "grantRow");
    ASSERT_EQ(grantRows.size(), 2);
    // Both grants name a real client, so a hidden reset button here could not be blamed on the
    // client rule.
    for (QQuickItem* row : grantRows) {
        EXPECT_FALSE(shown(findItem(row, "settingsButton")));
        EXPECT_TRUE(shown(findItem(row, "resetButton")));
    }
    expectNoWarnings(checker);
}

// Follows three extensions from their cards through a scan that has not been answered yet: the
// cards stay, and an emptied list then shows the text of a running scan.
TEST_F(PrivacyHubScreenTest, ExtensionCardsShowManifestTextAsWrittenAndKeepThroughARescan)
{
    // Six permissions against a limit of four chips, so the card shows four and sums up the other
    // two as "+2".
    BrowserExtensionItem tagged = extension(QStringLiteral("Tagged"), {"a", "b", "c", "d", "e", "f"});
    tagged.descriptionText = QStringLiteral("<b>x</b>");
    tagged.isSuspicious = true;
    tagged.suspiciousReasons = {GuardSentence::plain(QStringLiteral("Dostęp do wszystkich stron"))};
    BrowserExtensionItem wide = extension(QStringLiteral("Wide"), {});
    // Full access with an empty permission list: the access chip must appear by itself, with no
    // permission chips next to it.
    wide.hasFullWebAccess = true;
    // No permissions, no full access and no description, so both the permission row and the
    // description have to disappear.
    const BrowserExtensionItem plain = extension(QStringLiteral("Plain"), {});
    controller.privacy()->setBrowserExtensions({tagged, wide, plain});

    QmlLoadChecker checker;
    ASSERT_TRUE(load(checker));
    openSection(checker, "browserExtensions");
    // Drops what loading and opening the section recorded; the presses below are compared as
    // complete lists.
    controller.clearCalls();
    EXPECT_EQ(text(find(checker, "extensionsTitle")), QString::fromUtf8("Browser Extensions (3)"));
    QList<QQuickItem*> cards = QuickItemSearch::findItems(checker.root(), "extensionCard");
    ASSERT_EQ(cards.size(), 3);
    QQuickItem* description = findItem(cards[0], "extensionDescription");
    EXPECT_EQ(text(description), QStringLiteral("<b>x</b>"));
    // Descriptions come from the extension's author, so the format is checked as well as the text,
    // to prove that tags are not rendered.
    EXPECT_EQ(description->property("textFormat").toInt(), int(Qt::PlainText));
    EXPECT_EQ(QuickItemSearch::findItems(cards[0], "permissionChip").size(), 4);
    EXPECT_EQ(text(findItem(cards[0], "morePermissions")), QStringLiteral("+2"));
    EXPECT_TRUE(shown(findItem(cards[0], "suspiciousBadge")));
    EXPECT_TRUE(shown(findItem(cards[1], "fullWebAccessChip")));
    EXPECT_TRUE(QuickItemSearch::findItems(cards[1], "permissionChip").isEmpty());
    EXPECT_FALSE(shown(findItem(cards[2], "permissionRow")));
    EXPECT_FALSE(shown(findItem(cards[2], "extensionDescription")));

    // The reveal must pass the folder as a local path, not as a file address, and for the second
    // card although three are shown.
    clickAndSettle(findItem(cards[1], "revealButton"));
    clickAndSettle(findItem(find(checker, "extensionsScan"), "scanButton"));
    EXPECT_EQ(controller.calls, QStringList{"revealPath(" + wide.directoryURL.toLocalFile() + ")"});
    // The scan is the screen's own: it asks the engine, and shows it runs until the engine answers.
    EXPECT_EQ(controller.engineCalls(), QStringList{"scanBrowserExtensions"});
    EXPECT_TRUE(shown(findItem(find(checker, "extensionsScan"), "scanSpinner")));
    EXPECT_FALSE(shown(findItem(find(checker, "extensionsScan"), "scanButton")));
    // The last known cards stay in view while the new scan runs, so the list does not flash empty.
    EXPECT_EQ(QuickItemSearch::findItems(checker.root(), "extensionCard").size(), 3);
    EXPECT_FALSE(shown(find(checker, "extensionsEmptyCard")));

    // The list becomes empty while the scan is still unanswered, so the card must speak of
    // analysing and must not claim that no extensions were found.
    controller.privacy()->setBrowserExtensions({});
    QmlLoadChecker::settle();
    EXPECT_EQ(text(findItem(find(checker, "extensionsEmptyCard"), "cleanCardText")),
              QString::fromUtf8("Analyzing manifests and permissions..."));
    expectNoWarnings(checker);
}

// Covers three volumes with several, one and no threats, the last of them a disk image, and the
// scan button in the section's header.
TEST_F(PrivacyHubScreenTest, VolumeCardsAndTheirScan)
{
    controller.privacy()->setUSBVolumeScanResults(QList<USBVolumeScanResult>{
        volume("KINGSTON", false, 3), volume("SANDISK", false, 1), volume("Obraz", true, 0)});

    QmlLoadChecker checker;
    ASSERT_TRUE(load(checker));
    openSection(checker, "usbMountSentry");
    controller.calls.clear();
    const QList<QQuickItem*> cards = QuickItemSearch::findItems(checker.root(), "volumeCard");
    ASSERT_EQ(cards.size(), 3);
    QStringList badges;
    // Badges are collected in card order and compared in one go, which checks the order along with
    // the singular for one threat.
    for (QQuickItem* card : cards)
        badges.append(text(findItem(card, "volumeBadge")));
    EXPECT_EQ(badges, (QStringList{QString::fromUtf8("3 threats"), QString::fromUtf8("1 threat"), "Clean"}));
    EXPECT_EQ(QuickItemSearch::findItems(cards[0], "threatLine").size(), 3);
    // The disk image gets its own symbol; the name is that of the icon, not a file.
    EXPECT_EQ(findItem(cards[2], "volumeIcon")->property("name").toString(), QStringLiteral("doc.zipper"));
    EXPECT_FALSE(shown(find(checker, "usbEmptyCard")));
    // This scan goes through the controller as scanUSBMounts(), unlike the extensions' scan, which
    // the screen asks of the engine.
    clickAndSettle(findItem(find(checker, "usbHeader"), "sectionActionButton"));
    EXPECT_EQ(controller.calls, QStringList{"scanUSBMounts()"});
    expectNoWarnings(checker);
}
