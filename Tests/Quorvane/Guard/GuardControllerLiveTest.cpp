/*
 * Plays the sentinels' part: tests call the fake watch's handlers for files, privacy events,
 * rename bursts and volumes, then check the controller's alerts, threat count, notifications and
 * engine calls. A reported file is judged in the background from answers the test stored by path,
 * so it needs drain(); the other events need just settle(). Engine requests stay open until the
 * test answers them, which lets a test see the state before and after the answer. Three tests need
 * no controller and check which paths are watched and which files are looked at again.
 */
#include "FileDigest.h"
#include "GuardControllerFixture.h"
#include "GuardDashboardScreen.h"
#include "InLanguage.h"
#include "KitSentences.h"
#include "guard/GuardLiveWatch.h"

#include <QMetaProperty>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace zelvix::test {
namespace {

// Marks the report suspicious whatever the severity; the order of the reasons matters, since the
// alert quotes the first.
PackageInspectionReport suspiciousPackage(ThreatSeverity severity, QStringList reasons)
{
    PackageInspectionReport report;
    report.isSuspicious = true;
    report.severity = severity;
    report.suspiciousReasons = sentencesOf(reasons);
    return report;
}

// Any device other than a camera gets the name "Mic". The time is fixed, but the id is new for
// each call, so two events with equal arguments still differ.
PrivacyAccessEvent privacyEvent(PrivacyDeviceType device, bool active, const QString& process = "zoom.us")
{
    PrivacyAccessEvent event;
    event.id = QUuid::createUuid();
    event.timestamp = fixedNow();
    event.deviceType = device;
    event.deviceName = GuardSentence::plain(device == PrivacyDeviceType::camera ? QStringLiteral("Integrated Camera")
                                                                                : QStringLiteral("Mic"));
    event.processName = GuardSentence::plain(process);
    event.isActive = active;
    return event;
}

class GuardControllerLiveTest : public GuardControllerFixture
{
protected:
    void SetUp() override
    {
        // The handlers are called directly by the tests, so the controller has to be started
        // before any event is reported.
        controller->start();
        settle();
    }

