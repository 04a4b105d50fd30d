/*
 * Walks the guard tab through its states for a screenshot run: alerts, overview, a running and a
 * finished scan, findings in several layouts, the threat graph and the state before any scan. One
 * controller filled with sample data is put behind the real window; steps change the controller or
 * set properties on named items, and captures between them save what is shown. The steps build on
 * each other, so moving one changes the pictures after it. Overview pictures need scrolling, so
 * they go through `captureOverviewAt` instead of the plain window capture. The last step selects
 * the dashboards again.
 */
#include "GuardScreenshots.h"

#include "GuardControllerStandIn.h"
#include "GuardFindingItem.h"
#include "GuardJson.h"
#include "GuardPhrase.h"
#include "MenuBarView.h"
#include "QuickItemSearch.h"
#include "ScreenshotRun.h"
#include "SystemIntegritySentinel.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>

namespace zelvix {
namespace {

// Time for the window to redraw after a change; the first showing of the tab gets twice as much,
// 1400 ms.
constexpr int kSettleMilliseconds = 700;

QString home()
{
    return QStringLiteral("/home/anna");
}

// `relative` has no leading slash, as one is added here: `.zshrc` becomes the file URL of
// `/home/anna/.zshrc`.
QUrl homeFile(const char* relative)
{
    return QUrl::fromLocalFile(home() + QLatin1Char('/') + QString::fromUtf8(relative));
}

// Fills in what the sample findings share and leaves the caller to override what differs. The
// callers here pass an empty title and set a `GuardSentence` built from a phrase kind afterwards,
// which can be worded in each language.
GuardFinding finding(const char* title, ThreatSeverity severity, FindingCategory category, const char* target)
{
    GuardFinding made;
    // New on every call, so a finding can be looked up by id only through copies of the same
    // session.
    made.id = QUuid::createUuid();
    made.title = GuardSentence::fromPolish(QString::fromUtf8(title));
    made.targetURL = homeFile(target);
    made.category = category;
    made.severity = severity;
    // Falls within the sample scan, which runs from about 97 to 90 seconds before now.
    made.detectedAt = QDateTime::currentDateTime().addSecs(-95);
    made.evidence.sha256 = QStringLiteral("3f7c2b9d8e41a6c05d9b72e4f18a3c6d0e5b94a27c81f3d6e0a9b4c7d2e5f8a1");
    made.evidence.detectionEngine = QStringLiteral("PersistenceScanner");
    made.isQuarantinable = true;
    return made;
}

// The order of the findings in the list matters: `add` expands the first, the dropper, and graphs
// the second, the launch agent. The six cover four severities and both values of
// `isQuarantinable`, so the list shows its different kinds of rows.
ScanSession sampleSession()
{
    GuardFinding dropper =
        finding("", ThreatSeverity::critical, FindingCategory::malwareSignature, "Downloads/Player_Installer.command");
    dropper.title = GuardSentence::of(GuardPhraseKind::titleDetectionInFile,
                                       {"Adload.Dropper.Script", "Player_Installer.command"});
    dropper.evidence.md5 = QStringLiteral("9e107d9d372bb6826bd81d3542a419d6");
    dropper.evidence.fileSize = 48'213;
    dropper.evidence.matchedRuleName = QStringLiteral("ADLOAD_DROPPER_SCRIPT");
    dropper.evidence.detectionEngine = QStringLiteral("SignatureEngine");
    // Seven matches, added as plain sentences because they are pieces of script and not wording to
    // translate.
    for (const char* matched : {"curl -fsSL http://", "chmod +x /tmp/.", "launchctl load -w",
                                "base64 --decode", "xattr -d com.apple.quarantine", "osascript -e", "nohup"})
        dropper.evidence.matched.append(GuardSentence::plain(QString::fromUtf8(matched)));

    GuardFinding agent =
        finding("", ThreatSeverity::high, FindingCategory::userLaunchAgent, "Library/LaunchAgents/com.update.helper.plist");
    agent.title = GuardSentence::of(GuardPhraseKind::titleUnsignedSystemService, {"com.update.helper"});
    agent.executableURL = homeFile(".local/share/.helper/updaterd");
    // As the start-up judge makes it: about the file that declares the entry, measured there.
    agent.subject = FindingSubject::entryFile;
    agent.rule = FindingRule::unsignedSystemService;
    agent.evidence.fileSize = 612;

    // One sentence serves both as the matched reason and, in its Polish form, as the rule name, so
    // the two cannot drift apart.
    const GuardSentence download = GuardSentence::of(GuardPhraseKind::reasonPersistenceDownloadAndRun);
    GuardFinding autostart =
        finding("", ThreatSeverity::high, FindingCategory::loginItem, ".config/autostart/update-notifier.desktop");
    autostart.title = GuardSentence::withValues(
        GuardPhraseKind::nameXdgAutostart, {GuardSentence::plain(QStringLiteral("update-notifier.desktop"))});
    autostart.executableURL = QUrl::fromLocalFile(QStringLiteral("/usr/bin/curl"));
    autostart.subject = FindingSubject::entryFile;
    autostart.evidence.fileSize = 214;
    autostart.evidence.matched = {download};
    autostart.evidence.matchedRuleName = download.polish();
    autostart.evidence.detectionEngine = QStringLiteral("Heuristic");

    // Titles and reasons as the kit writes them, so the screens word them in each language.
    GuardFinding extension = finding("", ThreatSeverity::medium, FindingCategory::browserExtension,
                                     ".config/chromium/Default/Extensions/kbfnbcaeplbcioakkpcpgfkobkghlhen");
    extension.title = GuardSentence::of(GuardPhraseKind::titleSuspiciousExtension, {"Chromium", "Coupon Helper"});
    extension.evidence.matched = {GuardSentence::of(GuardPhraseKind::reasonExtensionAllSites),
                                  GuardSentence::of(GuardPhraseKind::reasonExtensionInterception)};
    extension.isQuarantinable = false;

    GuardFinding script = finding("", ThreatSeverity::low, FindingCategory::startupScript, ".zshrc");
    script.title = GuardSentence::of(GuardPhraseKind::titleStartupScript, {".zshrc"});
    script.subject = FindingSubject::entryFile;
    script.rule = FindingRule::startupScript;
    // Replaces the hash that `finding` puts in every sample.
    script.evidence.sha256 = QStringLiteral("N/A");
    script.isQuarantinable = false;

    GuardFinding daemon =
        finding("", ThreatSeverity::high, FindingCategory::userLaunchAgent, "Library/LaunchAgents/org.old.sync.plist");
    daemon.title = GuardSentence::of(GuardPhraseKind::titleOrphanedEntry, {"org.old.sync"});
    daemon.evidence.codeSigning.status = CodeSignStatus::adHoc;
    daemon.subject = FindingSubject::entryFile;
    daemon.rule = FindingRule::orphanedEntry;

    ScanSession session;
    session.id = QUuid::createUuid();
    session.completedAt = QDateTime::currentDateTime().addSecs(-90);
    // Start, end and duration have to agree: 7'080 ms before the end is the 7.08 s given below.
    session.startedAt = session.completedAt.addMSecs(-7'080);
    session.itemsScannedCount = 1'284;
    session.durationSeconds = 7.08;
    session.findings = {dropper, agent, autostart, extension, script, daemon};
    return session;
}

// Four alerts, newest first: now, then 40, 120 and 300 seconds ago. They share one reading of the
// clock, so the gaps between them are exact.
QList<RealTimeSecurityAlert> sampleAlerts()
{
    const QDateTime now = QDateTime::currentDateTime();
    return {
        RealTimeSecurityAlerts::threatDetected(QUuid::createUuid(), now,
                                               homeFile("Downloads/invoice_2025.pdf.app")),
        RealTimeSecurityAlerts::suspiciousInstaller(
            QUuid::createUuid(), now.addSecs(-40), homeFile("Downloads/FreeVPN_Setup.pkg"),
            ThreatSeverity::high,
            {GuardSentence::of(GuardPhraseKind::reasonInstallerHeaderCommand,
                               {QStringLiteral("curl -fsSL")})}),
        RealTimeSecurityAlerts::deviceAccess(QUuid::createUuid(), now.addSecs(-120),
                                             PrivacyDeviceType::microphone, QString(),
                                             GuardSentence::plain(QStringLiteral("zoom"))),
        RealTimeSecurityAlerts::threatDetected(QUuid::createUuid(), now.addSecs(-300),
                                               homeFile("Downloads/crack.sh")),
    };
}

SystemIntegrityReport sampleIntegrity()
{
    SystemIntegrityReport report;
    report.sipStatus.isEnabled = true;
    report.gatekeeperStatus.isEnabled = true;
    report.firewallStatus.isEnabled = true;
    // Score and grade come from the sentinel's own functions, the grade from the score, so the
    // card shows a pair that the real rules produce. The flags are passed by position, so keep
    // their order in step with `scoreOf`.
    report.overallScore = SystemIntegritySentinel::scoreOf(true, true, false, true, false);
    report.securityGrade = SystemIntegritySentinel::gradeOf(report.overallScore);
    return report;
}

// One added, one modified and one removed entry, so each list of the report has something to show.
// The added entry is the same launch agent that `sampleSession` reports as a finding.
BaselineDiffReport sampleDiff()
{
    PersistenceScanItem added;
    added.id = home() + QStringLiteral("/Library/LaunchAgents/com.update.helper.plist");
    added.name = GuardSentence::plain(QStringLiteral("com.update.helper"));
    added.category = FindingCategory::userLaunchAgent;
    PersistenceScanItem removed;
    removed.id = home() + QStringLiteral("/Library/LaunchAgents/org.gnome.backup.plist");
    removed.name = GuardSentence::plain(QStringLiteral("org.gnome.backup"));
    BaselineModifiedItem modified;
    modified.currentItem.id = QStringLiteral("/Library/LaunchDaemons/org.cups.helper.plist");
    modified.currentItem.name = GuardSentence::plain(QStringLiteral("org.cups.helper"));
    // Two changes for one item; the second sentence takes the display names of the old and the new
    // signing status as its values.
    modified.changes = {GuardSentence::of(GuardPhraseKind::baselineExecutableChanged),
                        GuardSentence::of(GuardPhraseKind::baselineSignatureChanged,
                                          {CodeSignStatuses::displayName(CodeSignStatus::developerIDNotarized),
                                           CodeSignStatuses::displayName(CodeSignStatus::unsigned_)})};
    BaselineDiffReport report;
    report.addedItems = {added};
    report.modifiedItems = {modified};
    report.removedItems = {removed};
    return report;
}

// Null when the window has no root object, and callers also have to expect null when the search
// finds no item of that name.
QQuickItem* find(QQuickView* window, const char* name)
{
    return window->rootObject() ? QuickItemSearch::findItem(window->rootObject(), QString::fromLatin1(name))
                                : nullptr;
}

// Does nothing when the item is not found, so an item renamed in QML gives no error here: the next
// picture simply shows the former state.
void setOn(QQuickView* window, const char* item, const char* property, const QVariant& value)
{
    if (QQuickItem* found = find(window, item))
        found->setProperty(property, value);
}

/// Scrolls the overview to `item` (its end when there is none), as far as it scrolls.
void scrollOverviewTo(QQuickView* window, const char* item)
{
    QQuickItem* flickable = find(window, "dashboardScroller");
    if (!flickable)
        return;
    // The furthest scroll position, or 0 when the content fits. With content 1800 high in a view
    // of 600 it is 1200: an item at 300 scrolls to 300, one at 1500 stops at 1200.
    const qreal end = std::max<qreal>(0, flickable->property("contentHeight").toReal() - flickable->height());
    // A name that is not found ends like a null `item`, at the bottom. `y()` is relative to the
    // item's parent, so the item has to sit directly in the scrolled content for it to be a scroll
    // position.
    QQuickItem* target = item ? find(window, item) : nullptr;
    flickable->setProperty("contentY", target ? std::min(end, target->y()) : end);
}

/// Saves the window as `name`, per language, once the overview is scrolled to `item` and the
/// new language has been drawn.
void captureOverviewAt(ScreenshotRun& run, QQuickView* window, const char* item, const char* name)
{
    // `item` and `name` are kept as bare pointers until the timers fire, so pass string literals.
    run.captureAsync(ScreenshotCoverage::everyLanguage,
                     [window, item, name](const ScreenshotTarget& target, ScreenshotRun::Next next) {
                         // Two waits in a row: the new language can change the heights, so the
                         // scroll position is worked out after it has settled, and the scrolled
                         // view then needs time to draw. `[=]` copies `target` and `next`, which
                         // the timers use after this callback has returned. The window as context
                         // drops the timers if it is destroyed.
                         QTimer::singleShot(ScreenshotRun::kLanguageSettleMilliseconds, window, [=] {
                             scrollOverviewTo(window, item);
                             QTimer::singleShot(kSettleMilliseconds, window, [=] {
                                 target.save(window->grabWindow(), QString::fromLatin1(name));
                                 // Called last, so the run goes on only after the picture has been
                                 // taken and handed to `save`.
                                 next();
                             });
                         });
                     });
}

} // namespace

void GuardScreenshots::add(ScreenshotRun& run, QQuickView* window)
{
    // Without a window, a root object or a `MenuBarView` in it, no step is added and the run
    // simply lacks the guard pictures.
    auto* view = window && window->rootObject() ? window->rootObject()->findChild<MenuBarView*>() : nullptr;
    if (!view)
        return;
    // The stand-in lives as long as the window shows it, to the end of the run.
    auto* controller = new GuardControllerStandIn;
    // The window becomes the owner and deletes the controller with itself.
    controller->setParent(window);
    // Made once and copied into the steps, because the ids are new on each call: the expanded row
    // is found by the id of a finding in this very session.
    const ScanSession session = sampleSession();
    const GuardFinding graphed = session.findings[1];

    run.step(0, [window, view, controller, session] {
        // The view gets the controller first, and the tab is selected last, when all the sample
        // state is in place.
        window->rootObject()->setProperty("guardController", QVariant::fromValue<QObject*>(controller));
        GuardShieldStatus shields = initialGuardShieldStatus();
        // Counted from the session, so the number on the shield matches the findings listed.
        shields.activeThreatsCount = GuardFindings::activeCount(session.findings);
        shields.isRansomwareSentinelActive = false;
        controller->setShields(shields);
        controller->setSession(session);
        controller->setAlerts(sampleAlerts());
        controller->dashboard()->setSystemIntegrityReport(sampleIntegrity());
        // Three records and, below, fourteen baseline items, all with default contents: only their
        // number is set.
        controller->quarantinedItems = GuardVaultList(QList<QuarantineRecord>(3));
        SystemBaselineSnapshot baseline;
        baseline.items.resize(14);
        controller->activeBaseline = GuardBaselineItem(baseline);
        // Here and in the later steps, `publish()` follows the fields that are written directly,
        // once all of them are set.
        controller->publish();
        view->setSelectedTab(MenuBarView::Tab::guardTab);
    });
    // The tab's first showing compiles its screens.
    run.step(kSettleMilliseconds * 2, {});
    run.captureWindow(window, QStringLiteral("guard-alerts"));
    // No item is named, so this one scrolls to the end of the overview.
    captureOverviewAt(run, window, nullptr, "guard-overview-alerts");
    // The pictures from here on are without alerts.
    run.step(0, [controller] { controller->setAlerts({}); });
    captureOverviewAt(run, window, "integrityCard", "guard-overview");
    // The progress figures agree with each other: 37 of 88 is 0.42. The flag and the progress are
    // both set before the scanner tab is shown.
    run.step(0, [controller] {
        controller->isScanning = true;
        controller->setProgress(ScanProgress(
            ScanPhase::validatingSignatures,
            QStringLiteral("/home/anna/Library/LaunchAgents/com.update.helper.plist"), 37, 88, 0.42));
        controller->setSelectedSubTab(GuardSubTab::SCANNER);
        controller->publish();
    });
    run.captureWindow(window, QStringLiteral("guard-scanner-running"));
    // Undoes both halves of the running state, the flag and the progress, before the diff is set
    // and its details are opened.
    run.step(0, [window, controller] {
        controller->isScanning = false;
        controller->setProgress(ScanProgress::idle());
        controller->baselineDiffReport = GuardDiffReportItem(sampleDiff());
        controller->publish();
        setOn(window, "guardScanner", "isShowingBaselineDetails", true);
    });
    run.captureWindow(window, QStringLiteral("guard-scanner-finished"));
    run.step(0, [controller] {
        controller->setSelectedSubTab(GuardSubTab::FINDINGS);
        controller->publish();
    });
    run.captureWindow(window, QStringLiteral("guard-findings"));
    run.step(0, [window] { setOn(window, "guardFindings", "groupByCategory", true); });
    run.captureWindow(window, QStringLiteral("guard-findings-grouped"));
    run.step(0, [window, session] {
        // Takes back the grouping of the previous picture, so the expanded finding is shown in the
        // plain list.
        setOn(window, "guardFindings", "groupByCategory", false);
        setOn(window, "guardFindings", "expandedFindingID", GuardJson::uuidText(session.findings[0].id));
    });
    run.captureWindow(window, QStringLiteral("guard-findings-expanded"));
    run.step(0, [window, graphed] {
        // The finding is set before the graph is switched on, so the graph has its subject when it
        // appears.
        setOn(window, "guardFindings", "inspectingFinding", QVariant::fromValue(GuardFindingItem(graphed)));
        setOn(window, "guardFindings", "showingThreatGraph", true);
    });
    run.captureWindow(window, QStringLiteral("guard-threat-graph"));
    // Before any scan: no verdict beside the integrity score.
    run.step(0, [controller] {
        // Replaces the shields with their initial values, which also drops the count of active
        // threats, and the session with an empty one.
        controller->setShields(initialGuardShieldStatus());
        controller->latestSession = GuardSessionItem();
        controller->setSelectedSubTab(GuardSubTab::DASHBOARD);
        controller->publish();
    });
    captureOverviewAt(run, window, "heroCard", "guard-overview-no-scan");
    // Returns the panel to its dashboard tab, so whatever the run captures next does not start on
    // the guard tab.
    run.step(kSettleMilliseconds, [view, controller] {
        controller->setSelectedSubTab(GuardSubTab::DASHBOARD);
        controller->publish();
        view->setSelectedTab(MenuBarView::Tab::dashboard);
    });
}

} // namespace zelvix
