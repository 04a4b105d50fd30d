// The privacy hub's system sections offscreen over the sample controller: what each shows
// before, after and with findings, what its buttons ask of the controller, and "Odblokuj" on
// real files of the build volume.

#include "ExtendedAttributes.h"
#include "InLanguage.h"
#include "PrivacyHubScreenFixture.h"
#include "PrivacyHubSystemRecordBuilders.h"
#include "QuarantineAuditor.h"
#include "design/Tint.h"
#include "TintColor.h"

#include <QDir>
#include <QTemporaryDir>

using namespace zelvix;
using namespace zelvix::test;

namespace {

// Drives the system sections through the loaded QML scene: tests put audit records into the
// controller's system state, load the screen, open a section by its id and read items back by
// object name. State set before load() checks how a section is first built, while state set
// afterwards and followed by settle() or publish() checks that the open section follows the
// change. Button tests clear the recorded calls, press, and then compare the engine calls and the
// controller's other calls with what that press should add. The fixture's controller is shared by
// all steps of a test, so the order of clearing, clicking and checking matters. Each test finishes
// by requiring that loading and using the scene raised no warnings.
class PrivacyHubSystemScreenTest : public PrivacyHubScreenTest
{
};

// Reads one text per item, in the order given. An item that bears the name itself is read
// directly, otherwise the named item is looked up beneath it, so the helper takes either a list of
// rows or a list of the labels themselves. In the second case the label must exist in every row,
// because the lookup result is dereferenced at once.
QStringList texts(const QList<QQuickItem*>& items, const QString& name)
{
    QStringList list;
    for (QQuickItem* item : items)
        list.append(item->objectName() == name ? item->property("text").toString()
                                               : findItem(item, name)->property("text").toString());
    return list;
}

// A missing item counts as not plain, so a renamed label fails the expectation instead of crashing
// the test. The format needs its own check because the text property returns the same string
// whether or not markup such as "<b>" would be rendered.
bool isPlainText(QQuickItem* item)
{
    return item && item->property("textFormat").toInt() == int(Qt::PlainText);
}

// Returns an invalid colour for a missing item, which cannot equal a valid tint, so the comparison
// fails cleanly. Badges keep their tint in "textColor", hence the property argument.
QColor colour(QQuickItem* item, const char* property = "color")
{
    return item ? item->property(property).value<QColor>() : QColor();
}

} // namespace

TEST_F(PrivacyHubSystemScreenTest, EverySystemSectionIsBuiltAndLoadsWithoutWarnings)
{
    QmlLoadChecker checker;
    ASSERT_TRUE(load(checker));
    for (const char* section : {"ransomwareEarlyWarning", "quarantineGatekeeper", "systemExtensions",
                                "sudoersRoot", "profiles", "processTree", "dylibAudit"}) {
        openSection(checker, section);
        // The placeholder must be absent altogether, not merely hidden; the streamed id tells
        // which section of the loop failed.
        EXPECT_EQ(find(checker, "sectionPlaceholder"), nullptr) << section;
    }
    // Opened a second time, after another section has taken its place, and with no processes
    // supplied, so the count in the title is 0.
    openSection(checker, "processTree");
    EXPECT_EQ(text(find(checker, "processTitle")), QString::fromUtf8("Process Tree & Anomalies (0)"));
    expectNoWarnings(checker);
}

