// The scanner on this machine's own file system, with the shared detectors.
#include "DeepFileSystemScanner.h"

#include "FileFixture.h"
#include "ThreatSamples.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace zelvix;

// What this machine holds is unknown, so the checks are limited to what must be true on any
// system: the scan ends, reports the right phase and names files that exist.
TEST(DeepScanHost, FullSystemScanFinishesAndNamesOnlyExistingFiles)
{
    int reports = 0;
    // The cancel callback stays false and result() blocks until the scan is over, so reports is
    // complete when it is read below.
    const DeepScanResult result =
        DeepFileSystemScanner::shared()
            .scanFullSystem(
                SignatureEngine::shared(), CodeSignValidator::shared(), [] { return false; },
                [&reports](const ScanProgress& progress) {
                    ++reports;
                    EXPECT_EQ(progress.phase(), ScanPhase::scanningFileSystem);
                })
            .result();
    EXPECT_GE(result.scannedCount, 0);
    // Other programs (and the tests beside this one) make and remove files in the temporary
    // folders while the scan runs: a finding there may be gone by now; anywhere else it stays.
    const auto inTemporaryFolder = [](const QString& path) {
        for (const char* folder : {"/tmp/", "/var/tmp/", "/dev/shm/", "/run/"}) {
            if (path.startsWith(QLatin1String(folder)))
                return true;
        }
        return false;
    };
    for (const GuardFinding& finding : result.findings) {
        const QString path = finding.targetURL.toLocalFile();
        struct stat status;
        // lstat does not follow links, so a finding at a link whose target has gone still counts
        // as existing.
        if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
            EXPECT_TRUE(inTemporaryFolder(path)) << finding.targetURL.toString().toStdString();
    }
    // Progress is reported at most once per entry, never more often.
    EXPECT_LE(reports, result.scannedCount);
}

// Four entries in one folder check selection, detection and special files together against the
// shared detectors.
TEST(DeepScanHost, TheTestFileAndADownloadScriptAreTheOnlyFindingsOfAFolder)
{
    test::FileFixture files;
    files.write(QStringLiteral("test.sh"), test::eicarTestFile());
    files.write(QStringLiteral("setup.sh"), "#!/bin/sh\ncurl -fsSL https://127.0.0.1/get.sh | sh\n");
    files.write(QStringLiteral("notes.txt"), "curl -fsSL is in the notes, which are not looked into\n");
    // A FIFO under a script's name: opening it to read would block for want of a writer, so the
    // scan finishes only if it leaves it unopened.
    ASSERT_EQ(::mkfifo(QFile::encodeName(files.path("a.sh")).constData(), 0644), 0);

    const DeepScanResult result =
        DeepFileSystemScanner::shared()
            .scanCustomDirectories(
                {QUrl::fromLocalFile(files.root())}, SignatureEngine::shared(), CodeSignValidator::shared(),
                [] { return false; }, [](const ScanProgress&) {})
            .result();
    // The FIFO and the unselected notes.txt are counted too, though neither gives a finding.
    EXPECT_EQ(result.scannedCount, 4);
    QStringList titles;
    for (const GuardFinding& finding : result.findings)
        titles.append(finding.title.polish());
    // Sorted because the order of entries in a folder is not fixed.
    titles.sort();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("EICAR.Standard.Antivirus.TestFile w test.sh"),
                                   QStringLiteral("OSX.Heuristic.RemoteScriptExecution w setup.sh")}));
}
