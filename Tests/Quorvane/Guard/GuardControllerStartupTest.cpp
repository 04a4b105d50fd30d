/*
 * Checks what a controller does once start() is called: the watcher calls it makes, the loading
 * flags it raises at once, the engine questions that follow and the purge of old vault items. The
 * fake engine records each question and holds the answer until the test supplies one. Assertions
 * placed before settle() therefore see the synchronous part of start(), while those after it see
 * what the queued tasks have asked. The purge test builds a controller of its own for each case,
 * since each needs a different age limit in place before the start.
 */
#include "GuardNetworkScreen.h"
#include "GuardPrivacyScreen.h"
#include "GuardSettingsScreen.h"
#include "GuardSystemScreen.h"
#include "GuardControllerFixture.h"

namespace zelvix::test {
namespace {

// The id is fresh on every call, so two records sharing the default name stay distinct and the
// purge test can compare deletions by id alone.
QuarantineRecord recordFrom(const QDateTime& quarantinedAt, const QString& name = QStringLiteral("x.bin"))
{
    QuarantineRecord record;
    record.id = QUuid::createUuid();
    record.quarantinedAt = quarantinedAt;
    record.originalURL = QUrl::fromLocalFile(QStringLiteral("/home/u/Downloads/") + name);
    return record;
}

using GuardControllerStartupTest = GuardControllerFixture;

TEST_F(GuardControllerStartupTest, StartsTheWatchersAndEveryAuditInOrderWithTheirFlagsUp)
{
    controller->start();
    // The whole log is compared, so a missing, extra or reordered call fails. The file event
    // handler goes in before the sentinel starts, and the privacy handler before its monitoring,
    // so an early event already has a receiver.
    EXPECT_EQ(surroundings.liveWatch->log,
              (QStringList{"setOnFileEvent", "stopFileSentinel", "startFileSentinel", "stopRansomwareWatch",
                           "startRansomwareWatch", "startVolumeWatch", "setOnPrivacyEvent",
                           "startPrivacyMonitoring"}));
    EXPECT_EQ(surroundings.liveWatch->watched, surroundings.liveWatch->folders);
    EXPECT_EQ(schedulerArmed, 1);

    // Right after creation, before any engine answer.
    EXPECT_TRUE(controller->isLoadingPrivacyNetwork());
    EXPECT_TRUE(controller->privacy()->isLoadingBrowserExtensions());
    EXPECT_TRUE(controller->isLoadingProcessTree());
    EXPECT_TRUE(controller->settings()->isLoadingHardening());
    EXPECT_TRUE(controller->system()->isLoadingDylibs());
    EXPECT_TRUE(controller->system()->isLoadingProfiles());
    EXPECT_FALSE(controller->isLoadingGuardUltra());
    EXPECT_FALSE(controller->network()->isFlushingDNS());
    EXPECT_FALSE(controller->isScanning());
    EXPECT_EQ(controller->selectedSubTab(), GuardSubTab::DASHBOARD);
    EXPECT_EQ(controller->shieldStatus(), initialGuardShieldStatus());
    EXPECT_EQ(engine->calls, 0) << "every step only starts a task";

    // No answer is given in this test, so each sequence halts at its first question; anything that
    // depends on an earlier answer cannot appear in the log.
    settle();
    // Each sequence asks its first question; the browser scan runs twice.
    EXPECT_EQ(engine->log,
              (QStringList{"getQuarantinedItems", "checkHardwarePrivacy", "scanBrowserExtensions",
                           "scanBrowserExtensions", "auditProcessTree", "auditHardeningPosture",
                           "auditDylibs", "auditConfigurationProfiles", "auditNetworkIntegrity",
                           "auditHardwareSpy", "getActiveBaseline", "auditQuarantine"}));
}

TEST_F(GuardControllerStartupTest, AScanAtStartUpOpensTheScannerBesideTheAudits)
{
    // Has to be set before start(), because the scanning flag and the sub-tab are expected to
    // change before any task runs.
    surroundings.preferences->setScanOnStartup(true);
    controller->start();
    EXPECT_TRUE(controller->isScanning());
    EXPECT_EQ(controller->selectedSubTab(), GuardSubTab::SCANNER);
    settle();
    ASSERT_EQ(engine->scans.size(), 1);
    EXPECT_EQ(engine->scans[0]->scope, ScanScope::quickPersistence());
    EXPECT_EQ(engine->log.last(), "scan");
    EXPECT_EQ(engine->browserScans.size(), 2);
}

TEST_F(GuardControllerStartupTest, VaultItemsArePurgedOnlyPastANonZeroAge)
{
    const QDateTime now = surroundings.now;
    // Ages of 40, 29 and 31 days: a limit of 30 takes indexes 0 and 2, 35 takes index 0, and 60
    // takes none. A limit of 0 turns the purge off instead of matching everything.
    const QList<QuarantineRecord> vault{recordFrom(now.addDays(-40), QStringLiteral("a.exe")),
                                        recordFrom(now.addDays(-29)),
                                        recordFrom(now.addDays(-31), QStringLiteral("b.sh"))};
    struct Case
    {
        qint64 maxAgeDays;
        QList<int> purged;
        std::optional<QString> message;
    };
    const Case cases[] = {
        {0, {}, std::nullopt},
        {30,
         {0, 2},
         QString::fromUtf8("Quarantine age limit (30 days): permanently deleted 2 items — a.exe, b.sh")},
        {35, {0}, QString::fromUtf8("Quarantine age limit (35 days): permanently deleted 1 item — a.exe")},
        {60, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        // Declared ahead of the controller built from it, so it is destroyed after that
        // controller.
        FakeGuardSurroundings surroundingsOfCase;
        surroundingsOfCase.preferences->setMaxQuarantineAgeDays(c.maxAgeDays);
        auto fakeEngine = std::make_shared<FakeGuardEngineCalls>();
        GuardEnvironment made;
        made.engine = fakeEngine;
        GuardViewModel started(surroundingsOfCase.complete(made));
        started.start();
        settle();
        fakeEngine->listings[0].succeed(vault);
        settle();
        QList<QUuid> deleted;
        for (const auto& [record, call] : std::as_const(fakeEngine->deletions))
            deleted.append(record.id);
        QList<QUuid> expected;
        for (int index : c.purged)
            expected.append(vault[index].id);
        EXPECT_EQ(deleted, expected) << "max age " << c.maxAgeDays;
        // The purge says what it removed for good; with nothing removed it says nothing.
        EXPECT_EQ(started.alertMessage(), c.message) << "max age " << c.maxAgeDays;

        // A later refresh of the list purges nothing.
        started.refreshQuarantineList();
        // The second listing returns the same over-age records, so an unchanged deletion count
        // shows that the purge belongs to the first listing after the start.
        settle();
        fakeEngine->listings.last().succeed(vault);
        settle();
        EXPECT_EQ(fakeEngine->deletions.size(), expected.size());
    }
}

} // namespace
} // namespace zelvix::test