TEST_F(PrivacyHubSystemScreenTest, HeaderButtonsRunOnlyTheirOwnAudit)
{
    controller.system()->setLoadingProfiles(true);
    QmlLoadChecker checker;
    ASSERT_TRUE(load(checker));
    // Pairs each section with its header item and the single engine call expected from that
    // header's button. The button has the same object name in all four headers, so it is searched
    // for beneath the header and not in the whole scene.
    struct Case
    {
        const char* section;
        const char* header;
        /// The engine's audit the screen asks for.
        const char* call;
    };
    for (const Case& c : {Case{"ransomwareEarlyWarning", "ransomwareHeader", "auditRansomware"},
                          Case{"quarantineGatekeeper", "quarantineHeader", "auditQuarantine"},
                          Case{"systemExtensions", "kextHeader", "auditSystemExtensions"},
                          Case{"sudoersRoot", "sudoersHeader", "auditSudoersAndHelpers"}}) {
        openSection(checker, c.section);
        // Cleared after the section is open, so that anything recorded while loading or opening
        // cannot be mistaken for the effect of the click.
        controller.clearCalls();
        clickAndSettle(findItem(find(checker, c.header), "sectionActionButton"));
        // Comparing with a one-element list catches a missing call, a repeated call and the audit
        // of a different section alike.
        EXPECT_EQ(controller.engineCalls(), QStringList{QLatin1String(c.call)}) << c.section;
        EXPECT_TRUE(controller.calls.isEmpty()) << c.section;
    }
    // Kept out of the table because this section's button is called "scanButton" and sits beneath
    // "dylibScan", not in a header with a "sectionActionButton".
    openSection(checker, "dylibAudit");
    controller.clearCalls();
    clickAndSettle(findItem(find(checker, "dylibScan"), "scanButton"));
    EXPECT_EQ(controller.engineCalls(), QStringList{"auditDylibs"});
    // The profile audit runs once, at the controller's start: its section has no button.
    openSection(checker, "profiles");
    // Both button names used above are looked for, since either kind would give the section a way
    // to start an audit.
    EXPECT_EQ(find(checker, "sectionActionButton"), nullptr);
    EXPECT_EQ(find(checker, "scanButton"), nullptr);
    expectNoWarnings(checker);
}

TEST_F(PrivacyHubSystemScreenTest, DylibSectionBeforeAndAfterAResult)
{
    // Set before load(), so the section is first built with an audit under way and no result:
    // count 0, no summary strip, a visible spinner and the progress text in the empty card.
    controller.system()->setLoadingDylibs(true);
    QmlLoadChecker checker;
    ASSERT_TRUE(load(checker));
    openSection(checker, "dylibAudit");
    EXPECT_EQ(text(find(checker, "dylibTitle")), QString::fromUtf8("Dylib & DYLD Injection Audit (0)"));
    EXPECT_FALSE(shown(find(checker, "dylibSummary")));
    EXPECT_TRUE(shown(findItem(find(checker, "dylibScan"), "scanSpinner")));
    EXPECT_EQ(text(findItem(find(checker, "dylibEmptyCard"), "cleanCardText")),
              QString::fromUtf8("Analyzing process memory and DYLD variables..."));

    controller.system()->setLoadingDylibs(false);
    // Two items of which one is suspicious, so that the counts can be told apart: the title counts
    // both items, the verdict counts only the suspicious one, and 350 is the separate number of
    // libraries examined.
    controller.system()->setDylibAuditResult(
        dylibResult({dylib("<b>x</b>", true, ThreatSeverity::critical, CodeSignStatus::adHoc, "<i>d</i>"),
                     dylib("ok", false)},
                    350));
    publish();
    EXPECT_EQ(text(find(checker, "dylibTitle")), QString::fromUtf8("Dylib & DYLD Injection Audit (2)"));
    EXPECT_TRUE(shown(find(checker, "dylibSummary")));
    EXPECT_EQ(text(find(checker, "dylibScanned")), QStringLiteral("Libraries examined in processes: 350"));
    EXPECT_EQ(text(find(checker, "dylibVerdict")), QString::fromUtf8("Detected 1 anomaly"));
    EXPECT_FALSE(shown(find(checker, "dylibEmptyCard")));
    const QList<QQuickItem*> cards = QuickItemSearch::findItems(checker.root(), "dylibCard");
    ASSERT_EQ(cards.size(), 2);
    // The literal tags must come through unchanged. This alone does not show how they are drawn,
    // which is why the text format is checked next.
    EXPECT_EQ(text(findItem(cards[0], "dylibName")), QStringLiteral("<b>x</b>"));
    EXPECT_TRUE(isPlainText(findItem(cards[0], "dylibName")));
    EXPECT_TRUE(isPlainText(findItem(cards[0], "dylibDetails")));
    EXPECT_EQ(colour(findItem(cards[0], "dylibIcon")), Tints::color(Tint::red));
    // The second item was built without details, so its line is hidden instead of leaving an empty
    // row in the card.
    EXPECT_FALSE(shown(findItem(cards[1], "dylibDetails")));
    EXPECT_EQ(text(findItem(cards[1], "dylibSignature")), QStringLiteral("No digital signature"));
    expectNoWarnings(checker);
}