    void report(const QString& path)
    {
        surroundings.liveWatch->onFile(QUrl::fromLocalFile(path));
        // The verdict comes from the worker pool, so settle() alone could return before the file
        // has been judged.
        drain();
    }
    void report(const PrivacyAccessEvent& event)
    {
        surroundings.liveWatch->onPrivacy(event);
        settle();
    }
    /// The engine keeps a switch; it then answers with `shields`.
    void engineKeepsSwitch(const GuardShieldStatus& shields)
    {
        // The request has to reach the fake engine first, or shieldSwitches would have no entry to
        // answer. The new shields are put in place before the success, so the controller reads
        // them and not the old ones.
        settle();
        engine->engineShields = shields;
        engine->shieldSwitches.last().second.succeed();
        settle();
    }
    // Refers to the controller's own list, so each call shows its present state. New alerts go to
    // the front: index 0 is the latest.
    const QList<RealTimeSecurityAlert>& alerts() const { return controller->audits().activeAlerts; }
};

TEST(GuardLiveFileFilterTest, LaunchExtensionAndDownloadsFoldersGoOnEachWhileItsShieldIsOn)
{
    struct Case
    {
        // The path and the two shield switches go in; `checked` is the expected answer.
        const char* path;
        bool persistence;
        bool downloads;
        bool checked;
    };
    // The first six rows match a folder whose shield is on. The next three fail with both shields
    // on: a folder outside the watched kinds, Downloads itself rather than something in it, and a
    // lower-case "downloads". The last two lie in a watched folder whose own shield is off, and
    // the other shield does not help them.
    const Case cases[] = {
        {"/home/u/Library/LaunchAgents/com.x.plist", true, true, true},
        {"/Library/LaunchDaemons/com.x.plist", true, false, true},
        {"/Library/Extensions/x.kext/Info.plist", true, false, true},
        {"/home/u/Library/Safari/Extensions/x.safariextz", true, false, true},
        {"/home/u/Library/Application Support/Google/Chrome/Default/Extensions/id/1/m.json", true, false,
         true},
        {"/home/u/Downloads/setup.pkg", false, true, true},
        {"/Library/Security/SecurityAgentPlugins/x.bundle", true, true, false},
        {"/home/u/Downloads", true, true, false},
        {"/home/u/downloads/x.pkg", true, true, false},
        {"/home/u/Downloads/setup.pkg", true, false, false},
        {"/home/u/Library/LaunchAgents/com.x.plist", false, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GuardLiveFileCheck::isChecked(QString::fromUtf8(c.path), c.persistence, c.downloads),
                  c.checked)
            << c.path << " persistence " << c.persistence << " downloads " << c.downloads;
    }
}

TEST(GuardLiveWatchTest, AFolderWhoseEventsWereLostIsLookedAtFileByFileWithoutLinksOrPipes)
{
    QTemporaryDir folder;
    const QString root = folder.path();
    QDir().mkpath(root + "/inner/deeper");
    // One file at the top, one hidden and one two levels down, so the walk has to include hidden
    // names and go into subfolders.
    for (const QString& name : {QStringLiteral("a.pkg"), QStringLiteral("inner/.hidden"),
                                QStringLiteral("inner/deeper/agent.plist")}) {
        QFile file(root + '/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Links to a file and to a folder. Following the second would list the contents of `inner`
    // twice, and the first would lead out of the folder.
    ASSERT_EQ(::symlink("/etc/passwd", QFile::encodeName(root + "/link").constData()), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(root + "/inner").constData(),
                        QFile::encodeName(root + "/folder-link").constData()),
              0);
    // Opening a pipe for reading can block until someone writes to it, so pipes must not reach the
    // file checks.
    ASSERT_EQ(::mkfifo(QFile::encodeName(root + "/pipe").constData(), 0600), 0);

    QStringList files = GuardLiveWatch::filesToRecheck(root);
    // Sorted because the comparison should not depend on the order in which the walk meets the
    // files.
    files.sort();
    EXPECT_EQ(files,
              (QStringList{root + "/a.pkg", root + "/inner/.hidden", root + "/inner/deeper/agent.plist"}));
    // The second argument caps the number of files: three qualify here and two are returned.
    EXPECT_EQ(GuardLiveWatch::filesToRecheck(root, 2).size(), 2);
    // A folder that has vanished by the time it is looked at gives an empty list, not an error.
    EXPECT_TRUE(GuardLiveWatch::filesToRecheck(root + "/missing").isEmpty());
}

TEST(GuardLiveFileFilterTest, ALocalisedDownloadsFolderIsWatchedAsDownloads)
{
    const QString pobrane = QStringLiteral("/home/u/Pobrane");
    // The fourth argument names the Downloads folder under its local name, and files at any depth
    // below it count.
    EXPECT_TRUE(GuardLiveFileCheck::isChecked("/home/u/Pobrane/setup.pkg", false, true, pobrane));
    EXPECT_TRUE(GuardLiveFileCheck::isChecked("/home/u/Pobrane/a/b.sh", false, true, pobrane));
    EXPECT_FALSE(GuardLiveFileCheck::isChecked("/home/u/Pobrane", false, true, pobrane));
    // "Pobrane2" begins with the same letters, so the comparison has to respect the folder
    // boundary and not just the prefix.
    EXPECT_FALSE(GuardLiveFileCheck::isChecked("/home/u/Pobrane2/x.pkg", false, true, pobrane));
    EXPECT_FALSE(GuardLiveFileCheck::isChecked("/home/u/Pobrane/setup.pkg", true, false, pobrane));
    // The standard name still counts when a local one is given.
    EXPECT_TRUE(GuardLiveFileCheck::isChecked("/home/u/Downloads/x.pkg", false, true, pobrane));
}

// A file of any start-up place is judged by the persistence rules too: a cron.d job that
// fetches and runs a script raises the threat alert though no signature rule knows it.
TEST_F(GuardControllerLiveTest, AStartUpEntryThePersistenceRulesFindSuspiciousRaisesTheThreatAlert)
{
    const QString job = "/etc/cron.d/agent";
    const QString quiet = "/etc/cron.d/backup";
    // The fake answers by path, so `job` has a persistence finding and `quiet` has none. Reporting
    // `quiet` first shows that lying in cron.d is not enough to raise an alert.
    surroundings.fileChecks->startupEntries[job] = {GuardSentence::plain("curl | sh")};
    report(quiet);
    EXPECT_TRUE(alerts().isEmpty());
    report(job);
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts()[0].message.polish(), "Wykryto podejrzany lub niepodpisany element: agent");
}

TEST_F(GuardControllerLiveTest, EachFileKindRaisesItsAlertOrNothing)
{
    FakeFileChecks& checks = *surroundings.fileChecks;
    // The upper-case extension is deliberate: the file must still be inspected as a package.
    const QString package = "/home/user/Downloads/Installer.PKG";
    const QString plainPackage = "/home/user/Downloads/plain.pkg";
    const QString unsignedFile = "/home/user/Downloads/tool";
    const QString broken = "/home/user/Library/LaunchAgents/com.evil.plist";
    const QString detected = "/home/user/Downloads/eicar.com";
    // Each path gets one kind of bad answer, so each alert below can be traced to a single check.
    // `plainPackage` and `unsignedFile` are left out of the maps.
    checks.packages[package] =
        suspiciousPackage(ThreatSeverity::critical, {"Pakiet niepodpisany.", "Drugi."});
    checks.signatures[broken] = CodeSignStatus::invalidSignature;
    checks.detections[detected] =
        DetectionResult{"EICAR", ThreatSeverity::critical, "HashDatabase", "r", GuardSentence::plain("d")};

    report(package);
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts()[0].title.polish(), "Podejrzany pakiet instalacyjny");
    // The message takes the file name and the first reason; the second, "Drugi.", is left out.
    EXPECT_EQ(alerts()[0].message.polish(), "Wykryto podejrzany instalator: Installer.PKG. Pakiet niepodpisany.");
    EXPECT_EQ(alerts()[0].severity, ThreatSeverity::critical);
    EXPECT_EQ(controller->alertMessage(),
              "Potentially malicious installer detected in Downloads: Installer.PKG");
    // Compares the whole log, so a signature check or a detection run after the inspection would
    // fail here.
    EXPECT_EQ(checks.seen(), QStringList{"inspect " + package})
        << "a suspicious package is not checked further";

