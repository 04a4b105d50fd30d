/*
 * Runs whole scans over fake sub-engines and checks the progress reports, the object counts, the
 * findings and the shield status that come out. A test fills the fake with what each stage should
 * return, scans, and reads the fixture's log and the returned session. Each stage adds its objects
 * to one running count, and the next stage's report shows that sum, so a wrong count in one stage
 * shifts the rows after it. Engine and fake live through the whole test, so the allowlist, the
 * switches and the call log carry over from one scan to the next.
 */
#include "GuardEngineTestFixture.h"

namespace zelvix {
namespace {

using GuardEngineScanTest = test::GuardEngineFixture;

// One row of the progress table that expectReports compares with a real report.
struct Expected
{
    ScanPhase phase;
    // UTF-8 text; null leaves the report's text unchecked.
    const char* text;
    qint64 scanned;
    // Not a final figure: while stages run, it is the count so far plus an allowance for the stage
    // that begins.
    qint64 total;
    double fraction;
};

// Checks the reports one by one against the table. The sizes are asserted first, because the loop
// indexes both lists; on a mismatch only this helper returns and the calling test goes on.
void expectReports(const QList<ScanProgress>& reports, const std::vector<Expected>& expected)
{
    ASSERT_EQ(reports.size(), qsizetype(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Adds the row number to a failure message, as the rows share these same lines.
        SCOPED_TRACE(i);
        const ScanProgress& r = reports[qsizetype(i)];
        EXPECT_EQ(r.phase(), expected[i].phase);
        if (expected[i].text) {
            EXPECT_EQ(r.currentItemName(), QString::fromUtf8(expected[i].text));
        }
        EXPECT_EQ(r.scannedCount(), expected[i].scanned);
        EXPECT_EQ(r.totalEstimated(), expected[i].total);
        // Fractions are computed in floating point, so they are compared with a tolerance.
        EXPECT_NEAR(r.progressFraction(), expected[i].fraction, 1e-12);
    }
}

// The phase shared by the common stages, the quick folder audit and the deep walk; the texts tell
// them apart.
constexpr ScanPhase kStage = ScanPhase::scanningFileSystem;

TEST_F(GuardEngineScanTest, QuickScanReportsEveryStageWithItsCount)
{
    // The amounts below let the running count be followed row by row: 2 processes, 5 with the
    // sockets, 6 with the extension, 13 with the libraries and 15 with the profiles.
    fake.processes.resize(2);
    fake.sockets.resize(3);
    fake.extensions.resize(1);
    fake.dylibs.totalLoadedDylibsScanned = 7;
    fake.profiles.totalProfilesCount = 2;
    // The DNS stage adds nothing, so the count stands at 15 in two rows running.
    fake.network.threats.resize(0);
    fake.downloadItems.resize(4);
    fake.ransomware.scannedFilesCount = 5;
    fake.volumes.resize(2);
    // Volumes count by the files scanned on them, not by their number: 3 + 4 lifts the count from
    // 24 to 31.
    fake.volumes[0].scannedFilesCount = 3;
    fake.volumes[1].scannedFilesCount = 4;
    fake.systemExtensions.totalKextsCount = 1;
    fake.systemExtensions.totalSystemExtensionsCount = 2;
    // Sudoers threats and privileged helpers are added together, which brings 34 to 36.
    fake.sudoers.sudoersThreats.resize(1);
    fake.sudoers.privilegedHelpers.resize(1);
    makeFiles(temporaryFolder(), 2); // Downloads does not exist: skipped.

    const ScanSession session = scan();

    // Each row shows the count before its stage has run. The total adds that stage's allowance: 2
    // + 50 = 52 for the sockets, 5 + 30 = 35 for the browser extensions, 19 + 50 = 69 for
    // ransomware. From the finalizing report on, count and total are both 38.
    expectReports(log.reports(),
                  {
                      {ScanPhase::preparing, "Inicjalizacja silnika Zelvix Guard...", 0, 100, 0.03},
                      {ScanPhase::enumeratingPersistence,
                       "Skanowanie autostartu i wektorów persystencji Linuksa...", 0, 100, 0.08},
                      {kStage, "Inspekcja procesów systemowych i anomalii RCE...", 0, 50, 0.25},
                      {kStage, "Inspekcja aktywnych gniazd i połączeń sieciowych...", 2, 52, 0.30},
                      {kStage, "Audyt rozszerzeń przeglądarek internetowych...", 5, 35, 0.35},
                      {kStage, "Audyt wstrzyknięć bibliotek DYLD i Dylib Hijacking...", 6, 36, 0.38},
                      {kStage, "Audyt profili konfiguracyjnych MDM i certyfikatów Root CA...", 13, 23, 0.39},
                      {kStage, "Audyt integralności resolvera DNS i pliku /etc/hosts...", 15, 25, 0.40},
                      {kStage, "Audyt kwarantanny Gatekeeper i pobranych plików...", 15, 35, 0.41},
                      {kStage, "Analiza entropii i wczesne wykrywanie ransomware...", 19, 69, 0.42},
                      {kStage, "Audyt zewnętrznych nośników USB i obrazów dysków...", 24, 34, 0.43},
                      {kStage, "Audyt rozszerzeń jądra (kext) i System Extensions...", 31, 41, 0.44},
                      {kStage, "Audyt uprawnień root, /etc/sudoers i PrivilegedHelperTools...", 34, 44, 0.45},
                      {kStage, "Szybki audyt folderów /private/tmp i Pobrane...", 36, 86, 0.70},
                      {ScanPhase::finalizing, "Generowanie podsumowania...", 38, 38, 0.98},
                      {ScanPhase::completed, "Zakończono pomyślnie. Przebadano 38 obiektów.", 38, 38, 1.0},
                  });
    EXPECT_EQ(session.itemsScannedCount, 38);
    // Objects that were merely counted do not become findings.
    EXPECT_TRUE(session.findings.isEmpty());
    // The scan audits once, with the auditor's default choice of paths and no list of its own.
    EXPECT_EQ(fake.calls().filter(QStringLiteral("auditQuarantine")),
              QStringList{QStringLiteral("auditQuarantine default")});
    // The walk and the privacy audit belong to other scopes and must not run in a quick scan.
    EXPECT_EQ(fake.callCount(QStringLiteral("deepScan")), 0);
    EXPECT_EQ(fake.callCount(QStringLiteral("permissions")), 0);
}

TEST_F(GuardEngineScanTest, PersistenceEntriesReportTheirPlaceInTheLoop)
{
    // One entry is the edge case where first and last coincide; ten show how the bar moves.
    for (int count : {1, 10}) {
        SCOPED_TRACE(count);
        // The fake outlives the round, so the entries of the previous one are removed.
        fake.persistenceItems.clear();
        for (int i = 0; i < count; ++i)
            fake.persistenceItems.append(entry(QStringLiteral("/Library/LaunchAgents/job%1.plist").arg(i),
                                               FindingCategory::userLaunchAgent));
        test::ProgressLog entries;
        engine().scan(ScanScope::quickPersistence(), entries.handler()).waitForFinished();
        // Skips the preparing and enumerating reports; after them comes one report per entry.
        const QList<ScanProgress> loop = entries.reports().mid(2, count);
        ASSERT_EQ(loop.size(), count);
        // The count starts at 1 and the text is the bare file name, without its folder.
        EXPECT_EQ(loop.first(), ScanProgress(ScanPhase::validatingSignatures, QStringLiteral("job0.plist"), 1,
                                             count, 0.08));
        EXPECT_EQ(loop.last().scannedCount(), count);
        EXPECT_EQ(loop.last().totalEstimated(), count);
        // The bar depends on the entries already done: the tenth of ten stands at 0.08 + 0.15 * 9
        // / 10 = 0.215, while a single entry stays at 0.08.
        EXPECT_NEAR(loop.last().progressFraction(), count == 1 ? 0.08 : 0.215, 1e-12);
        // The first common stage counts the entries.
        EXPECT_EQ(entries.reports()[2 + count].scannedCount(), count);
        // The entries are already in the count here, so the process stage's allowance of 50 comes
        // on top of them.
        EXPECT_EQ(entries.reports()[2 + count].totalEstimated(), count + 50);
    }
}

TEST_F(GuardEngineScanTest, DeepScopesEstimateTheirOwnTotalsAndPassTheScannersReportsOn)
{
    // The report says 9 objects and the result below says 11, which shows which of the two figures
    // ends up in the session.
    const ScanProgress deepReport(kStage, QStringLiteral("/home/u/file"), 9, 25000, 0.5);
    fake.deepReports = {deepReport};
    fake.deepResult.scannedCount = 11;
    // Only the full system scope audits permissions, so these 3 count in the first case and not in
    // the others.
    fake.permissions.entries.resize(3);
    struct ScopeCase
    {
        const char* name;
        ScanScope scope;
        // The reports the scope itself makes after the common stages and before the scanner's
        // first one.
        std::vector<Expected> tail;
        // The number by which the fake logs the scope in its deepScan entry.
        int scopeCase;
    };
    // Full system needs two rows: the permission audit starts at 0, and the walk starts at 3 once
    // the permissions are counted. The drive case lists no mounts, so its text keeps the general
    // disk name.
    const ScopeCase cases[] = {
        {"full system",
         ScanScope::fullSystemSecurity(),
         {{kStage, "Audyt uprawnień prywatności TCC...", 0, 100, 0.45},
          {kStage, "Rozpoczynanie pełnego skanowania systemu plików Linuksa...", 3, 25000, 0.45}},
         1},
        {"full drive",
         ScanScope::fullDriveScan(),
         {{kStage, "Rozpoczynanie pełnego skanowania całego dysku Macintosh HD...", 0, 150000, 0.45}},
         2},
        {"no custom paths",
         ScanScope::customPaths({}),
         {{kStage, "Skanowanie wskazanych ścieżek...", 0, 1000, 0.45}},
         3},
    };
    for (const ScopeCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::ProgressLog scopeLog;
        const ScanSession session = engine().scan(c.scope, scopeLog.handler()).result();
        // There are no persistence entries here, so no reports per entry shift the positions used
        // below.
        const QList<ScanProgress> reports = scopeLog.reports();
        // 2 opening reports, 11 common stages, the scope's own, the scanner's, 2 closing ones.
        const qsizetype scopeStart = 13;
        expectReports(reports.mid(scopeStart, qsizetype(c.tail.size())), c.tail);
        // The walk's own report, counted on from the stages before it and placed in the
        // share of the bar the walk fills.
        const qint64 before = c.scopeCase == 1 ? 3 : 0;
        // The walk fills the bar from 0.45 to 0.97, just short of the finalizing report at 0.98,
        // so half a walk stands at 0.71. In the full system case the count is 3 + 9 = 12 of 25003.
        expectReports(reports.mid(scopeStart + qsizetype(c.tail.size()), 1),
                      {{kStage, "/home/u/file", before + 9, before + 25000, 0.45 + 0.52 * 0.5}});
        // The session takes the scanner's final 11, not the 9 it last reported: 14 objects for
        // full system, 11 for the other two.
        const qint64 expectedCount = (c.scopeCase == 1 ? 3 : 0) + 11;
        EXPECT_EQ(session.itemsScannedCount, expectedCount);
        EXPECT_EQ(reports.last().currentItemName(),
                  QStringLiteral("Zakończono pomyślnie. Przebadano %1 obiektów.").arg(expectedCount));
        // The call log grows over all three scans, so the last deepScan entry is the one of this
        // scope.
        EXPECT_EQ(fake.calls().filter(QStringLiteral("deepScan")).constLast(),
                  QStringLiteral("deepScan %1 0").arg(c.scopeCase));
    }
}

TEST_F(GuardEngineScanTest, QuickScopeExaminesFortyVisibleEntriesPerFolder)
{
    // Far more files than the limit in one folder and fewer in the other, which shows that the
    // limit holds for each folder and is not shared.
    makeFiles(temporaryFolder(), 100);
    makeFiles(downloadsFolder(), 3);
    QDir(downloadsFolder()).mkdir(QStringLiteral("sub"));
    // A leading dot hides a file on Linux, and hidden entries are neither evaluated nor counted.
    QFile hidden(downloadsFolder() + QStringLiteral("/.hidden"));
    ASSERT_TRUE(hidden.open(QIODevice::WriteOnly));

    const ScanSession session = scan();

    const QStringList evaluated = fake.calls().filter(QStringLiteral("evaluate "));
    // The log holds the logical path /private/tmp, not the real temporary folder behind it.
    EXPECT_EQ(evaluated.filter(QStringLiteral("/private/tmp/file")).size(), 40);
    EXPECT_EQ(evaluated.filter(downloadsFolder()).size(), 4); // three files and a sub-folder
    EXPECT_EQ(evaluated.filter(QStringLiteral(".hidden")).size(), 0);
    // 40 from the first folder and 4 from Downloads.
    EXPECT_EQ(session.itemsScannedCount, 44);
}

TEST_F(GuardEngineScanTest, FindingsStandInStageOrderAndTheCountFollowsThem)
{
    giveEveryStageOneFinding();
    const ScanSession quick = scan();
    QStringList categories;
    for (const GuardFinding& finding : quick.findings)
        categories.append(finding.targetURL.path());
    EXPECT_EQ(quick.findings.size(), 13); // persistence, 11 stages' worth and the quick file
    EXPECT_EQ(quick.findings.first().category, FindingCategory::systemLaunchDaemon);
    EXPECT_EQ(quick.findings.last().targetURL.path(), QStringLiteral("/private/tmp/file000"));
    EXPECT_EQ(engine().latestSession()->id, quick.id);
    // Nothing is quarantined or ignored yet, so each finding counts as an active threat.
    EXPECT_EQ(engine().shieldStatus().activeThreatsCount, 13);
    // A quick scan sets this date as well, and to the moment the session completed.
    EXPECT_EQ(engine().shieldStatus().lastFullScanDate, quick.completedAt);

    const ScanSession full = scan(ScanScope::fullSystemSecurity());
    EXPECT_EQ(full.findings.size(), 14); // the privacy grant and the deep file instead of the quick file
    // Persistence and the 11 common stages fill the places 0 to 11, so the privacy grant stands at
    // 12 and the deep file at 13.
    EXPECT_EQ(full.findings[12].category, FindingCategory::excessivePermission);
    EXPECT_TRUE(full.findings[13].isQuarantinable);
}

TEST_F(GuardEngineScanTest, TrustedFindingsOfEveryStageStayAwayAtTheNextScan)
{
    giveEveryStageOneFinding();
    // The keys of the first round stay allowlisted in the second, so the full scan starts with
    // what the quick one did not show: the privacy grant and the deep file.
    for (const ScanScope& scope : {ScanScope::quickPersistence(), ScanScope::fullSystemSecurity()}) {
        const ScanSession first = scan(scope);
        ASSERT_FALSE(first.findings.isEmpty());
        // Goes through the returned copy, because each call also removes findings from the session
        // the engine keeps.
        for (const GuardFinding& finding : first.findings)
            EXPECT_TRUE(engine().addToAllowlist(GuardFindings::allowlistKeyOf(finding)).result());
        EXPECT_TRUE(engine().latestSession()->findings.isEmpty()) << "trusting drops the kept findings";
        EXPECT_EQ(engine().shieldStatus().activeThreatsCount, 0);
        const ScanSession second = scan(scope);
        // Names each finding that came back, which says more than a failed comparison of counts.
        for (const GuardFinding& finding : second.findings)
            ADD_FAILURE() << finding.title.polish().toStdString() << " " << finding.targetURL.path().toStdString();
    }
}

TEST_F(GuardEngineScanTest, AllowlistedResultsAreDroppedByEveryKeyTheirStageCompares)
{
    giveEveryStageOneFinding();
    fake.existingFiles.insert(QStringLiteral("/Library/LaunchDaemons/a.plist"));
    // A persistence entry is trusted by its place and what it runs.
    for (const QString& key :
         {fake.persistenceItems.first().trustKey(), QStringLiteral("77-tcp"),
          QStringLiteral("/home/u/ext"), QStringLiteral("/tmp/lib.dylib"), QStringLiteral("/usr/bin/bash")})
        engine().addToAllowlist(key).waitForFinished();
    const ScanSession session = scan();
    // Checks that exactly the stages whose keys were added fell silent; the count below shows that
    // the others still report.
    for (const GuardFinding& finding : session.findings) {
        EXPECT_NE(finding.category, FindingCategory::systemLaunchDaemon);
        EXPECT_NE(finding.category, FindingCategory::suspiciousNetworkSocket);
        EXPECT_NE(finding.category, FindingCategory::browserExtension);
        EXPECT_NE(finding.category, FindingCategory::dylibInsert);
        EXPECT_NE(finding.category, FindingCategory::suspiciousProcessActivity);
    }
    // Of the 13 findings in a quick scan, the five allowlisted ones are gone.
    EXPECT_EQ(session.findings.size(), 8);
    // An allowlisted entry is neither validated nor evaluated.
    EXPECT_EQ(fake.calls().filter(QStringLiteral("LaunchDaemons")), QStringList{});
}

TEST_F(GuardEngineScanTest, ShieldsFollowTheirSwitchesAndSentinels)
{
    // Before any scan or switch call, ClamAV is the one shield that is off, and there is neither a
    // scan date nor a threat.
    GuardShieldStatus fresh = engine().shieldStatus();
    EXPECT_FALSE(fresh.isClamAVSocketConnected);
    for (bool on :
         {fresh.isPersistenceSentinelActive, fresh.isDownloadsWatcherActive, fresh.isPrivacySentinelActive,
          fresh.isNetworkMonitorActive, fresh.isRansomwareSentinelActive, fresh.isUSBSentryActive,
          fresh.isQuarantineAuditorActive})
        EXPECT_TRUE(on);
    EXPECT_FALSE(fresh.lastFullScanDate.has_value());
    EXPECT_EQ(fresh.activeThreatsCount, 0);

    // Both switches are moved away from their starting state before the scan, so a reset by the
    // scan would show in either of them.
    engine().setShieldSwitch(GuardEngine::Shield::networkMonitor, false).waitForFinished();
    engine().setShieldSwitch(GuardEngine::Shield::clamAVSocket, true).waitForFinished();
    scan();
    EXPECT_FALSE(engine().shieldStatus().isNetworkMonitorActive) << "a scan never resets a switch";
    EXPECT_TRUE(engine().shieldStatus().isClamAVSocketConnected);

    // The first three flags are what the fake reports; the last three are the shields expected
    // from them.
    struct SentinelCase
    {
        const char* name;
        bool fileSentinelRunning;
        bool watchesDownloads;
        bool privacyMonitoring;
        bool persistence, downloads, privacy;
    };
    // The Downloads shield needs the file sentinel running and the folder among its watched paths.
    // The persistence shield needs just the file sentinel, and the privacy shield follows its own
    // sentinel.
    const SentinelCase cases[] = {
        {"all running", true, true, true, true, true, true},
        {"file sentinel stopped", false, true, true, false, false, true},
        {"Downloads not watched", true, false, true, true, false, true},
        {"privacy sentinel stopped", true, true, false, true, true, false},
    };
    for (const SentinelCase& c : cases) {
        SCOPED_TRACE(c.name);
        fake.fileSentinelRunning = c.fileSentinelRunning;
        // The other list is not empty, so the shield has to look for the Downloads folder itself
        // and not merely for some watched path.
        fake.watchedPaths =
            c.watchesDownloads ? QStringList{downloadsFolder()} : QStringList{QStringLiteral("/x")};
        fake.privacyMonitoring = c.privacyMonitoring;
        // No scan or switch call lies between the cases: the status is worked out from the
        // sentinels each time it is asked for.
        const GuardShieldStatus status = engine().shieldStatus();
        EXPECT_EQ(status.isPersistenceSentinelActive, c.persistence);
        EXPECT_EQ(status.isDownloadsWatcherActive, c.downloads);
        EXPECT_EQ(status.isPrivacySentinelActive, c.privacy);
    }

    // A switch alone shows nothing: each of these shields is active only while its watcher runs.
    fake.networkMonitorRunning = false;
    fake.ransomwareWatcherRunning = false;
    fake.volumeWatcherRunning = false;
    fake.quarantineWatcherRunning = false;
    // This switch was turned off earlier in the test. It is turned on again so that the inactive
    // shield below comes from the stopped watcher.
    engine().setShieldSwitch(GuardEngine::Shield::networkMonitor, true).waitForFinished();
    const GuardShieldStatus unwatched = engine().shieldStatus();
    for (bool on : {unwatched.isNetworkMonitorActive, unwatched.isRansomwareSentinelActive,
                    unwatched.isUSBSentryActive, unwatched.isQuarantineAuditorActive})
        EXPECT_FALSE(on);
    fake.volumeWatcherRunning = true;
    // The shield comes back with its watcher alone, since its switch was on all the time.
    EXPECT_TRUE(engine().shieldStatus().isUSBSentryActive);

    // ClamAV shows connected only after its ping answered.
    fake.clamAVAnswers = false;
    // The switch is already on, but the call pings again, and the missing answer takes the
    // connected state away.
    engine().setShieldSwitch(GuardEngine::Shield::clamAVSocket, true).waitForFinished();
    EXPECT_FALSE(engine().shieldStatus().isClamAVSocketConnected);
    fake.clamAVAnswers = true;
    engine().setShieldSwitch(GuardEngine::Shield::clamAVSocket, true).waitForFinished();
    EXPECT_TRUE(engine().shieldStatus().isClamAVSocketConnected);
    // ClamAV would still answer here, so it is the switch that ends the connected state.
    engine().setShieldSwitch(GuardEngine::Shield::clamAVSocket, false).waitForFinished();
    EXPECT_FALSE(engine().shieldStatus().isClamAVSocketConnected);

    // The last case of the table left monitoring off, so the start call below is what has to bring
    // the shield back.
    engine().stopPrivacySentinel().waitForFinished();
    EXPECT_FALSE(engine().shieldStatus().isPrivacySentinelActive);
    engine().startPrivacySentinel().waitForFinished();
    EXPECT_TRUE(engine().shieldStatus().isPrivacySentinelActive);
    // The sentinel keeps running, which shows that this shield needs both its switch and its
    // sentinel.
    engine().setShieldSwitch(GuardEngine::Shield::privacySentinel, false).waitForFinished();
    EXPECT_FALSE(engine().shieldStatus().isPrivacySentinelActive) << "switched off while the sentinel runs";
}

} // namespace
} // namespace zelvix