TEST_F(PrivacyHubSystemScreenTest, ProfilesShowOnlyTheCleanCardUntilTheirOneReport)
{
    // Loading without a report is the state in which the clean card carries the query text, and
    // the summary and the risk pills stay hidden.
    controller.system()->setLoadingProfiles(true);
    QmlLoadChecker checker;
    ASSERT_TRUE(load(checker));
    openSection(checker, "profiles");
    EXPECT_FALSE(shown(find(checker, "profilesSummary")));
    EXPECT_FALSE(shown(find(checker, "riskPills")));
    EXPECT_EQ(text(findItem(find(checker, "profilesCleanCard"), "cleanCardText")),
              QString::fromUtf8("Querying the system's MDM profile database..."));

    ConfigurationProfilesReport report;
    // The total of 2 differs from the single suspicious profile on purpose: the detail line shows
    // the total, while the status and the cards follow the suspicious list.
    report.totalProfilesCount = 2;
    report.isMDMEnrolled = true;
    report.hasForcedProxy = true;
    report.suspiciousProfiles = {
        profile("<b>Proxy</b>", std::nullopt, ThreatSeverity::info, {"jeden", "dwa"})};
    controller.system()->setLoadingProfiles(false);
    controller.system()->setProfilesReport(report);
    QmlLoadChecker::settle();
    EXPECT_EQ(text(find(checker, "profilesDetail")),
              QString::fromUtf8("Installed profiles: 2 • MDM management: Active"));
    EXPECT_EQ(text(find(checker, "profilesStatus")), QStringLiteral("1 anomaly"));
    const QList<QQuickItem*> pills = QuickItemSearch::findItems(checker.root(), "riskPill");
    ASSERT_EQ(pills.size(), 3);
    // Only the forced proxy is set in the report, so the middle pill's dot turns red while the
    // first one stays green.
    EXPECT_EQ(colour(findItem(pills[1], "pillDot")), Tints::color(Tint::red));
    EXPECT_EQ(colour(findItem(pills[0], "pillDot")), Tints::color(Tint::green));
    QQuickItem* card = find(checker, "profileCard");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(text(findItem(card, "profileName")), QStringLiteral("<b>Proxy</b>"));
    EXPECT_TRUE(isPlainText(findItem(card, "profileName")));
    EXPECT_EQ(text(findItem(card, "profileSeverity")), QStringLiteral("Info"));
    // The severity is only info, yet the badge is red: profile cards do not grade their colour by
    // severity.
    EXPECT_EQ(colour(findItem(card, "profileSeverity"), "textColor"), Tints::color(Tint::red));
    // The profile has no organisation, which the line spells out as "Unknown" instead of dropping
    // that part.
    EXPECT_EQ(text(findItem(card, "profileIdentifier")),
              QString::fromUtf8("ID: com.example.<b>Proxy</b> • Org: Unknown"));
    EXPECT_EQ(QuickItemSearch::findItems(card, "profileReason").size(), 2);
    EXPECT_FALSE(shown(find(checker, "profilesCleanCard")));
    expectNoWarnings(checker);
}