    report(plainPackage);
    report(unsignedFile);
    EXPECT_EQ(alerts().size(), 1) << "a plain package and an unsigned file raise nothing";
    EXPECT_TRUE(checks.seen().contains("validate " + plainPackage))
        << "a plain package goes on to the checks";

    report(broken);
    ASSERT_EQ(alerts().size(), 2);
    EXPECT_EQ(alerts()[0].title.polish(), "Wykryto zagrożenie w czasie rzeczywistym");
    EXPECT_EQ(alerts()[0].message.polish(), "Wykryto podejrzany lub niepodpisany element: com.evil.plist");
    EXPECT_EQ(alerts()[0].severity, ThreatSeverity::high);
    EXPECT_EQ(alerts()[0].category, FindingCategory::userLaunchAgent);
    EXPECT_TRUE(alerts()[0].canQuarantine);
    EXPECT_EQ(controller->alertMessage(), "Potential threat detected in real time: com.evil.plist");

    report(detected);
    ASSERT_EQ(alerts().size(), 3);
    // Detection comes before the signature check and ends the judging when it finds something.
    EXPECT_FALSE(checks.seen().contains("validate " + detected)) << "a detection needs no signature check";
    // The package, the broken signature and the detection each count as one threat.
    EXPECT_EQ(controller->shieldStatus().activeThreatsCount, 3);
    EXPECT_EQ(controller->dashboard()->property("activeAlerts").value<GuardAlertList>().count(), 3);

    // A second event for a file already on the list: no second alert, no second count.
    report(detected);
    // The package and the detected file go through different alert paths, and both must recognise
    // a file already on the list.
    report(package);
    EXPECT_EQ(alerts().size(), 3);
    EXPECT_EQ(controller->shieldStatus().activeThreatsCount, 3);
}

