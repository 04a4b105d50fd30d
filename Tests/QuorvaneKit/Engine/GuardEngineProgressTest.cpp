// What a scan shows while it runs: the bar and the count only move forward, and the texts
// name the folders and file systems the scope really covers.
#include "GuardEngineTestFixture.h"

#include "CodeSignValidator.h"
#include "DeepFileSystemScanner.h"
#include "SignatureEngine.h"

namespace zelvix {
namespace {

using GuardEngineProgressTest = test::GuardEngineFixture;

// Writes the given number of small shell scripts, f0.sh upwards, creating missing parent folders.
// The function returns void because ASSERT_TRUE needs that; a failed assertion leaves this helper,
// not the calling test.
void makeTree(const QString& folder, int files)
{
    QDir().mkpath(folder);
    for (int i = 0; i < files; ++i) {
        QFile file(folder + QStringLiteral("/f%1.sh").arg(i));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\necho hello\n");
    }
}

TEST_F(GuardEngineProgressTest, AFullStagedScanOnlyMovesForward)
{
    // Each stage gets a different amount, so the running count grows in uneven steps: 12 entries,
    // 40 processes, 5 sockets and 7 permissions, 64 objects before the walk begins.
    for (int i = 0; i < 12; ++i)
        fake.persistenceItems.append(entry(QStringLiteral("/Library/LaunchDaemons/%1.plist").arg(i)));
    fake.processes.resize(40);
    fake.sockets.resize(5);
    fake.permissions.entries.resize(7);
    // Two real folders walked by the real scanner: the first holds an application whose audit
    // reports a fraction of its own (0.5) in the middle of a walk that stands below it.
    QTemporaryDir tree;
    makeTree(tree.path() + QStringLiteral("/a"), 70);
    makeTree(tree.path() + QStringLiteral("/a/Tool.app/Contents/MacOS"), 40);
    makeTree(tree.path() + QStringLiteral("/b"), 90);
    // The scanner lambda below captures this list by reference, so it has to live until the scan
    // has returned.
    const QList<QUrl> folders = {QUrl::fromLocalFile(tree.path() + QStringLiteral("/a")),
                                 QUrl::fromLocalFile(tree.path() + QStringLiteral("/b"))};
    // Replaces the fake's canned answer with a real walk. The engine's own cancel and progress
    // callbacks are handed on, so the walk's reports take the same way through the engine as in a
    // real scan.
    fake.deepScanner = [&](const DeepFileSystemScanner::CancelPredicate& isCancelled,
                           const DeepFileSystemScanner::ProgressCallback& onProgress) {
        return DeepFileSystemScanner().scanCustomDirectoriesSynchronously(
            folders, SignatureEngine::shared(), CodeSignValidator::shared(), isCancelled, onProgress);
    };

    // This scope runs both the permission audit and the file system walk, so the count has to
    // carry over from one to the other.
    const ScanSession session = scan(ScanScope::fullSystemSecurity());

    const QList<ScanProgress> reports = log.reports();
    int walkReports = 0;
    // Starts at 1, as each report is compared with the one before it. Equal values are allowed, a
    // step back is not, and the total may never fall below the count.
    for (qsizetype i = 1; i < reports.size(); ++i) {
        SCOPED_TRACE(reports[i].currentItemName().toStdString());
        EXPECT_GE(reports[i].progressFraction(), reports[i - 1].progressFraction());
        EXPECT_GE(reports[i].scannedCount(), reports[i - 1].scannedCount());
        EXPECT_GE(reports[i].totalEstimated(), reports[i].scannedCount());
        // The walk's reports carry the path of the entry, which tells them from the stage texts.
        // With 110 files under the first folder and 90 under the second, one report per 15 entries
        // gives about 7 and 6, so the bound of 10 leaves some room.
        if (reports[i].currentItemName().startsWith(tree.path()))
            ++walkReports;
    }
    // Every 15 entries of the walks, and the application's children once more.
    EXPECT_GE(walkReports, 10);
    EXPECT_EQ(reports.last().phase(), ScanPhase::completed);
    EXPECT_EQ(reports.last().scannedCount(), session.itemsScannedCount);
    // 12 entries, 45 processes and sockets, 7 permissions, then the walk's own count.
    EXPECT_GT(session.itemsScannedCount, 12 + 45 + 7 + 160);
}

TEST_F(GuardEngineProgressTest, TheQuickScopeNamesItsTemporaryFolders)
{
    const QString shm = temporaryFolder() + QStringLiteral("/shm");
    QDir().mkpath(shm);
    {
        // The inner block closes the file before the scan starts.
        QFile payload(shm + QStringLiteral("/payload"));
        ASSERT_TRUE(payload.open(QIODevice::WriteOnly));
    }
    // Each pair gives the logical path shown to the user and the real folder that is read.
    // Downloads is also passed as the last argument, and the progress text shows it as Pobrane
    // instead of its path.
    GuardEngine engine(fake.wiring(allowlistPath(),
                                   {{QStringLiteral("/tmp"), temporaryFolder()},
                                    {QStringLiteral("/dev/shm"), shm},
                                    {downloadsFolder(), downloadsFolder()}},
                                   downloadsFolder()));
    test::ProgressLog progress;
    engine.scan(ScanScope::quickPersistence(), progress.handler()).result();
    QStringList texts;
    for (const ScanProgress& report : progress.reports())
        texts << report.currentItemName();
    EXPECT_TRUE(texts.contains(QStringLiteral("Szybki audyt folderów /tmp, /dev/shm i Pobrane...")));
    // The payload in /dev/shm is examined under its own logical path.
    EXPECT_TRUE(fake.calls().contains(QStringLiteral("evaluate /dev/shm/payload")));
}

TEST_F(GuardEngineProgressTest, TheDriveScopeNamesTheFileSystemsItWalks)
{
    // With mounts listed, both the opening and the closing text of the walk name them.
    fake.driveMounts = {QStringLiteral("/"), QStringLiteral("/home")};
    fake.deepResult.scannedCount = 5;
    scan(ScanScope::fullDriveScan());
    QStringList texts;
    for (const ScanProgress& report : log.reports())
        texts << report.currentItemName();
    EXPECT_TRUE(texts.contains(QStringLiteral("Rozpoczynanie skanowania systemów plików: /, /home...")));
    EXPECT_FALSE(texts.join(QLatin1Char('\n')).contains(QStringLiteral("Macintosh HD")));
    // No other stage has anything to count here, so the total is the walk's own 5.
    EXPECT_EQ(texts.last(), QStringLiteral("Zakończono pomyślnie. Przebadano 5 obiektów. Systemy plików: /, /home."));
}

TEST_F(GuardEngineProgressTest, FoldersExcludedInTheSettingsAreSkippedByEveryStage)
{
    const QString excluded = QStringLiteral("/opt/trusted");
    fake.excludedFolders = {platform::NativePath::fromText(excluded)};
    fake.persistenceItems = {entry(excluded + QStringLiteral("/agent.plist")),
                             entry(QStringLiteral("/Library/LaunchDaemons/other.plist"))};
    // The second path shares the text /opt/trusted but lies outside that folder, so a plain prefix
    // comparison would wrongly drop it.
    fake.downloadFindings = {auditorFinding(excluded + QStringLiteral("/sub/x.sh")),
                             auditorFinding(QStringLiteral("/opt/trusted-not/x.sh"))};
    fake.deepResult.findings = {auditorFinding(excluded + QStringLiteral("/y.sh")),
                                auditorFinding(QStringLiteral("/home/u/y.sh"))};
    makeFiles(temporaryFolder(), 2);
    GuardEngine engine(fake.wiring(allowlistPath(),
                                   {{QStringLiteral("/tmp"), temporaryFolder()}, {downloadsFolder(), downloadsFolder()}},
                                   downloadsFolder()));
    // Added after the engine was built: the scan must read the exclusions when it runs, not keep
    // those it saw at construction. It also names a single file, by its logical path under /tmp.
    fake.excludedFolders.push_back(platform::NativePath::fromText(QStringLiteral("/tmp/file000")));

    // Two scopes are needed: the quick one examines the temporary folder, while the custom one
    // reaches the deep scanner's findings. Both run with an empty progress handler.
    const ScanSession quick = engine.scan(ScanScope::quickPersistence(), {}).result();
    const ScanSession custom = engine.scan(ScanScope::customPaths({}), {}).result();

    QStringList targets;
    for (const GuardFinding& finding : quick.findings + custom.findings)
        targets << finding.targetURL.path();
    // The closing slash keeps /opt/trusted-not from matching.
    EXPECT_FALSE(targets.join(QLatin1Char(' ')).contains(excluded + QLatin1Char('/')))
        << targets.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(targets.contains(QStringLiteral("/opt/trusted-not/x.sh")));
    EXPECT_TRUE(targets.contains(QStringLiteral("/home/u/y.sh")));
    EXPECT_TRUE(targets.contains(QStringLiteral("/Library/LaunchDaemons/other.plist")));
    // The excluded entry is neither checked nor counted; the other one is.
    EXPECT_FALSE(fake.calls().contains(QStringLiteral("evaluate /tmp/file000")));
    // file001 shows that the folder was really visited, so the missing call for file000 comes from
    // the exclusion.
    EXPECT_TRUE(fake.calls().contains(QStringLiteral("evaluate /tmp/file001")));
}

TEST_F(GuardEngineProgressTest, TrustingOneLineOfAFileKeepsItsOtherLinesAndAnOldWholeFileKeyStillHolds)
{
    const QString sudoers = QStringLiteral("/etc/sudoers.d/extra");
    // Builds findings that share one target file and differ in the key alone, which is the path, a
    // # and the line's item.
    auto line = [&](const char* item) {
        GuardFinding finding = auditorFinding(sudoers);
        finding.allowlistKey = sudoers + QStringLiteral("#") + QString::fromUtf8(item);
        return finding;
    };
    fake.sudoersFindings = {line("bob"), line("eve")};
    // Allowlists one line; the scan below must still report the other, although both point at the
    // same file.
    ASSERT_TRUE(engine().addToAllowlist(sudoers + QStringLiteral("#bob")).result());
    QStringList kept;
    for (const GuardFinding& finding : scan().findings)
        kept << finding.allowlistKey;
    EXPECT_EQ(kept, QStringList{sudoers + QStringLiteral("#eve")});

    // A key written before keys named lines: the whole file, as it always did.
    ASSERT_TRUE(engine().addToAllowlist(sudoers).result());
    // The #eve key was not added itself, so its finding can vanish only because the bare path
    // covers it.
    EXPECT_TRUE(scan().findings.isEmpty());
}

TEST_F(GuardEngineProgressTest, AnOddNameIsTrustedByItsBytesNotByItsLookAlike)
{
    // The byte 0xff is not valid UTF-8 and becomes U+FFFD when decoded to text, so as text this
    // name and the one below would look the same.
    const platform::NativePath odd(QByteArray("/srv/a\xff.sh"));
    const platform::NativePath lookAlike = platform::NativePath::fromText(QStringLiteral("/srv/a\uFFFD.sh"));
    auto at = [](const platform::NativePath& path) {
        return GuardMarkers::newFinding(GuardSentence::plain(QStringLiteral("x")), path.toLocalFileUrl(), std::nullopt,
                                        FindingCategory::malwareSignature, ThreatSeverity::high);
    };
    // The key of the odd name must hold on to the difference, while a name that is valid text
    // keeps its plain path as the key.
    const QString oddKey = GuardFindings::allowlistKeyOf(at(odd));
    EXPECT_NE(oddKey, GuardFindings::allowlistKeyOf(at(lookAlike)));
    EXPECT_EQ(GuardFindings::allowlistKeyOf(at(lookAlike)), QStringLiteral("/srv/a\uFFFD.sh"));
    fake.downloadFindings = {at(odd), at(lookAlike)};
    // Only the odd name is allowlisted, so exactly the look-alike must be left.
    ASSERT_TRUE(engine().addToAllowlist(oddKey).result());
    const ScanSession session = scan();
    ASSERT_EQ(session.findings.size(), 1);
    // Compared as native paths, because the decoded text could not tell the two names apart.
    EXPECT_EQ(platform::NativePath::fromLocalFileUrl(session.findings[0].targetURL), lookAlike);
}

} // namespace
} // namespace zelvix