TEST_F(PrivacyHubSystemScreenTest, RansomwareSudoersAndExtensionsBeforeAndAfterTheirAudits)
{
    QmlLoadChecker checker;
    ASSERT_TRUE(load(checker));
    openSection(checker, "ransomwareEarlyWarning");
    EXPECT_TRUE(shown(find(checker, "ransomwareCleanCard")));
    // The card is visible before any audit, but its detail line waits for a result, because there
    // is no file count to report yet.
    EXPECT_FALSE(shown(findItem(find(checker, "ransomwareCleanCard"), "cleanCardDetail")));
    RansomwareAuditResult clean;
    clean.scannedFilesCount = 42;
    controller.system()->setRansomwareAuditResult(clean);
    QmlLoadChecker::settle();
    EXPECT_EQ(text(findItem(find(checker, "ransomwareCleanCard"), "cleanCardDetail")),
              QString::fromUtf8("Analyzed 42 file(s) in user folders. All safe."));
    // The indicators' names, read in Polish from here on.
    const InLanguage polish(AppLanguage::polish);
    RansomwareAuditResult hit;
    // One indicator of each of two types, in a fixed order, so the row checks below cover both the
    // label mapping and the order of the list.
    hit.threats = {indicator("a.locky", RansomwareIndicatorType::knownExtension),
                   indicator("<b>README</b>.txt", RansomwareIndicatorType::ransomNote)};
    controller.system()->setRansomwareAuditResult(hit);
    QmlLoadChecker::settle();
    QList<QQuickItem*> rows = QuickItemSearch::findItems(checker.root(), "ransomwareRow");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(texts(rows, "threatTitle"), (QStringList{"a.locky", "<b>README</b>.txt"}));
    EXPECT_EQ(texts(rows, "threatLabel"),
              (QStringList{"Znane rozszerzenie ransomware", "Notatka z żądaniem okupu (Ransom Note)"}));
    EXPECT_TRUE(isPlainText(findItem(rows[1], "threatTitle")));
    EXPECT_FALSE(shown(find(checker, "ransomwareCleanCard")));

    openSection(checker, "sudoersRoot");
    EXPECT_TRUE(shown(find(checker, "sudoersCompliantCard")));
    // No rule issues and one suspicious helper with two reasons. The helper becomes a row of its
    // own, its reasons are joined as "a; b" on one line, and the label used by ransomware rows
    // stays hidden.
    controller.system()->setSudoersReport(SudoersIntegrityReport{{}, {helper("com.example.vpn", true, {"a", "b"})}});
    QmlLoadChecker::settle();
    rows = QuickItemSearch::findItems(checker.root(), "sudoersRow");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(text(findItem(rows[0], "threatTitle")), QStringLiteral("com.example.vpn"));
    EXPECT_EQ(text(findItem(rows[0], "threatDetails")), QStringLiteral("a; b"));
    EXPECT_FALSE(shown(findItem(rows[0], "threatLabel")));
    EXPECT_FALSE(shown(find(checker, "sudoersCompliantCard")));

    openSection(checker, "systemExtensions");
    EXPECT_TRUE(shown(find(checker, "systemExtensionsCleanCard")));
    SystemExtensionsAuditReport report;
    // Neither item is suspicious, yet both get a row and the clean card goes away: here the rows
    // list all the extensions, not just the flagged ones.
    report.items = {
        extensionItem("Audio.kext", SystemExtensionKind::kernelExtension, CodeSignStatus::appleSystem, false),
        extensionItem("drv", SystemExtensionKind::driverExtension, CodeSignStatus::developerIDUnnotarized,
                      false)};
    controller.system()->setSystemExtensionsReport(report);
    QmlLoadChecker::settle();
    rows = QuickItemSearch::findItems(checker.root(), "kextRow");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(findItem(rows[0], "kextIcon")->property("name").toString(), QStringLiteral("cpu.fill"));
    // Not suspicious, so the accent symbol beside an orange verdict.
    EXPECT_EQ(colour(findItem(rows[1], "kextIcon")), Tints::color(Tint::accent));
    EXPECT_EQ(colour(findItem(rows[1], "kextSignature"), "textColor"), Tints::color(Tint::orange));
    EXPECT_FALSE(shown(find(checker, "systemExtensionsCleanCard")));
    expectNoWarnings(checker);
}