TEST_F(GuardControllerLiveTest, AnOffShieldStopsItsFoldersAndTheSentinelRunsWhileEitherIsOn)
{
    FakeLiveWatch& watch = *surroundings.liveWatch;
    const QString download = "/home/user/Downloads/eicar.com";
    // This file would raise an alert if it were judged, so the silence below is due to the switch.
    surroundings.fileChecks->detections[download] =
        DetectionResult{"EICAR", ThreatSeverity::critical, "", "", GuardSentence::plain("")};
    ASSERT_TRUE(watch.fileSentinelRunning);

    controller->toggleShield("isDownloadsWatcherActive");
    // Read before settle(): the controller changes its own status first and the engine hears of it
    // afterwards.
    EXPECT_FALSE(controller->shieldStatus().isDownloadsWatcherActive) << "the switch shows at once";
    settle();
    ASSERT_EQ(engine->shieldSwitches.size(), 1);
    EXPECT_EQ(engine->shieldSwitches[0].first, std::pair(GuardEngine::Shield::downloadsWatcher, false));
    EXPECT_TRUE(watch.fileSentinelRunning) << "persistence still needs it";
    report(download);
    EXPECT_TRUE(alerts().isEmpty()) << "Downloads is skipped while its switch is off";
    // The path is dropped before any check runs, so a switched-off shield costs no inspection
    // either.
    EXPECT_TRUE(surroundings.fileChecks->seen().isEmpty());

    controller->togglePersistenceSentinel();
    // Downloads is already off, so turning persistence off as well leaves the sentinel with
    // nothing to serve.
    EXPECT_FALSE(watch.fileSentinelRunning) << "neither switch is on";
    // Added while the sentinel is stopped, so the restart has to ask for the folder list again and
    // not reuse the one from the first start.
    watch.folders.append("/home/user/Library/LaunchDaemons");
    controller->togglePersistenceSentinel();
    EXPECT_TRUE(watch.fileSentinelRunning);
    EXPECT_EQ(watch.watched, watch.folders) << "restarted on the folders there now";
}

TEST_F(GuardControllerLiveTest, TheEngineOwnsTheShieldsTheControllerShows)
{
    // This first switch stays unanswered until engineKeepsSwitch(), so the two checks below see
    // the controller's own immediate change.
    controller->togglePrivacySentinel();
    EXPECT_FALSE(controller->shieldStatus().isPrivacySentinelActive);
    EXPECT_FALSE(surroundings.liveWatch->privacyMonitoring);

    // The engine reports what really runs: here the file-event sentinel found no folder.
    GuardShieldStatus engineView = initialGuardShieldStatus();
    engineView.isPrivacySentinelActive = false;
    engineView.isPersistenceSentinelActive = false;
    // A number the controller must ignore: it has no alerts, so its count stays 0 after taking
    // over the engine's shields.
    engineView.activeThreatsCount = 7;
    engineKeepsSwitch(engineView);
    // Nobody switched persistence off here. It shows off because the engine's answer says so.
    EXPECT_FALSE(controller->shieldStatus().isPersistenceSentinelActive);
    EXPECT_EQ(controller->shieldStatus().activeThreatsCount, 0) << "the count stays the controller's";

    // Switched off, a shield shows off at once; switched on, it shows on only when the
    // engine reports its watcher running (or ClamAV answering).
    for (const char* flag : {"isUSBSentryActive", "isClamAVSocketConnected", "isRansomwareSentinelActive",
                             "isQuarantineAuditorActive"}) {
        // Reads the flag by name through Qt's meta-object, from a fresh status each time, so one
        // loop can serve all the shields.
        const auto shown = [&] {
            const GuardShieldStatusItem status = controller->shieldStatusValue();
            const QMetaObject& type = GuardShieldStatusItem::staticMetaObject;
            return type.property(type.indexOfProperty(flag)).readOnGadget(&status).toBool();
        };
        const bool before = shown();
        controller->toggleShield(QString::fromLatin1(flag));
        // False is expected in both directions. A shield that was on goes off at once, and one
        // that was off stays off until the engine confirms it. The engine's answer is withheld
        // here.
        EXPECT_EQ(shown(), false) << flag << " was " << before;
    }
    settle();
    // One switch for privacy earlier and four from the loop.
    EXPECT_EQ(engine->shieldSwitches.size(), 5);
    // Index 0 is privacy and 1 is USB, so 2 is ClamAV. It was off, so the request asks for true
    // although the shield still shows off.
    EXPECT_EQ(engine->shieldSwitches[2].first, std::pair(GuardEngine::Shield::clamAVSocket, true));
    // A name that matches no shield is ignored and sends the engine nothing.
    controller->toggleShield("isUnknownShield");
    settle();
    EXPECT_EQ(engine->shieldSwitches.size(), 5);

    const auto privacyRefreshes = engine->hardwarePrivacyChecks.size();
    controller->toggleNetworkMonitor();
    settle();
    EXPECT_EQ(engine->hardwarePrivacyChecks.size(), privacyRefreshes) << "switching off refreshes nothing";
    controller->toggleNetworkMonitor();
    settle();
    EXPECT_EQ(engine->hardwarePrivacyChecks.size(), privacyRefreshes + 1);
}

