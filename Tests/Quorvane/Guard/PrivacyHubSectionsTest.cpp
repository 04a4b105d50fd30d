// What the privacy group's sections show, by tables over the records the controller publishes.

#include "guard/BrowserExtensionsPresenter.h"
#include "GuardBrowserExtensionList.h"
#include "GuardDormantReportItem.h"
#include "GuardPrivacyEventList.h"
#include "GuardTCCPermissionList.h"
#include "GuardUSBVolumeList.h"
#include "guard/HardwareSentinelPresenter.h"
#include "guard/PrivacyHubBadges.h"
#include "PrivacyHubRecordBuilders.h"
#include "guard/TCCPermissionsPresenter.h"
#include "ThroughQml.h"
#include "guard/USBVolumesPresenter.h"

#include <gtest/gtest.h>

using namespace zelvix;
using namespace zelvix::test;

// Pins text, colour and icon for each code signing status, and that the severity badge does not
// change colour with the severity.
TEST(PrivacyHubBadgesTest, TrustedVerdictsAreGreenTheOthersOrangeAndSeveritiesAlwaysRed)
{
    // One status with the label expected for it. Colour and icon go together in the table: green
    // with the check mark seal, orange with the exclamation mark seal.
    struct Case
    {
        CodeSignStatus status;
        const char* text;
        Tint tint;
        const char* icon;
    };
    const Case cases[] = {
        {CodeSignStatus::appleSystem, "Apple System (Trusted)", Tint::green, "checkmark.seal"},
        {CodeSignStatus::appStore, "Mac App Store (Trusted)", Tint::green, "checkmark.seal"},
        {CodeSignStatus::developerIDNotarized, "Developer ID (Notarized)", Tint::green, "checkmark.seal"},
        {CodeSignStatus::developerIDUnnotarized, "Developer ID (Not notarized)", Tint::orange,
         "exclamationmark.seal"},
        {CodeSignStatus::adHoc, "Ad-hoc signature (Local)", Tint::orange, "exclamationmark.seal"},
        {CodeSignStatus::selfSigned, "Self-signed certificate (Untrusted)", Tint::orange,
         "exclamationmark.seal"},
        {CodeSignStatus::invalidSignature, "Broken signature (Threat!)", Tint::orange,
         "exclamationmark.seal"},
        {CodeSignStatus::unsigned_, "No digital signature", Tint::orange, "exclamationmark.seal"},
    };
    // The table must be as long as the list of statuses, so a status added later fails here until
    // it gets a row.
    ASSERT_EQ(std::size(cases), CodeSignStatuses::allCases.size());
    for (const Case& c : cases) {
        // Compares the whole label at once, so a wrong colour or icon fails just as a wrong text
        // does; the message names the row.
        EXPECT_EQ(PrivacyHubBadges::signatureLabel(c.status),
                  (SignatureLabel{QString::fromUtf8(c.text), c.tint, QLatin1String(c.icon)}))
            << c.text;
    }
    // Info is red just like critical: here the text carries the severity and the colour does not.
    EXPECT_EQ(PrivacyHubBadges::severityBadge(ThreatSeverity::info), (SeverityBadge{"Info", Tint::red}));
    EXPECT_EQ(PrivacyHubBadges::severityBadge(ThreatSeverity::critical),
              (SeverityBadge{"Critical", Tint::red}));
}