TEST_F(PrivacyHubSystemScreenTest, QuarantineCardsShowTheirLinesOnlyWhenKnown)
{
    // The first item has an agent and a 320-character address (20 for the prefix plus 300 times
    // "x") to force shortening; the second has neither, but has two reasons. Setting the list
    // before load() means the cards exist as soon as the section opens.
    controller.system()->setQuarantineAuditItems(QList<QuarantineAuditItem>{
        download("/home/u/Downloads/<b>Tool.pkg", CodeSignStatus::developerIDNotarized, {},
                 QStringLiteral("Firefox"),
                 QStringLiteral("https://example.com/") + QString(300, QLatin1Char('x'))),
        download("/home/u/Downloads/run.sh", CodeSignStatus::unsigned_, {"jeden", "dwa"})});
    QmlLoadChecker checker;
    ASSERT_TRUE(load(checker));
    openSection(checker, "quarantineGatekeeper");
    const QList<QQuickItem*> cards = QuickItemSearch::findItems(checker.root(), "quarantineCard");
    ASSERT_EQ(cards.size(), 2);
    EXPECT_EQ(text(findItem(cards[0], "quarantineFileName")), QStringLiteral("<b>Tool.pkg"));
    EXPECT_TRUE(isPlainText(findItem(cards[0], "quarantineFileName")));
    EXPECT_EQ(text(findItem(cards[0], "quarantineAgent")), QStringLiteral("Downloaded by: Firefox"));
    QQuickItem* origin = findItem(cards[0], "quarantineOrigin");
    EXPECT_TRUE(shown(origin));
    // The long address must stay on one line and be cut off, so it cannot stretch the card.
    // Checking both properties rules out a label that wraps and one that is wide enough to show
    // everything.
    EXPECT_EQ(origin->property("lineCount").toInt(), 1);
    EXPECT_TRUE(origin->property("truncated").toBool());
    EXPECT_FALSE(shown(findItem(cards[1], "quarantineAgent")));
    EXPECT_FALSE(shown(findItem(cards[1], "quarantineOrigin")));
    // The items passed here are the reason labels themselves, so texts() reads them directly. Each
    // reason is its own line with a bullet in front.
    EXPECT_EQ(texts(QuickItemSearch::findItems(cards[1], "quarantineReason"), "quarantineReason"),
              (QStringList{QString::fromUtf8("• jeden"), QString::fromUtf8("• dwa")}));
    EXPECT_EQ(findItem(cards[1], "quarantineIcon")->property("name").toString(),
              QStringLiteral("exclamationmark.triangle.fill"));
    EXPECT_FALSE(shown(find(checker, "quarantineCleanCard")));

    // Neither file exists: confirmed, the removal fails, and no audit is asked for.
    controller.clearCalls();
    clickAndSettle(findItem(cards[1], "unblockButton"));
    clickAndSettle(find(checker, "alertConfirm"));
    EXPECT_TRUE(controller.engineCalls().isEmpty()) << controller.engineCalls().join(' ').toStdString();
    EXPECT_TRUE(controller.calls.isEmpty()) << controller.calls.join(' ').toStdString();
    // A failed removal leaves the list as it was; the card is not taken away in advance.
    EXPECT_EQ(QuickItemSearch::findItems(checker.root(), "quarantineCard").size(), 2);
    expectNoWarnings(checker);
}

