/*
 * Lets a test script what the scanners will report, run a blocking scan and read back the session
 * with its progress. A test fills the shared fake, then calls scan(), which builds the engine on
 * first use and hands it the log's handler. Engine, fake and log live as long as the test, so
 * allowlist entries and progress reports carry over from one scan to the next.
 */
#pragma once

#include "FakeGuardSubEngines.h"
#include "GuardMarkers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace zelvix::test {

/// Everything a scan reports, gathered from the engine's threads.
class ProgressLog
{
public:
    // The closure keeps a bare pointer to this log, so the log has to outlive any scan that may
    // still report to it.
    GuardEngine::ProgressHandler handler()
    {
        return [this](const ScanProgress& progress) {
            QMutexLocker locker(&m_lock);
            m_reports.append(progress);
        };
    }
    QList<ScanProgress> reports() const
    {
        QMutexLocker locker(&m_lock);
        return m_reports;
    }
    // Works on a copy, so the lock is already released when constLast() runs. At least one report
    // must have arrived, as constLast() needs a non-empty list.
    ScanProgress last() const { return reports().constLast(); }

private:
    // Mutable so that the const reports() can lock it.
    mutable QMutex m_lock;
    QList<ScanProgress> m_reports;
};

/// A Guard engine on fake sub-engines, its allowlist in a temporary data folder and its quick
/// scope on two temporary folders ("tmp" and a Downloads that does not exist until made).
class GuardEngineFixture : public ::testing::Test
{
protected:
    // Only tmp is made here; a test that needs Downloads makes it itself, for instance through
    // makeFiles().
    void SetUp() override
    {
        QDir(m_root.path()).mkpath(QStringLiteral("tmp"));
        fake.watchedPaths = {downloadsFolder()};
    }

    QString allowlistPath() const
    {
        return m_root.path() + QStringLiteral("/data/Zelvix/Guard/guard_allowlist.json");
    }
    QString temporaryFolder() const { return m_root.path() + QStringLiteral("/tmp"); }
    QString downloadsFolder() const { return m_root.path() + QStringLiteral("/Downloads"); }

    // The first call builds the engine and later calls return the same one. The quick scope ties
    // the name /private/tmp to the real temporary folder, while Downloads has its own path on both
    // sides.
    GuardEngine& engine()
    {
        if (!m_engine)
            m_engine = std::make_unique<GuardEngine>(fake.wiring(
                allowlistPath(),
                {{QStringLiteral("/private/tmp"), temporaryFolder()}, {downloadsFolder(), downloadsFolder()}},
                downloadsFolder()));
        return *m_engine;
    }

    // Waits for the future, so the session is complete on return. The log is not cleared: after
    // two scans it holds the reports of both.
    ScanSession scan(const ScanScope& scope = ScanScope::quickPersistence())
    {
        return engine().scan(scope, log.handler()).result();
    }

    /// Creates `count` empty files named "fileNNN" in `folder`.
    static void makeFiles(const QString& folder, int count)
    {
        QDir().mkpath(folder);
        for (int i = 0; i < count; ++i) {
            // Three digits are a minimum width: 7 gives file007 and 1000 gives file1000. Opening
            // for writing empties a file that is already there.
            QFile file(folder + QStringLiteral("/file%1").arg(i, 3, 10, QLatin1Char('0')));
            // A failure leaves only this helper; the calling test runs on.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }

    static GuardFinding auditorFinding(const QString& target)
    {
        return GuardMarkers::newFinding(GuardSentence::plain(QStringLiteral("Znalezisko ") + target), QUrl::fromLocalFile(target),
                                        std::nullopt, FindingCategory::malwareSignature,
                                        ThreatSeverity::high);
    }

    // The id doubles as the path of the configuration file and supplies the name:
    // /Library/LaunchDaemons/a.plist is named a.plist. No program and no reasons are set.
    static PersistenceScanItem entry(const QString& id,
                                     FindingCategory category = FindingCategory::systemLaunchDaemon)
    {
        PersistenceScanItem item;
        item.id = id;
        item.name = GuardSentence::plain(QFileInfo(id).fileName());
        item.category = category;
        item.configurationURL = QUrl::fromLocalFile(id);
        return item;
    }

    /// One result that every stage turns into a finding.
    void giveEveryStageOneFinding();

    FakeGuardSubEngines fake;
    ProgressLog log;

private:
    // Stands before the engine too, so the folder is removed only once the engine is gone.
    QTemporaryDir m_root;
    // Declared after the fake, so the engine goes first.
    std::unique_ptr<GuardEngine> m_engine;
};

// Call it before scan(). It assigns the fake's lists, which drops what a test had put there, but
// only adds to the detections.
inline void GuardEngineFixture::giveEveryStageOneFinding()
{
    fake.persistenceItems = {entry(QStringLiteral("/Library/LaunchDaemons/a.plist"))};
    ProcessTreeNode node;
    node.pid = 77;
    node.executablePath = QStringLiteral("/usr/bin/bash");
    node.isSuspicious = true;
    fake.processes = {node};
    NetworkConnectionItem connection;
    connection.id = QStringLiteral("77-tcp");
    connection.executablePath = QStringLiteral("/usr/bin/nc");
    connection.isSuspicious = true;
    fake.sockets = {connection};
    BrowserExtensionItem extension;
    extension.id = QStringLiteral("extid");
    extension.directoryURL = QUrl::fromLocalFile(QStringLiteral("/home/u/ext"));
    extension.isSuspicious = true;
    fake.extensions = {extension};
    DylibAuditItem library;
    library.dylibPath = QStringLiteral("/tmp/lib.dylib");
    library.isSuspicious = true;
    fake.dylibs.items = {library};
    ConfigurationProfileItem profile;
    profile.id = QStringLiteral("profile-id");
    fake.profiles.suspiciousProfiles = {profile};
    NetworkIntegrityThreat threat;
    threat.id = QStringLiteral("dns-threat");
    fake.network.threats = {threat};
    fake.downloadFindings = {auditorFinding(QStringLiteral("/home/u/Downloads/x.dmg"))};
    fake.ransomwareFindings = {auditorFinding(QStringLiteral("/home/u/Documents/x.locked"))};
    fake.volumeFindings = {auditorFinding(QStringLiteral("/media/u/usb/autorun.inf"))};
    fake.systemExtensionFindings = {auditorFinding(QStringLiteral("/Library/Extensions/x.kext"))};
    fake.sudoersFindings = {auditorFinding(QStringLiteral("/etc/sudoers"))};
    TCCPermissionEntry permission;
    permission.clientIdentifier = QStringLiteral("com.vendor.app");
    permission.isSuspicious = true;
    fake.permissions.entries = {permission};
    fake.deepResult.findings = {auditorFinding(QStringLiteral("/home/u/bin/dropper"))};
    fake.deepResult.scannedCount = 1;
    makeFiles(temporaryFolder(), 1);
    // makeFiles() counts from 0, so the one file is file000. The detection is keyed by the
    // /private/tmp name that engine() gives the folder, not by the path on disk.
    fake.detections.insert(QStringLiteral("/private/tmp/file000"),
                           DetectionResult{QStringLiteral("Threat"), ThreatSeverity::high,
                                           QStringLiteral("YARARules"), QStringLiteral("R"),
                                           GuardSentence::plain(QStringLiteral("d"))});
}

} // namespace zelvix::test