// Calls the presenter directly, without a screen. The tiles come as a list with the microphone
// first and the camera second, and the indexes below depend on that.
TEST(HardwareSentinelPresenterTest, TilesFollowTheirFlagAndRowsTheirOwnEvent)
{
    // No device lists are passed, which stands for the time before the audit has answered. The
    // tiles then keep their general titles and read as idle, not as disconnected.
    const QList<CaptureDeviceTile> idle = HardwareSentinelPresenter::tiles(false, false);
    for (const CaptureDeviceTile& tile : idle) {
        EXPECT_EQ(tile.stateText, QStringLiteral("Idle"));
        EXPECT_EQ(tile.dotTint, Tint::green);
        EXPECT_EQ(tile.iconTint, Tint::accent);
        EXPECT_EQ(tile.stateTint, Tint::secondary);
    }
    EXPECT_EQ(idle[0].title, QStringLiteral("Microphone"));
    EXPECT_EQ(idle[1].title, QStringLiteral("Camera")) << "no camera named before the audit answered";

    // Titled by the devices present; none present is said, unless the device is in use.
    const QList<CaptureDeviceTile> named =
        HardwareSentinelPresenter::tiles(false, false, QStringList{"Built-in Audio Analog Stereo"},
                                         QStringList{"Integrated Camera", "USB Cam"});
    // A single device gives its name as the title; several are joined with a comma, as the camera
    // tile shows next.
    EXPECT_EQ(named[0].title, "Built-in Audio Analog Stereo");
    EXPECT_EQ(named[1].title, "Integrated Camera, USB Cam");
    EXPECT_EQ(named[1].stateText, QStringLiteral("Idle"));
    // An empty list differs from no list: the audit has answered and found nothing. The title
    // falls back to the general word and the state says that nothing is connected.
    const QList<CaptureDeviceTile> none =
        HardwareSentinelPresenter::tiles(false, false, QStringList{}, QStringList{});
    EXPECT_EQ(none[0].title, QStringLiteral("Microphone"));
    EXPECT_EQ(none[0].stateText, QString::fromUtf8("No microphone connected"));
    EXPECT_EQ(none[1].title, QStringLiteral("Camera"));
    EXPECT_EQ(none[1].stateText, QString::fromUtf8("No camera connected"));

    // Only the first flag is set, so the microphone turns red in icon, dot and state while the
    // camera tile stays as it was.
    const QList<CaptureDeviceTile> mic = HardwareSentinelPresenter::tiles(true, false);
    EXPECT_EQ(mic[0].stateText, QStringLiteral("In use — recording"));
    EXPECT_TRUE(mic[0].inUse);
    EXPECT_EQ(mic[0].iconTint, Tint::red);
    EXPECT_EQ(mic[0].dotTint, Tint::red);
    EXPECT_EQ(mic[0].stateTint, Tint::red);
    EXPECT_FALSE(mic[1].inUse);
    EXPECT_EQ(mic[1].dotTint, Tint::green);
    // The second flag belongs to the camera, and its state has a wording of its own: capturing
    // video instead of recording.
    EXPECT_EQ(HardwareSentinelPresenter::tiles(false, true)[1].stateText,
              QStringLiteral("In use — capturing video"));

    // The time of day alone in the locale's standard style, however old the event.
    const QDateTime old(QDate(2019, 3, 4), QTime(14, 5, 9));
    // The locale is passed in, so the expected time does not depend on the settings of the machine
    // that runs the test.
    const QLocale polish(QStringLiteral("pl_PL"));
    const PrivacyEventRow ended =
        HardwareSentinelPresenter::row(event(PrivacyDeviceType::microphone, false, old), polish);
    EXPECT_EQ(ended.icon, QStringLiteral("mic.fill"));
    // An ended event is drawn in the muted colour, while the active one below is red.
    EXPECT_EQ(ended.iconTint, Tint::secondary);
    EXPECT_EQ(ended.badgeText, QStringLiteral("Ended"));
    // The device name and the time, joined by a bullet. The event is from 2019, yet neither the
    // year nor the day appears.
    EXPECT_EQ(ended.detailText, QStringLiteral("Wbudowany mikrofon • 14:05:09"));
    const PrivacyEventRow live =
        HardwareSentinelPresenter::row(event(PrivacyDeviceType::camera, true, old), polish);
    EXPECT_EQ(live.icon, QStringLiteral("video.fill"));
    EXPECT_EQ(live.iconTint, Tint::red);
    EXPECT_EQ(live.badgeText, QStringLiteral("ACTIVE"));
    EXPECT_TRUE(live.isActive);
}