TEST_F(GuardControllerLiveTest, PrivacyEventsSetTheFlagsKeepFiftyAndAlertOnlyWhenAccessStarts)
{
    report(privacyEvent(PrivacyDeviceType::camera, true, "Photo Booth"));
    EXPECT_TRUE(controller->audits().isCameraActive);
    EXPECT_FALSE(controller->audits().isMicActive);
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts()[0].title.polish(), "Dostęp do Integrated Camera");
    EXPECT_EQ(alerts()[0].severity, ThreatSeverity::medium);
    EXPECT_EQ(controller->alertMessage(), "App 'Photo Booth' gained access to: Integrated Camera!");
    // A privacy alert joins the list but is not counted as a threat.
    EXPECT_EQ(controller->shieldStatus().activeThreatsCount, 0);

    report(privacyEvent(PrivacyDeviceType::camera, false));
    EXPECT_FALSE(controller->audits().isCameraActive);
    EXPECT_EQ(alerts().size(), 1) << "an access that ends raises nothing";

    // Events are kept newest first, so with two so far the last is the camera access that began
    // the test. The copy is needed because that entry is pushed out later.
    const PrivacyAccessEvent oldest = controller->audits().recentPrivacyEvents.last();
    // Two events plus these 48 make exactly 50, so the list is full and nothing has been dropped
    // yet.
    for (int i = 0; i < 48; ++i)
        report(privacyEvent(PrivacyDeviceType::microphone, false));
    EXPECT_EQ(controller->audits().recentPrivacyEvents.size(), 50);
    EXPECT_EQ(controller->audits().recentPrivacyEvents.last(), oldest);
    const PrivacyAccessEvent newest = privacyEvent(PrivacyDeviceType::microphone, true);
    report(newest);
    EXPECT_TRUE(controller->audits().isMicActive);
    EXPECT_EQ(controller->audits().recentPrivacyEvents.size(), 50);
    EXPECT_EQ(controller->audits().recentPrivacyEvents.first(), newest);
    EXPECT_NE(controller->audits().recentPrivacyEvents.last(), oldest) << "the 51st pushed the oldest out";
    // The event's device name is "Mic", so the microphone's title does not come from it, unlike
    // the camera's title above.
    EXPECT_EQ(alerts()[0].title.polish(), "Dostęp do Mikrofon");

    // A microphone alert names no file: quarantining it only takes it away.
    controller->quarantineAlert(alerts()[0].id.toString(QUuid::WithoutBraces));
    settle();
    EXPECT_EQ(alerts().size(), 1);
    EXPECT_TRUE(engine->quarantines.isEmpty());
}

TEST_F(GuardControllerLiveTest, QuarantiningAFileAlertSendsItsFileToTheVaultAndDropsTheAlertAtOnce)
{
    const QString path = surroundings.home.path() + "/Downloads/bad.bin";
    QDir().mkpath(surroundings.home.path() + "/Downloads");
    // A real file is needed because the finding's size is read from disk: the five bytes written
    // here are the fileSize expected below.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("12345");
    // Closed by hand because `file` lives until the end of the test, and its buffered bytes might
    // not be on disk yet.
    file.close();
    surroundings.fileChecks->signatures[path] = CodeSignStatus::invalidSignature;
    report(path);
    ASSERT_EQ(alerts().size(), 1);

    controller->quarantineAlert(alerts()[0]);
    // Checked before settle(): the alert goes before the engine has received the request, let
    // alone answered it.
    EXPECT_TRUE(alerts().isEmpty());
    settle();
    ASSERT_EQ(engine->quarantines.size(), 1);
    const GuardFinding& finding = engine->quarantines[0].first;
    EXPECT_EQ(finding.title.polish(), "Wykryto zagrożenie w czasie rzeczywistym");
    EXPECT_EQ(finding.targetURL.path(), path);
    // The alert has one URL, and the finding uses it both as target and as executable.
    EXPECT_EQ(finding.executableURL, finding.targetURL);
    EXPECT_EQ(finding.severity, ThreatSeverity::high);
    EXPECT_EQ(finding.evidence.fileSize, 5);
    EXPECT_EQ(finding.evidence.sha256, "");
    EXPECT_EQ(finding.evidence.matchedRuleName, "SENTINEL_REALTIME_TRIGGER");
    EXPECT_EQ(finding.evidence.detectionEngine, "FSEventSentinel");
    EXPECT_EQ(finding.evidence.codeSigning, CodeSigningReport::unsignedDefault());
    EXPECT_FALSE(finding.isIgnored || finding.isQuarantined);

    // The engine's own words are passed on unchanged behind the English prefix.
    engine->quarantines[0].second.fail("Brak dostępu");
    settle();
    EXPECT_EQ(controller->alertMessage(), "Quarantine error: Brak dostępu");
}

