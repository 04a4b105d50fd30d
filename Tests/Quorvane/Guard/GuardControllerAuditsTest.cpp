/*
 * Drives the controller's audit refreshes, permission resets, DNS flush and process kill against
 * an engine that records each request and leaves the answer to the test. A test calls the
 * controller, settles so the request reaches the engine, succeeds the recorded request with chosen
 * data, then settles again before reading flags, alerts and published records. Because answers are
 * given by hand, tests can overlap requests, answer them out of order or leave some pending. The
 * lists on the engine keep growing during a test, so later steps use a higher index, last() or a
 * count taken beforehand.
 */
#include "GuardControllerFixture.h"
#include "GuardSystemScreen.h"
#include "GuardPrivacyScreen.h"
#include "GuardNetworkScreen.h"
#include "GuardDashboardScreen.h"
#include "preferences/Settings.h"

namespace zelvix::test {
namespace {

// Each item gets its own id while the file name repeats, so the threats stay distinct and the list
// size equals the requested count.
RansomwareAuditResult ransomwareWith(int threats)
{
    RansomwareAuditResult result;
    for (int i = 0; i < threats; ++i) {
        RansomwareThreatItem item;
        item.id = QUuid::createUuid();
        item.fileName = "x.locked";
        result.threats.append(item);
    }
    return result;
}

// One volume is built per number, holding that many threats: {2, 0, 3} gives three volumes and
// five threats. A zero still yields a volume, which lets a test tell "volumes but no threats" from
// "no volumes".
QList<USBVolumeScanResult> volumesWith(std::initializer_list<int> threatsPerVolume)
{
    QList<USBVolumeScanResult> volumes;
    for (int threats : threatsPerVolume) {
        USBVolumeScanResult volume;
        volume.volumeName = "STICK";
        for (int i = 0; i < threats; ++i) {
            USBThreatItem item;
            item.id = QUuid::createUuid();
            item.fileName = "autorun.inf";
            volume.threats.append(item);
        }
        volumes.append(volume);
    }
    return volumes;
}

using GuardControllerAuditsTest = GuardControllerFixture;

TEST_F(GuardControllerAuditsTest, TheFirstOfTwoOverlappingRefreshesClearsTheSharedFlag)
{
    // Both calls are made before anything settles, so neither request has an answer when the
    // second starts.
    controller->refreshProcessTree();
    controller->refreshProcessTree();
    EXPECT_TRUE(controller->isLoadingProcessTree());
    settle();
    ASSERT_EQ(engine->processTreeAudits.size(), 2) << "nothing holds the second one back";
    ProcessTreeNode first;
    first.pid = 41;
    // The later request is answered first. The flag falls although the earlier request is still
    // pending, so a false flag does not prove that nothing is running.
    engine->processTreeAudits[1].succeed(QList<ProcessTreeNode>{first});
    settle();
    EXPECT_FALSE(controller->isLoadingProcessTree());
    ASSERT_EQ(controller->audits().processTreeNodes.size(), 1);
    // The older request's empty answer now replaces the node from the newer one: results are
    // stored in order of arrival, not in order of asking.
    engine->processTreeAudits[0].succeed(QList<ProcessTreeNode>());
    settle();
    EXPECT_TRUE(controller->audits().processTreeNodes.isEmpty()) << "the last to end decides";

    // The privacy refresh runs its own browser scan beside it, and clears its flag first.
    controller->refreshPrivacyAndNetwork();
    // Both rounds start, but just the first is answered below. The second stays at its hardware
    // check and the browser scans stay open, and the loading flag must fall all the same.
    controller->refreshPrivacyAndNetwork();
    settle();
    EXPECT_EQ(engine->browserScans.size(), 2);
    ASSERT_EQ(engine->hardwarePrivacyChecks.size(), 2);
    EXPECT_TRUE(engine->tccAudits.isEmpty()) << "the questions are asked one after the other";
    // Answering one question releases the next: hardware check, permission audit, sockets, privacy
    // events, then the dormant report. Each answer therefore needs a settle before the next list
    // can be indexed.
    engine->hardwarePrivacyChecks[0].succeed(GuardEngine::HardwarePrivacy{true, false});
    settle();
    ASSERT_EQ(engine->tccAudits.size(), 1);
    TCCAuditResult tcc;
    tcc.needsFullDiskAccess = true;
    engine->tccAudits[0].succeed(tcc);
    settle();
    NetworkConnectionItem socket;
    socket.id = "1_80_0";
    engine->socketInspections[0].succeed(QList<NetworkConnectionItem>{socket});
    settle();
    engine->privacyEventReads[0].succeed(QList<PrivacyAccessEvent>());
    // The dormant report comes from the surroundings rather than from an engine request, so its
    // content has to be in place before drain() lets the round reach it.
    surroundings.dormantReport.totalAuditedEntries = 4;
    drain();
    // A single entry shows that just the answered round got this far, and that it asked with a
    // threshold of 30.
    EXPECT_EQ(surroundings.dormantThresholds, QList<int>{30});
    EXPECT_FALSE(controller->isLoadingPrivacyNetwork());
    EXPECT_TRUE(controller->isMicActive());
    EXPECT_FALSE(controller->isCameraActive());
    EXPECT_TRUE(controller->needsFullDiskAccessForTCC());
    EXPECT_EQ(controller->audits().activeNetworkSockets.size(), 1);
    EXPECT_EQ(controller->privacy()->property("dormantPermissionsReport")
                  .value<GuardDormantReportItem>()
                  .record()
                  .value_or(DormantPermissionsReport())
                  .totalAuditedEntries,
              4);
}

TEST_F(GuardControllerAuditsTest, OnlyTheSingleModuleRefreshesRaiseAlertsAndTouchTheirFlag)
{
    controller->refreshGuardUltraModules();
    // Checked straight after the call, because a single-module refresh raises this flag at once
    // and the combined round must leave it alone.
    EXPECT_FALSE(controller->isLoadingGuardUltra());
    settle();
    const QStringList order{"auditQuarantine",       "auditRansomware",        "auditUSBMounts",
                            "auditSystemExtensions", "auditSudoersAndHelpers", "auditSystemIntegrity"};
    // At step i the log must hold exactly i + 1 entries, so a module started early or in parallel
    // fails here. The matching answer is then given to let the round move on; without it the next
    // pass would find no new entry.
    for (qsizetype i = 0; i < order.size(); ++i) {
        ASSERT_EQ(engine->log.size(), i + 1) << "one after the other";
        EXPECT_EQ(engine->log.last(), order[i]);
        switch (i) {
        case 0:
            engine->quarantineAudits[0].succeed(QList<QuarantineAuditItem>());
            break;
        case 1:
            engine->ransomwareAudits[0].succeed(ransomwareWith(3));
            break;
        case 2:
            engine->usbAudits[0].succeed(volumesWith({2, 3}));
            break;
        case 3:
            engine->extensionAudits[0].succeed(SystemExtensionsAuditReport{});
            break;
        case 4:
            engine->sudoersAudits[0].succeed(SudoersIntegrityReport{});
            break;
        default: {
            // The ransomware answer was given four steps earlier, yet nothing is visible until the
            // integrity audit, the last of the round, has answered too.
            EXPECT_FALSE(controller->system()->ransomwareRecord().has_value()) << "published together";
            SystemIntegrityReport integrity;
            integrity.overallScore = 60;
            engine->integrityAudits[0].second.succeed(integrity);
        }
        }
        settle();
    }
    // The first half of the recorded pair is the argument the controller passed along with the
    // request; the second half is the pending answer.
    EXPECT_FALSE(engine->integrityAudits[0].first) << "the cached integrity answer is welcome";
    EXPECT_EQ(controller->system()->ransomwareRecord()->threats.size(), 3);
    EXPECT_EQ(controller->privacy()->usbVolumeRecords().size(), 2);
    EXPECT_EQ(controller->dashboard()->property("systemIntegrityReport")
                  .value<GuardIntegrityReportItem>()
                  .record()
                  .value_or(SystemIntegrityReport())
                  .overallScore,
              60);
    EXPECT_FALSE(controller->showAlert()) << "the round never alerts";
    EXPECT_FALSE(controller->isLoadingGuardUltra());

    // The round above used ransomware request 0, so this single check is request 1. Unlike the
    // round, it raises the flag and ends with an alert for its 5 threats.
    controller->system()->runRansomwareCheck();
    EXPECT_TRUE(controller->isLoadingGuardUltra());
    settle();
    engine->ransomwareAudits[1].succeed(ransomwareWith(5));
    settle();
    EXPECT_FALSE(controller->isLoadingGuardUltra());
    EXPECT_EQ(controller->alertMessage(), "Warning: 5 potential ransomware indicator(s) detected!");

    // An empty message means that no alert may appear for those volumes.
    struct Case
    {
        QList<USBVolumeScanResult> volumes;
        std::optional<QString> message;
    };
    // The message counts threats across volumes: {2, 0, 3} reads 5, and {1, 1} reads 2 with the
    // plural even though each volume has one. The singular is used for a total of 1, and totals
    // such as 12 and 22 share the ordinary plural. No volumes, or volumes without threats, stay
    // silent.
    const Case cases[] = {
        {{}, std::nullopt},
        {volumesWith({0, 0}), std::nullopt},
        {volumesWith({2, 0, 3}), QString("Found 5 threats on external USB/DMG media!")},
        {volumesWith({1, 1}), QString("Found 2 threats on external USB/DMG media!")},
        {volumesWith({1}), QString("Found 1 threat on external USB/DMG media!")},
        {volumesWith({12}), QString("Found 12 threats on external USB/DMG media!")},
        {volumesWith({20, 2}), QString("Found 22 threats on external USB/DMG media!")},
    };
    for (const Case& c : cases) {
        // An alert from the previous case would otherwise still be showing and could pass for a
        // new one.
        controller->setShowAlert(false);
        controller->scanUSBMounts();
        settle();
        engine->usbAudits.last().succeed(c.volumes);
        settle();
        EXPECT_EQ(controller->showAlert(), c.message.has_value());
        if (c.message) {
            EXPECT_EQ(controller->alertMessage(), *c.message);
        }
        // Volumes are published whether or not they hold threats, so {0, 0} still yields two
        // records.
        EXPECT_EQ(controller->privacy()->usbVolumeRecords().size(), c.volumes.size());
    }

    // The three member functions share one signature, which lets a single loop start them. None is
    // answered inside the loop, so three requests are pending when it ends.
    for (auto refresh : {&GuardSystemScreen::refreshQuarantineAudit, &GuardSystemScreen::refreshSystemExtensions,
                         &GuardSystemScreen::refreshSudoersAudit}) {
        (controller->system()->*refresh)();
        EXPECT_TRUE(controller->isLoadingGuardUltra());
    }
    settle();
    // Answering the quarantine audit alone clears the flag while the extension and sudoers audits
    // are still open.
    engine->quarantineAudits.last().succeed(QList<QuarantineAuditItem>());
    settle();
    EXPECT_FALSE(controller->isLoadingGuardUltra()) << "the flag is shared";
}

TEST_F(GuardControllerAuditsTest, ModuleMessagesAreWrittenInTheInterfaceLanguage)
{
    // Polish has its own texts; Czech leaves the security module to English.
    const struct
    {
        AppLanguage language;
        const char* volumes;
        const char* ransomware;
    } cases[] = {
        {AppLanguage::polish, "Wykryto 4 zagrożenia na zewnętrznych nośnikach USB/DMG!",
         "Uwaga: Wykryto 1 potencjalnych wskaźników ransomware!"},
        {AppLanguage::czech, "Found 4 threats on external USB/DMG media!",
         "Warning: 1 potential ransomware indicator(s) detected!"},
    };
    // Three threats plus one give 4, which takes the Polish form "zagrożenia". The ransomware text
    // keeps its fixed wording even for a count of 1, in both languages.
    for (const auto& c : cases) {
        Settings::shared().setLanguage(c.language);
        controller->scanUSBMounts();
        settle();
        engine->usbAudits.last().succeed(volumesWith({3, 1}));
        settle();
        EXPECT_EQ(controller->alertMessage(), QString::fromUtf8(c.volumes))
            << AppLanguages::rawValue(c.language).toStdString();
        controller->system()->runRansomwareCheck();
        settle();
        engine->ransomwareAudits.last().succeed(ransomwareWith(1));
        settle();
        EXPECT_EQ(controller->alertMessage(), QString::fromUtf8(c.ransomware))
            << "the noun does not follow the count here";
    }
    // The settings object is shared beyond this test, and other tests here compare against English
    // texts, so the language has to be put back.
    Settings::shared().setLanguage(AppLanguage::english);
}

TEST_F(GuardControllerAuditsTest, AResetAlwaysShowsTheEnginesTextAndRefreshesThePrivacyData)
{
    // Success and failure must behave alike: the engine's own sentence is shown and the privacy
    // data is read again.
    for (bool succeeded : {true, false}) {
        TCCPermissionEntry entry;
        entry.id = QUuid::createUuid();
        entry.service = TCCPermissionCategory::microphone;
        entry.clientIdentifier = "com.example.app";
        // A privacy refresh begins with a hardware check, so one more check than this count proves
        // that a refresh started. Counting from here is needed because the first pass leaves its
        // own check behind.
        const auto privacyRefreshes = engine->hardwarePrivacyChecks.size();
        controller->resetTCCPermission(entry);
        settle();
        ASSERT_FALSE(engine->tccResets.isEmpty());
        EXPECT_EQ(engine->tccResets.last().first,
                  std::pair(TCCPermissionCategory::microphone, std::optional<QString>("com.example.app")));
        // The text is Polish while the interface is English, which shows that the controller
        // passes the plain sentence on without replacing it with a text of its own.
        const QString text = succeeded ? "Pomyślnie zresetowano" : "Nie udało się zresetować";
        engine->tccResets.last().second.succeed(std::pair(succeeded, GuardSentence::plain(text)));
        settle();
        EXPECT_EQ(controller->alertMessage(), text);
        EXPECT_EQ(engine->hardwarePrivacyChecks.size(), privacyRefreshes + 1);
    }
}

TEST_F(GuardControllerAuditsTest, RevokingNamesTheServiceOnSuccessAndOnlyTheApplicationOnFailure)
{
    DormantPermissionItem item;
    item.id = "kTCCServiceCalendar_com.example.cal";
    item.clientIdentifier = "com.example.cal";
    item.appName = "Terminarz";
    item.service = TCCPermissionCategory::calendar;
    for (bool succeeded : {true, false}) {
        // A dormant permission is reset through the surroundings, not through an engine request,
        // so the outcome is chosen before the call instead of being answered afterwards.
        surroundings.dormantResetSucceeds = succeeded;
        const auto privacyRefreshes = engine->hardwarePrivacyChecks.size();
        controller->revokeDormantPermission(item);
        drain();
        EXPECT_EQ(surroundings.dormantResets.last(),
                  std::pair(TCCPermissionCategory::calendar, item.clientIdentifier));
        // The success text contains the category's display name, "Calendar", not the raw service
        // name found in the item's id.
        EXPECT_EQ(controller->alertMessage(), succeeded
                                                  ? "Revoked the dormant Calendar permission for Terminarz."
                                                  : "Could not reset the permission for Terminarz.");
        EXPECT_EQ(engine->hardwarePrivacyChecks.size(), privacyRefreshes + 1);
    }
}

TEST_F(GuardControllerAuditsTest, ABlankOrOptionLikeClientRunsAndShowsNothing)
{
    // Empty and whitespace-only clients name no application, and a leading dash could be read as
    // an option by a command. " -all" shows that a space in front does not hide the dash.
    for (const char* client : {"", " ", "\n", "-x", " -all"}) {
        TCCPermissionEntry entry;
        entry.clientIdentifier = QString::fromLatin1(client);
        DormantPermissionItem item;
        item.clientIdentifier = entry.clientIdentifier;
        controller->resetTCCPermission(entry);
        controller->revokeDormantPermission(item);
        // Draining first gives any wrongly started work the chance to show up, so the empty lists
        // below mean that nothing was begun, not merely that it had not run yet.
        drain();
        EXPECT_TRUE(engine->tccResets.isEmpty()) << '"' << client << '"';
        EXPECT_TRUE(surroundings.dormantResets.isEmpty()) << '"' << client << '"';
        EXPECT_FALSE(controller->showAlert());
        EXPECT_TRUE(engine->hardwarePrivacyChecks.isEmpty());
    }
}

TEST_F(GuardControllerAuditsTest, AFlushThatWorkedSaysSoAndRefreshesTheIntegrityReport)
{
    controller->network()->flushDNSCache();
    EXPECT_TRUE(controller->network()->isFlushingDNS());
    settle();
    // A flush that reports false ends quietly: the busy flag falls, but no alert appears and no
    // integrity audit is requested.
    engine->dnsFlushes[0].succeed(false);
    settle();
    EXPECT_FALSE(controller->network()->isFlushingDNS());
    EXPECT_FALSE(controller->showAlert());
    EXPECT_TRUE(engine->networkIntegrityAudits.isEmpty());

    controller->network()->flushDNSCache();
    settle();
    engine->dnsFlushes[1].succeed(true);
    settle();
    EXPECT_EQ(controller->alertMessage(), "The system's DNS resolver cache was flushed successfully.");
    // The new audit is requested by the successful flush itself; the test never asks for it.
    ASSERT_EQ(engine->networkIntegrityAudits.size(), 1);
    NetworkIntegrityReport integrity;
    integrity.activeDNSServers = {"10.0.0.1"};
    engine->networkIntegrityAudits[0].succeed(integrity);
    settle();
    EXPECT_EQ(controller->network()->property("networkIntegrityReport")
                  .value<GuardNetworkIntegrityItem>()
                  .record()
                  .value_or(NetworkIntegrityReport())
                  .activeDNSServers,
              QStringList{"10.0.0.1"});
}

TEST_F(GuardControllerAuditsTest, AKillNamesTheProcessAndRefreshesTheTreeAProtectedOneNeverReachesTheEngine)
{
    ProcessTreeNode node;
    node.pid = 4242;
    node.name = "miner";
    // The start time travels with the PID because the system can give a PID to another process
    // later; the pair identifies the process the user picked.
    node.startTime = 987654;
    controller->terminateProcess(node);
    settle();
    ASSERT_EQ(engine->kills.size(), 1);
    EXPECT_EQ(engine->kills[0].first, std::pair(qint32(4242), std::uint64_t(987654)));
    engine->kills[0].second.succeed(true);
    settle();
    EXPECT_EQ(controller->alertMessage(), "Process 'miner' (PID: 4242) was stopped immediately.");
    // The tree refresh started by the successful kill is left unanswered, so its flag is still up
    // and the audit count stays at 1 for the comparison after the failed kill.
    EXPECT_TRUE(controller->isLoadingProcessTree());
    EXPECT_EQ(engine->processTreeAudits.size(), 1);

    controller->terminateProcess(node);
    settle();
    engine->kills[1].second.succeed(false);
    settle();
    EXPECT_EQ(controller->alertMessage(), "Could not end the process (permissions may be missing).");
    EXPECT_EQ(engine->processTreeAudits.size(), 1);

    // From here the same node is protected. The kill count stays at 2, so the refusal happens in
    // the controller before any request is made.
    surroundings.protectedPids.insert(4242);
    // The refusal uses the same text as the failed kill before it, so the message alone proves
    // nothing. Lowering the alert first makes the final check show that it was raised again.
    controller->setShowAlert(false);
    controller->terminateProcess(node);
    settle();
    EXPECT_EQ(engine->kills.size(), 2);
    EXPECT_EQ(controller->alertMessage(), "Could not end the process (permissions may be missing).");
    EXPECT_TRUE(controller->showAlert());
}

} // namespace
} // namespace zelvix::test