TEST_F(PrivacyHubSystemScreenTest, UnblockAsksThenLiftsTheMarkOfARealFileThenAsksForTheAuditAgain)
{
    // On the build volume: Debian 12's tmpfs keeps no user attributes.
    QTemporaryDir folder(QDir::currentPath() + QStringLiteral("/unblock-XXXXXX"));
    ASSERT_TRUE(folder.isValid());
    const QString marked = folder.filePath(QStringLiteral("Setup.pkg"));
    const QString unmarked = folder.filePath(QStringLiteral("Plain.pkg"));
    // Both files have the same one-byte content, so the extended attribute written below is the
    // only thing that distinguishes them for the unblock step.
    for (const QString& path : {marked, unmarked}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    const QString attribute = QuarantineAuditor::attributeName;
    // Writing the attribute doubles as the probe for file system support. Without it the removal
    // could not be observed, so the test is skipped, not failed.
    if (!platform::ExtendedAttributes::write(marked, attribute, "0083;5f3a1b2c;Firefox"))
        GTEST_SKIP() << "the build volume keeps no user extended attributes";
    // The mark a Mac gives without a namespace lives in "user." here.
    EXPECT_EQ(platform::ExtendedAttributes::systemName(attribute), QByteArray("user.com.apple.quarantine"));
    // The unmarked file comes first, so cards[0] is the one with nothing to lift and cards[1] the
    // one with the mark.
    controller.system()->setQuarantineAuditItems(QList<QuarantineAuditItem>{
        download(unmarked, CodeSignStatus::unsigned_, {"r"}), download(marked, CodeSignStatus::unsigned_, {"r"})});

    QmlLoadChecker checker;
    ASSERT_TRUE(load(checker));
    openSection(checker, "quarantineGatekeeper");
    controller.clearCalls();
    const QList<QQuickItem*> cards = QuickItemSearch::findItems(checker.root(), "quarantineCard");
    ASSERT_EQ(cards.size(), 2);

    // Looked up once and reused: the dialog item exists while hidden, so visibility is what tells
    // whether a question is open.
    QQuickItem* question = find(checker, "unblockConfirmation");
    EXPECT_FALSE(shown(question));
    // Confirmed on the file without a mark: nothing is removed, so no new audit may be requested.
    clickAndSettle(findItem(cards[0], "unblockButton"));
    clickAndSettle(find(checker, "alertConfirm"));
    EXPECT_TRUE(controller.engineCalls().isEmpty()) << controller.engineCalls().join(' ').toStdString();
    EXPECT_TRUE(controller.calls.isEmpty()) << controller.calls.join(' ').toStdString();

    // The press only asks; cancelled, the mark stays.
    clickAndSettle(findItem(cards[1], "unblockButton"));
    ASSERT_TRUE(shown(question));
    EXPECT_EQ(text(find(checker, "alertTitle")), QString::fromUtf8("Unblock the file “Setup.pkg”?"));
    // Read while the question is still open, to show that pressing the button has not touched the
    // file yet.
    EXPECT_TRUE(platform::ExtendedAttributes::read(marked, attribute).has_value());
    clickAndSettle(find(checker, "alertCancel"));
    EXPECT_FALSE(shown(question));
    EXPECT_TRUE(platform::ExtendedAttributes::read(marked, attribute).has_value());
    EXPECT_TRUE(controller.engineCalls().isEmpty());
    EXPECT_TRUE(controller.calls.isEmpty());

    clickAndSettle(findItem(cards[1], "unblockButton"));
    clickAndSettle(find(checker, "alertConfirm"));
    EXPECT_FALSE(shown(question));
    EXPECT_FALSE(platform::ExtendedAttributes::read(marked, attribute).has_value());
    // The audit is requested only after a removal that succeeded, and exactly once. The earlier
    // attempt and the cancelled one added nothing to this list.
    EXPECT_EQ(controller.engineCalls(), QStringList{"auditQuarantine"});
    EXPECT_TRUE(controller.calls.isEmpty());
    // Once gone, a second confirmed press changes nothing.
    clickAndSettle(findItem(cards[1], "unblockButton"));
    clickAndSettle(find(checker, "alertConfirm"));
    // The calls were not cleared in between, so the unchanged one-element list proves that the
    // second press added no audit.
    EXPECT_EQ(controller.engineCalls(), QStringList{"auditQuarantine"});
    EXPECT_TRUE(controller.calls.isEmpty());

    // The audit's new list holds nothing: the clean card takes the cards' place.
    ASSERT_EQ(controller.fakeEngine->quarantineAudits.size(), 1);
    // Answers the one pending request with an empty list, which plays the part of the engine
    // finishing; until now the screen had only asked.
    controller.fakeEngine->quarantineAudits.last().succeed(QList<QuarantineAuditItem>{});
    QmlLoadChecker::settle();
    EXPECT_TRUE(QuickItemSearch::findItems(checker.root(), "quarantineCard").isEmpty());
    {
        // The language guard lives just for this block, so only the clean card's text is read in
        // Polish.
        const InLanguage polish(AppLanguage::polish);
        EXPECT_EQ(text(findItem(find(checker, "quarantineCleanCard"), "cleanCardText")),
                  QString::fromUtf8("Brak niebezpiecznych lub niepodpisanych plików w kwarantannie sieciowej."));
    }
    expectNoWarnings(checker);
}