TEST_F(GuardControllerLiveTest, AFileJustRestoredFromTheVaultRaisesNothingUntilItsBytesChange)
{
    const QString path = surroundings.home.path() + "/Downloads/kept.bin";
    QDir().mkpath(surroundings.home.path() + "/Downloads");
    // The file is closed when the lambda returns, so the digest below and the reports see the full
    // content.
    auto write = [&](const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    write("the user's own tool");
    // With this answer the path would raise an alert on every report, so the silence below comes
    // from the restore.
    surroundings.fileChecks->signatures[path] = CodeSignStatus::invalidSignature;
    engine->engineShields = initialGuardShieldStatus();
    QuarantineRecord record;
    record.id = QUuid::createUuid();
    record.originalURL = QUrl::fromLocalFile(path);
    // The record carries the digest of the bytes now on disk, which is what lets the controller
    // know the restored file again.
    record.sha256 = platform::FileDigest::sha256(path);

    controller->restore(record);
    // The exemption must hold from the moment restore() is called, since the file can land before
    // the engine's success is known.
    report(path); // the file lands back before the engine has answered
    settle();
    engine->restores[0].second.succeed();
    settle();
    report(path);
    EXPECT_TRUE(alerts().isEmpty());

    // New bytes give another digest, so the path alone no longer protects the file and the bad
    // signature counts again.
    write("something else now");
    report(path);
    EXPECT_EQ(alerts().size(), 1);
}

TEST_F(GuardControllerLiveTest, ARansomwareBurstRaisesOneAlertPerFolderWhileItsShieldIsOn)
{
    FakeLiveWatch& watch = *surroundings.liveWatch;
    ASSERT_TRUE(watch.ransomwareRunning);
    // The watch is started with the threshold from the preferences, not with a value of its own.
    EXPECT_EQ(watch.ransomwareThreshold, surroundings.preferences->entropyThreshold());
    RansomwareThreatItem burst;
    burst.url = QUrl::fromLocalFile("/home/user/Documents/projects");
    burst.fileName = "projects";
    burst.indicatorType = RansomwareIndicatorType::renameBurst;
    burst.severity = ThreatSeverity::critical;
    burst.details = GuardSentence::plain(QStringLiteral("W ciągu 10 s zmieniono nazwy 20 plików."));
    {
        // settle() runs inside this scope because the alert's title is worded when the burst is
        // handled, in the language set at that time.
        const InLanguage polish(AppLanguage::polish);
        watch.onBurst(burst);
        settle();
    }
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts()[0].title.polish(), "Alarm Ransomware: projects (Masowa zmiana nazw na nieznane rozszerzenia)");
    EXPECT_EQ(alerts()[0].message, burst.details);
    EXPECT_EQ(alerts()[0].targetURL, burst.url);
    EXPECT_EQ(alerts()[0].category, FindingCategory::ransomwareActivity);
    EXPECT_EQ(alerts()[0].severity, ThreatSeverity::critical);
    EXPECT_FALSE(alerts()[0].canQuarantine) << "a folder does not go to the vault";
    // For a burst the user sees the title itself, not a separate sentence as for a file.
    EXPECT_EQ(controller->alertMessage(), alerts()[0].title.polish());
    EXPECT_EQ(controller->shieldStatus().activeThreatsCount, 1);

    // The burst names the same folder, and the alert already listed for it takes its place, so the
    // threat count does not grow with each batch of renames.
    watch.onBurst(burst); // the next twenty files of the same folder
    settle();
    EXPECT_EQ(alerts().size(), 1);

    // The watch's reach shows on the shield; switched off, the watch stops.
    watch.ransomwarePartial = true;
    EXPECT_TRUE(
        controller->dashboard()->property("shieldStatus").value<GuardShieldStatusItem>().isRansomwareWatchPartial());
    controller->toggleShield("isRansomwareSentinelActive");
    settle();
    EXPECT_FALSE(watch.ransomwareRunning);
}