// Runs the section's content over three states: nothing audited yet, no Full Disk Access, and an
// audit that found dormant grants.
TEST(TCCPermissionsPresenterTest, NoticeDormantCardTitleAndPlaceholder)
{
    struct Case
    {
        const char* what;
        bool needsFullDiskAccess;
        // No value means that no report exists yet; an empty report means that one exists and
        // found nothing. Both must leave the dormant card out, so dormantTitle is empty for each.
        std::optional<DormantPermissionsReport> report;
        int grants;
        bool notice;
        std::optional<QString> dormantTitle;
        QString title;
        bool placeholder;
    };
    DormantPermissionsReport none;
    DormantPermissionsReport three;
    // Gives three items idle for 40, 41 and 42 days, each with its own client and so its own id.
    for (int i = 0; i < 3; ++i)
        three.dormantItems.append(dormant(QStringLiteral("App%1").arg(i), 40 + i,
                                          TCCPermissionCategory::camera,
                                          QStringLiteral("com.example.app%1").arg(i)));
    // The placeholder goes with zero grants, whether or not the access notice is shown; the two
    // grants in the last row make it disappear.
    const Case cases[] = {
        {"before the first audit", false, std::nullopt, 0, false, std::nullopt,
         QString::fromUtf8("App Permissions Audit (0)"), true},
        {"without Full Disk Access", true, none, 0, true, std::nullopt,
         QString::fromUtf8("App Permissions Audit (0)"), true},
        {"three dormant grants", false, three, 2, false,
         QString::fromUtf8("Dormant Permissions (>30 days idle: 3)"),
         QString::fromUtf8("App Permissions Audit (2)"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QList<TCCPermissionEntry> grants;
        // The grants differ in their client alone, since the titles and the row count depend on
        // how many there are and not on what they say.
        for (int i = 0; i < c.grants; ++i)
            grants.append(grant(TCCPermissionCategory::microphone, QStringLiteral("com.example.%1").arg(i)));
        const TCCPermissionsSectionContent content =
            TCCPermissionsPresenter::content(c.needsFullDiskAccess, c.report, grants);
        EXPECT_EQ(content.showsFullDiskAccessNotice, c.notice);
        EXPECT_EQ(content.dormantTitle, c.dormantTitle);
        // The 3 is the size of the one report in the table that has items; a new case with another
        // number of dormant items needs this line changed too.
        EXPECT_EQ(content.dormantRows.size(), c.dormantTitle ? 3 : 0);
        EXPECT_EQ(content.title, c.title);
        EXPECT_EQ(content.rows.size(), c.grants);
        EXPECT_EQ(content.showsPlaceholder, c.placeholder);
    }
}

// Checks single rows, then the rule that decides whether a reset or a revoke may be offered for a
// client.
TEST(TCCPermissionsPresenterTest, RowsNameServiceClientVerdictAndOfferResetOnlyForOneNamedClient)
{
    const DormantPermissionRow row = TCCPermissionsPresenter::dormantRow(
        dormant("Skype", 45, TCCPermissionCategory::screenCapture, "com.skype"));
    EXPECT_EQ(row.appName, QStringLiteral("Skype"));
    EXPECT_EQ(row.daysText, QStringLiteral("(45 days ago)"));
    EXPECT_EQ(row.serviceLabel, QStringLiteral("Screen recording"));
    EXPECT_EQ(row.icon, QStringLiteral("display"));
    // The client is a plain identifier, so the revoke is offered; the table at the end covers the
    // clients for which it is not.
    EXPECT_TRUE(row.canRevoke);

    // The icon's colour comes from the suspicious flag and the signature's from the signing
    // status, so the two are checked apart: red for the one, orange for the other.
    const TCCGrantRow suspicious = TCCPermissionsPresenter::grantRow(grant(
        TCCPermissionCategory::inputMonitoring, "/tmp/x/keylog", true, std::nullopt, CodeSignStatus::adHoc));
    EXPECT_EQ(suspicious.iconTint, Tint::red);
    EXPECT_EQ(suspicious.icon, QStringLiteral("keyboard"));
    // A suspicious grant without a reason stays without one; the row does not make up a text.
    EXPECT_FALSE(suspicious.reason.has_value());
    EXPECT_EQ(suspicious.signature.text, QStringLiteral("Ad-hoc signature (Local)"));
    EXPECT_EQ(suspicious.signature.tint, Tint::orange);
    EXPECT_EQ(TCCPermissionCategories::caseName(suspicious.service), QStringLiteral("inputMonitoring"));
    // Built with the defaults, so it is not suspicious and its signature is notarized: the accent
    // colour on the icon and green on the signature.
    const TCCGrantRow trusted =
        TCCPermissionsPresenter::grantRow(grant(TCCPermissionCategory::microphone, "us.zoom.xos"));
    EXPECT_EQ(trusted.iconTint, Tint::accent);
    EXPECT_EQ(trusted.serviceLabel, QStringLiteral("Microphone access"));
    EXPECT_EQ(trusted.signature.tint, Tint::green);
    EXPECT_EQ(TCCPermissionCategories::caseName(trusted.service), QStringLiteral("microphone"));
    EXPECT_TRUE(trusted.canReset);

    // A client the reset tool cannot name alone gets no reset: it would reset the service for
    // every program, or read as one of the tool's options.
    struct Case
    {
        const char* client;
        bool resettable;
    };
    // Blanks around the client do not count: " -all" is refused like "-x" because it starts with a
    // dash once trimmed, while " com.example.app " is accepted. A dash further in, as in "a-b",
    // does no harm.
    for (const Case& c :
         {Case{"", false}, Case{"  ", false}, Case{"\n\t", false}, Case{"-x", false}, Case{" -all", false},
          Case{"com.example.app", true}, Case{"/Applications/A.app", true}, Case{" com.example.app ", true},
          Case{"a-b", true}}) {
        const QString client = QString::fromUtf8(c.client);
        EXPECT_EQ(TCCPermissionsPresenter::grantRow(grant(TCCPermissionCategory::camera, client)).canReset,
                  c.resettable)
            << c.client;
        // Revoking a dormant permission follows the same rule as resetting a grant, so each client
        // is tried in both kinds of row.
        EXPECT_EQ(TCCPermissionsPresenter::dormantRow(dormant("A", 31, TCCPermissionCategory::camera, client))
                      .canRevoke,
                  c.resettable)
            << c.client;
    }
}

// Covers the limit on permission chips, the details of one card, and the text of the empty card
// with and without a running scan.
TEST(BrowserExtensionsPresenterTest, PermissionChipsFullAccessDescriptionAndTheEmptyCard)
{
    struct Case
    {
        const char* what;
        QStringList permissions;
        bool fullAccess;
        bool row;
        qsizetype chips;
        std::optional<QString> more;
    };
    // Two more than a card shows: the first four become chips and the rest becomes "+2". Exactly
    // four must give no such text at all, rather than "+0".
    const QStringList six{"tabs", "storage", "cookies", "history", "webRequest", "proxy"};
    const Case cases[] = {
        {"six permissions", six, false, true, 4, QStringLiteral("+2")},
        {"exactly four", six.mid(0, 4), false, true, 4, std::nullopt},
        {"only <all_urls>", {}, true, true, 0, std::nullopt},
        {"nothing at all", {}, false, false, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BrowserExtensionCard card =
            BrowserExtensionsPresenter::card(extension(QStringLiteral("Ext"), c.permissions, c.fullAccess));
        // The row appears for permissions or for full access, so the case with no listed
        // permission but full access still has a row, with zero chips.
        EXPECT_EQ(card.showsPermissionRow, c.row);
        EXPECT_EQ(card.hasFullWebAccess, c.fullAccess);
        // Compares with the beginning of the extension's own list, so the chips must keep its
        // order and not merely its number.
        EXPECT_EQ(card.permissionChips, c.permissions.mid(0, c.chips));
        EXPECT_EQ(card.morePermissionsText, c.more);
    }

    BrowserExtensionItem item = extension(QStringLiteral("<b>x</b>"), {});
    item.browser = BrowserType::brave;
    // A null description must give a card without one, so that no empty line is drawn.
    item.descriptionText = QString();
    item.isSuspicious = true;
    BrowserExtensionCard card = BrowserExtensionsPresenter::card(item);
    // The card's name keeps the tags as they were written; it neither strips nor escapes them.
    EXPECT_EQ(card.name, QStringLiteral("<b>x</b>"));
    EXPECT_EQ(card.versionText, QStringLiteral("v1.2"));
    // The label follows the browser field, although the folder set by the builder lies under
    // another browser's directory.
    EXPECT_EQ(card.browserLabel, QStringLiteral("Brave Browser"));
    EXPECT_EQ(card.icon, QStringLiteral("shield.fill"));
    EXPECT_EQ(card.iconTint, Tint::red);
    EXPECT_FALSE(card.description.has_value());
    // The extension is suspicious but has no reasons: the icon is red all the same and the list of
    // reasons stays empty.
    EXPECT_TRUE(card.reasons.isEmpty());
    // The folder comes out as a plain path, without the file scheme that the record's URL has.
    EXPECT_EQ(card.directoryPath, QStringLiteral("/home/u/.config/google-chrome/Default/Extensions/x"));
    // The scanner's own words for a legacy Safari extension, in the interface language; an
    // extension's own description as it is.
    item.descriptionText = BrowserExtensionItem::legacySafariDescription();
    EXPECT_EQ(BrowserExtensionsPresenter::card(item).description, QStringLiteral("Legacy Safari extension (.safariextz)"));
    // Any other text passes through unchanged, even Polish words while the interface is in
    // English; only the scanner's own description above is replaced.
    item.descriptionText = QStringLiteral("Starsze rozszerzenie");
    EXPECT_EQ(BrowserExtensionsPresenter::card(item).description, QStringLiteral("Starsze rozszerzenie"));

    // A scan decides the empty card's text; the cards of the last list stay while it runs.
    const QList<BrowserExtensionItem> three{extension("A", {}), extension("B", {}), extension("C", {})};
    // The second argument says that a scan is running. The three cards and the count in the title
    // must stay as they are, with the scanning flag set next to them.
    const BrowserExtensionsSectionContent rescan = BrowserExtensionsPresenter::content(three, true);
    EXPECT_EQ(rescan.title, QString::fromUtf8("Browser Extensions (3)"));
    EXPECT_EQ(rescan.cards.size(), 3);
    EXPECT_TRUE(rescan.isScanning);
    EXPECT_EQ(BrowserExtensionsPresenter::content({}, true).emptyText,
              QString::fromUtf8("Analyzing manifests and permissions..."));
    // The same empty list without a scan: only now may the card say that nothing was found.
    EXPECT_EQ(BrowserExtensionsPresenter::content({}, false).emptyText,
              QString::fromUtf8("No extensions detected in the supported browsers."));
}

// Maps volumes to cards. The number of threats decides the colours and the badge, and the disk
// image flag decides the icon.
TEST(USBVolumesPresenterTest, OneNounFormForEveryCountAndTheDiskImageSymbol)
{
    struct Case
    {
        const char* name;
        bool dmg;
        int threats;
        const char* icon;
        Tint iconTint;
        const char* badge;
        Tint badgeTint;
    };
    // The two flags are crossed so that they can be told apart: a disk image and an ordinary drive
    // both have zero threats, and they differ in icon but share the accent colour and the green
    // badge.
    const Case cases[] = {
        {"KINGSTON", false, 3, "externaldrive.fill", Tint::red, "3 threats", Tint::red},
        {"SANDISK", false, 1, "externaldrive.fill", Tint::red, "1 threat", Tint::red},
        {"Installer", true, 0, "doc.zipper", Tint::accent, "Clean", Tint::green},
        {"Backup", false, 0, "externaldrive.fill", Tint::accent, "Clean", Tint::green},
    };
    // The volume's name serves as the trace, so a failing row can be told from the others.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const USBVolumeCard card = USBVolumesPresenter::card(volume(QLatin1String(c.name), c.dmg, c.threats));
        EXPECT_EQ(card.icon, QLatin1String(c.icon));
        EXPECT_EQ(card.iconTint, c.iconTint);
        EXPECT_EQ(card.badgeText, QString::fromUtf8(c.badge));
        EXPECT_EQ(card.badgeTint, c.badgeTint);
        // The flag and the list of threats have to agree: no threats means false and an empty
        // list.
        EXPECT_EQ(card.hasThreats, c.threats > 0);
        EXPECT_EQ(card.threats.size(), c.threats);
    }
    EXPECT_TRUE(USBVolumesPresenter::cards({}).isEmpty());
}

// Sends each kind of record through its published form and back, and compares the fields the
// sections rely on. A field added to a record is not covered until it gets a check here.
TEST(PrivacyHubRecordsTest, TheControllersPublishedFormReadsBackIntoTheRecords)
{
    // Uses values other than the builder's defaults for the flag, the reason and the status, so a
    // field dropped on the way cannot pass by falling back to them.
    const TCCPermissionEntry entry = grant(TCCPermissionCategory::calendar, "com.example.cal", true,
                                           GuardSentence::of(GuardPhraseKind::reasonGrantHighUntrusted, {"Kalendarz"}),
                                           CodeSignStatus::adHoc);
    const QList<TCCPermissionEntry> entries =
        throughQml(GuardTCCPermissionList(QList<TCCPermissionEntry>{entry})).records();
    // The element is read by index below, so a wrong count has to stop the test before that.
    ASSERT_EQ(entries.size(), 1);
    // The id must survive unchanged, since the reset button hands it to the controller to say
    // which grant is meant.
    EXPECT_EQ(entries[0].id, entry.id);
    EXPECT_EQ(entries[0].service, TCCPermissionCategory::calendar);
    EXPECT_EQ(entries[0].clientIdentifier, entry.clientIdentifier);
    // The reason is a phrase with an argument, not a finished text, so the comparison covers more
    // than a plain string would.
    EXPECT_EQ(entries[0].suspiciousReason, entry.suspiciousReason);
    EXPECT_EQ(entries[0].codeSigning.status, CodeSignStatus::adHoc);
    EXPECT_TRUE(entries[0].isSuspicious);

    DormantPermissionsReport report;
    report.dormantItems.append(
        dormant("Teams", 90, TCCPermissionCategory::microphone, "com.microsoft.teams"));
    const auto readReport = throughQml(GuardDormantReportItem(report)).record();
    // A report reads back as an optional, and has to be present before its items can be looked at.
    ASSERT_TRUE(readReport.has_value());
    ASSERT_EQ(readReport->dormantItems.size(), 1);
    EXPECT_EQ(readReport->dormantItems[0].id, report.dormantItems[0].id);
    EXPECT_EQ(readReport->dormantItems[0].appName, QStringLiteral("Teams"));
    EXPECT_EQ(readReport->dormantItems[0].daysSinceLastUse, 90);
    EXPECT_EQ(readReport->dormantItems[0].service, TCCPermissionCategory::microphone);
    // A variant that holds nothing converts to a default report item, which has to read as no
    // report at all. An empty report would say that the audit had run.
    EXPECT_FALSE(QVariant().value<GuardDormantReportItem>().record().has_value());

    // A fixed moment in UTC keeps the comparison free of the machine's time zone and of the
    // current clock.
    const PrivacyAccessEvent e =
        event(PrivacyDeviceType::camera, true, QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5), Qt::UTC));
    const QList<PrivacyAccessEvent> events =
        throughQml(GuardPrivacyEventList(QList<PrivacyAccessEvent>{e})).records();
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].timestamp, e.timestamp);
    EXPECT_EQ(events[0].deviceType, PrivacyDeviceType::camera);
    EXPECT_EQ(events[0].processName, e.processName);
    EXPECT_TRUE(events[0].isActive);

    // The permission with angle brackets and the description with tags check that such characters
    // come back exactly as they went in.
    BrowserExtensionItem item = extension(QStringLiteral("Dark Reader"), {"tabs", "<all_urls>"}, true);
    item.descriptionText = QStringLiteral("<b>x</b>");
    // One plain sentence and one built from a phrase kind, so both forms are compared after the
    // trip, and their order as well.
    item.suspiciousReasons = {GuardSentence::plain(QStringLiteral("a")), GuardSentence::of(GuardPhraseKind::reasonExtensionAdware)};
    const QList<BrowserExtensionItem> items =
        throughQml(GuardBrowserExtensionList(QList<BrowserExtensionItem>{item})).records();
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].browser, BrowserType::chrome);
    EXPECT_EQ(items[0].descriptionText, item.descriptionText);
    // Compared as a URL, so the folder must come back with its file scheme and not as a bare path.
    EXPECT_EQ(items[0].directoryURL, item.directoryURL);
    EXPECT_EQ(items[0].permissions, item.permissions);
    EXPECT_EQ(items[0].suspiciousReasons, item.suspiciousReasons);
    EXPECT_TRUE(items[0].hasFullWebAccess);

    const USBVolumeScanResult stick = volume(QStringLiteral("KINGSTON"), false, 2);
    const QList<USBVolumeScanResult> volumes =
        throughQml(GuardUSBVolumeList(QList<USBVolumeScanResult>{stick})).records();
    ASSERT_EQ(volumes.size(), 1);
    EXPECT_EQ(volumes[0].volumeName, QStringLiteral("KINGSTON"));
    // Two threats, so that the nested list is checked for its length and, through the second
    // entry, autorun1.inf, for its order.
    ASSERT_EQ(volumes[0].threats.size(), 2);
    EXPECT_EQ(volumes[0].threats[1].fileName, stick.threats[1].fileName);

    // What is no list of grants reads as none.
    for (const QVariant& other : {QVariant(), QVariant(42), QVariant(QVariantList{QString("x")})})
        EXPECT_EQ(other.value<GuardTCCPermissionList>().count(), 0);
}
