/*
 * Runs the engine's operations outside a scan against fake sub-engines: quarantine and restore,
 * the persistence baseline, privacy probes and process termination. The fixture tests set the
 * fake's answers first, scan when a session is needed, then compare the returned result, the
 * fake's call log and the kept session. The two tests at the end put the real host services in the
 * wiring's third slot, so process termination acts on a real child process.
 */
#include "GuardEngineTestFixture.h"
#include "GuardHostServices.h"
#include "ProcessTable.h"
#include "QuarantineError.h"
#include "SafetyError.h"

#include <QProcess>

namespace zelvix {
namespace {

// The quarantine tests pick findings by index, so a change to the fake data here moves their
// targets.
class GuardEngineOperationsTest : public test::GuardEngineFixture
{
protected:
    /// A session of three findings whose files may move, then one about a running program.
    ScanSession scanWithFindings()
    {
        fake.downloadFindings = {auditorFinding(QStringLiteral("/home/u/Downloads/a.dmg")),
                                 auditorFinding(QStringLiteral("/home/u/Downloads/b.pkg")),
                                 auditorFinding(QStringLiteral("/home/u/Downloads/c.zip"))};
        // The process stage runs before the download audit, so this finding lands at index 0 and
        // a.dmg, b.pkg and c.zip follow at 1 to 3.
        ProcessTreeNode node;
        node.pid = 91;
        node.executablePath = QStringLiteral("/usr/bin/python3");
        node.isSuspicious = true;
        fake.processes = {node};
        return scan();
    }
};

TEST_F(GuardEngineOperationsTest, QuarantineMarksOnlyThatFindingAndLowersTheCount)
{
    const ScanSession session = scanWithFindings();
    ASSERT_EQ(session.findings.size(), 4);
    // Index 2 is b.pkg, with a neighbour on both sides that must stay unmarked.
    const GuardFinding target = session.findings[2];
    ASSERT_TRUE(target.isQuarantinable);

    const QuarantineRecord record = engine().quarantine(target).result();
    EXPECT_EQ(record.originalURL, target.targetURL);
    // The fake logs the path and the Polish title, which shows that both reach the vault.
    EXPECT_TRUE(fake.calls().contains(QStringLiteral("isolate /home/u/Downloads/b.pkg ") + target.title.polish()));
    const ScanSession kept = *engine().latestSession();
    EXPECT_EQ(kept.id, session.id);
    for (qsizetype i = 0; i < kept.findings.size(); ++i)
        EXPECT_EQ(kept.findings[i].isQuarantined, i == 2) << i;
    // Four findings less the quarantined one.
    EXPECT_EQ(engine().shieldStatus().activeThreatsCount, 3);

    // Restored on purpose: neither quarantined nor active any more.
    engine().restore(record).waitForFinished();
    EXPECT_FALSE(engine().latestSession()->findings[2].isQuarantined);
    EXPECT_TRUE(engine().latestSession()->findings[2].isIgnored);
    // The count stays at 3 instead of going back to 4, because an ignored finding is not an active
    // threat.
    EXPECT_EQ(engine().shieldStatus().activeThreatsCount, 3);
}

TEST_F(GuardEngineOperationsTest, RefusedFindingsAndVaultErrorsChangeNothing)
{
    const ScanSession session = scanWithFindings();
    // Kept whole, so that a change in any compared field shows up at the end.
    const GuardShieldStatus before = engine().shieldStatus();

    // The process finding points at a running program, not at the threat's own file.
    const GuardFinding program = session.findings[0];
    ASSERT_EQ(program.category, FindingCategory::suspiciousProcessActivity);
    // The refusal travels through the future and is thrown by result(). The empty isolate log
    // below shows that it comes before the vault is asked.
    EXPECT_THROW(engine().quarantine(program).result(), SafetyError);
    EXPECT_EQ(fake.callCount(QStringLiteral("isolate")), 0);

    fake.refuseIsolation = [](const QUrl& url) {
        throw QuarantineError(QuarantineError::Kind::fileNotFound, url.path());
    };
    // This finding, a.dmg, passes the engine's own check, so the error comes from the vault. The
    // finding must not be marked when the move failed.
    EXPECT_THROW(engine().quarantine(session.findings[1]).result(), QuarantineError);
    const ScanSession kept = *engine().latestSession();
    for (const GuardFinding& finding : kept.findings)
        EXPECT_FALSE(finding.isQuarantined);
    EXPECT_EQ(engine().shieldStatus(), before);
}

TEST_F(GuardEngineOperationsTest, QuarantineWithoutASessionStillIsolates)
{
    // No scan has handled this finding, so the flag that permits quarantine is set by hand.
    GuardFinding alert = auditorFinding(QStringLiteral("/home/u/Downloads/new.dmg"));
    alert.isQuarantinable = true;
    EXPECT_EQ(engine().quarantine(alert).result().originalURL, alert.targetURL);
    EXPECT_FALSE(engine().latestSession().has_value());
    // With no session to count from, the number stays at 0 and does not drop below it.
    EXPECT_EQ(engine().shieldStatus().activeThreatsCount, 0);
}

TEST_F(GuardEngineOperationsTest, BaselineOperationsEnumerateAndForward)
{
    fake.persistenceItems = {entry(QStringLiteral("/Library/LaunchDaemons/a.plist"))};
    EXPECT_FALSE(engine().diffCurrentAgainstBaseline().result().has_value());
    // Even without a baseline the entries are enumerated first, then handed to the diff; the 1 is
    // the number of entries passed.
    EXPECT_EQ(fake.calls(), (QStringList{QStringLiteral("scanPersistence"), QStringLiteral("diff 1")}));

    EXPECT_EQ(engine().createBaselineSnapshot().result().items, fake.persistenceItems);
    EXPECT_TRUE(engine().getActiveBaseline().result().has_value());
    EXPECT_TRUE(engine().diffCurrentAgainstBaseline().result().has_value());
    // The call returns a future, so the test waits before it reads the baseline again.
    engine().clearBaselineSnapshot().waitForFinished();
    EXPECT_FALSE(engine().getActiveBaseline().result().has_value());
}

TEST_F(GuardEngineOperationsTest, PrivacyProbesAndResetsForwardTheirAnswers)
{
    const GuardEngine::HardwarePrivacy probes = engine().checkHardwarePrivacy().result();
    // The two probes answer differently, so swapped fields would be noticed.
    EXPECT_TRUE(probes.isMicInUse);
    EXPECT_FALSE(probes.isCameraInUse);
    // The extra parentheses around the pair keep the commas in its braces from splitting the
    // macro's arguments.
    EXPECT_EQ(
        engine().resetTCCPermission(TCCPermissionCategory::camera, QStringLiteral("com.vendor.app")).result(),
        (std::pair<bool, GuardSentence>{true, GuardSentence::plain(QStringLiteral("com.vendor.app"))}));
    EXPECT_FALSE(engine().openTCCSettings(TCCPermissionCategory::camera).result());
    EXPECT_EQ(
        engine().auditQuarantine(QStringList{QStringLiteral("/a"), QStringLiteral("/b")}).result().size(), 0);
    EXPECT_TRUE(fake.calls().contains(QStringLiteral("auditQuarantine /a,/b")));
}

TEST(GuardEngineHostOperationsTest, KillsASpawnedProcessOnlyWhileItsStartTimeHolds)
{
    QProcess child;
    child.start(QStringLiteral("/bin/sleep"), {QStringLiteral("600")});
    ASSERT_TRUE(child.waitForStarted());
    const qint32 pid = qint32(child.processId());
    // The start time, together with the pid, tells this child from a later process that gets the
    // same pid.
    const auto record = platform::ProcessTable::system().process(pid);
    ASSERT_TRUE(record.has_value());

    test::FakeGuardSubEngines fake;
    GuardHostServices host;
    QTemporaryDir data;
    GuardEngine::Wiring wiring = fake.wiring(data.path() + QStringLiteral("/allowlist.json"));
    GuardEngine engine(
        GuardEngine::Wiring{fake, fake, host, fake, fake, wiring.allowlistPath, {}, {}, {}, {}, {}});

    // One unit off is enough for a refusal, and the child must still be running.
    EXPECT_FALSE(engine.terminateProcess(pid, record->startTime + 1).result());
    EXPECT_EQ(child.state(), QProcess::Running);
    EXPECT_TRUE(engine.terminateProcess(pid, record->startTime).result());
    // The limit of 60 s is far below the 600 s sleep, so the child cannot have ended by itself.
    // CrashExit then shows that a signal ended it.
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    // To a POSIX kill, 0 means the caller's process group and -1 every process it may signal,
    // while 1 is the init process.
    for (qint32 refused : {0, 1, -1})
        EXPECT_FALSE(engine.terminateProcess(refused, 0).result());
}

TEST(GuardEngineHostOperationsTest, PrivacySettingsLinksOpenNothingHere)
{
    test::FakeGuardSubEngines fake;
    GuardHostServices host;
    QTemporaryDir data;
    GuardEngine engine(GuardEngine::Wiring{
        fake, fake, host, fake, fake, data.path() + QStringLiteral("/allowlist.json"), {}, {}, {}, {}, {}});
    for (TCCPermissionCategory category :
         {TCCPermissionCategory::camera, TCCPermissionCategory::fullDiskAccess})
        EXPECT_FALSE(engine.openTCCSettings(category).result());
}

} // namespace
} // namespace zelvix