TEST_F(GuardControllerLiveTest, ARansomwareAlarmNamesItsIndicatorInTheInterfaceLanguage)
{
    RansomwareThreatItem burst;
    burst.url = QUrl::fromLocalFile("/home/user/Documents/projects");
    burst.fileName = "projects";
    burst.indicatorType = RansomwareIndicatorType::renameBurst;
    burst.severity = ThreatSeverity::critical;
    {
        const InLanguage english(AppLanguage::english);
        // Handled in English, so the title is English even though it is read through polish(): the
        // words are fixed when the alert is made, not when it is shown.
        surroundings.liveWatch->onBurst(burst);
        settle();
    }
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts()[0].title.polish(), "Ransomware alarm: projects (Mass renaming to unknown extensions)");
    EXPECT_EQ(controller->alertMessage(), alerts()[0].title.polish());
}

TEST_F(GuardControllerLiveTest, AVolumeMountedWhileTheVolumeShieldIsOnIsAudited)
{
    FakeLiveWatch& watch = *surroundings.liveWatch;
    ASSERT_TRUE(watch.volumesRunning);
    // Compared with a count taken here, so audits made during start() do not disturb the test.
    const qsizetype before = engine->usbAudits.size();
    watch.onVolume("/media/user/STICK");
    settle();
    ASSERT_EQ(engine->usbAudits.size(), before + 1);
    USBVolumeScanResult stick;
    stick.volumeName = "STICK";
    // An item with no details is enough, as the message uses the number of threats: one item gives
    // "1 threat".
    stick.threats.append(USBThreatItem{});
    engine->usbAudits.last().succeed(QList<USBVolumeScanResult>{stick});
    settle();
    EXPECT_EQ(controller->alertMessage(), "Found 1 threat on external USB/DMG media!");
    ASSERT_EQ(surroundings.notifications.size(), 1) << "found as it arrived, it is announced";

    controller->toggleShield("isUSBSentryActive");
    settle();
    EXPECT_FALSE(watch.volumesRunning);
    // The handler is called although the watch has stopped, as a late event might do, and the
    // controller must ignore it by its own switch.
    watch.onVolume("/media/user/OTHER");
    settle();
    EXPECT_EQ(engine->usbAudits.size(), before + 1);
}

TEST_F(GuardControllerLiveTest, AFileAlertIsAlsoANotificationWhileThreatNoticesAreOn)
{
    // Both files would raise an alert; the preference is changed between them, so `a` is announced
    // and `b` is not.
    surroundings.fileChecks->signatures["/home/user/Downloads/a"] = CodeSignStatus::invalidSignature;
    surroundings.fileChecks->signatures["/home/user/Downloads/b"] = CodeSignStatus::invalidSignature;
    report("/home/user/Downloads/a");
    ASSERT_EQ(surroundings.notifications.size(), 1);
    EXPECT_EQ(surroundings.notifications[0],
              std::pair(QString("Zelvix Guard"), QString("Potential threat detected in real time: a")));

    report(privacyEvent(PrivacyDeviceType::microphone, true));
    EXPECT_EQ(surroundings.notifications.size(), 1) << "only file alerts are sent";

    // Changed on the running controller, so the preference has to be looked up for each alert.
    surroundings.preferences->setNotifyOnThreat(false);
    report("/home/user/Downloads/b");
    // The two files and the microphone access: turning notices off leaves the alert list
    // untouched.
    EXPECT_EQ(alerts().size(), 3);
    EXPECT_EQ(surroundings.notifications.size(), 1);
}

} // namespace
} // namespace zelvix::test
