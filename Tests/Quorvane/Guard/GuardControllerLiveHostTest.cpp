/*
 * Runs the controller against real parts of the machine: the file-event sentinel with the host's
 * file judges, the engine with the live process list, and the file revealer on a private D-Bus.
 * Whatever a test is not about stays fake. The file tests start the controller on a temporary
 * home, change files there, flush the sentinel and wait for the alert, while the process tests
 * audit, kill and audit again. Results arrive through the event loop, so expectations follow a
 * waitUntil() with a generous limit.
 */
#include "FSEventSentinel.h"
#include "GuardControllerFixture.h"
#include "GuardHostServices.h"
#include "PrivacySentinel.h"
#include "PrivateBus.h"
#include "ThreatSamples.h"
#include "fake/FakeCaptureDevices.h"
#include "fake/FakeToolRunner.h"
#include "linux/DBusFileRevealer.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QProcess>

#include <unistd.h>

namespace zelvix::test {
namespace {

using namespace std::chrono_literals;

// The real watcher, judges and engine read this machine; a busy machine makes them slow.
constexpr auto generous = 120s;

// The real file-event sentinel over a temporary home and the real file judges: the standard
// antivirus test file landing in Downloads is caught as it arrives.
TEST(GuardControllerLiveHostTest, TheAntivirusTestFileInDownloadsRaisesTheFileThreatAlert)
{
    FakeGuardSurroundings surroundings;
    const QString home = surroundings.home.path();
    // Made before the controller starts, because the sentinel is expected to list this folder
    // among its watched paths right after start().
    ASSERT_TRUE(QDir().mkpath(home + "/Downloads"));
    FSEventSentinel files;
    platform::FakeCaptureDevices devices;
    platform::FakeToolRunner runner;
    // The privacy sentinel itself is real but gets fake devices and a fake tool runner, so this
    // machine's cameras and microphones have no say in the result.
    PrivacySentinel privacy(devices, runner);
    GuardEnvironment environment;
    environment.engine = std::make_shared<FakeGuardEngineCalls>();
    // complete() assigns liveWatch and fileChecks as well, so the real ones have to be set after
    // it. In the other order the fakes would replace them and nothing on disk would be noticed.
    environment = surroundings.complete(environment);
    environment.liveWatch = GuardLiveWatch::over(files, privacy, platform::HostPaths("/", home));
    environment.fileChecks = GuardFileChecks::host();
    GuardViewModel controller(environment);
    controller.start();
    ASSERT_TRUE(files.isRunning());
    ASSERT_TRUE(files.watchedPaths().contains(home + "/Downloads"))
        << files.watchedPaths().join(' ').toStdString();

    const QString sample = home + "/Downloads/eicar.com";
    {
        // The inner scope closes the file, which pushes out QFile's buffer, before the sentinel is
        // flushed.
        QFile file(sample);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(eicarTestFile());
    }
    files.flush();
    ASSERT_TRUE(waitUntil([&] { return !controller.audits().activeAlerts.isEmpty(); }, generous));
    const RealTimeSecurityAlert& alert = controller.audits().activeAlerts.first();
    EXPECT_EQ(alert.title.polish(), "Wykryto zagrożenie w czasie rzeczywistym");
    EXPECT_EQ(alert.message.polish(), "Wykryto podejrzany lub niepodpisany element: eicar.com");
    EXPECT_EQ(alert.targetURL, QUrl::fromLocalFile(sample));
    EXPECT_EQ(alert.severity, ThreatSeverity::high);
    // The alert keeps its Polish text, while the message shown to the user is in English here.
    EXPECT_EQ(controller.alertMessage(), "Potential threat detected in real time: eicar.com");
    EXPECT_EQ(controller.shieldStatus().activeThreatsCount, 1);

    // The same file written again is still the one alert.
    {
        QFile file(sample);
        ASSERT_TRUE(file.open(QIODevice::Append));
        // The extra byte changes the file's content but not its path, and the path is what must
        // keep the list at one alert.
        file.write("\n");
    }
    files.flush();
    // An alert that must not come cannot be waited for, so the test gives a second one a fixed
    // time to appear.
    spinFor(300ms);
    EXPECT_EQ(controller.audits().activeAlerts.size(), 1);
    // Stopped by hand because the controller, declared last, is destroyed first, and the sentinels
    // would otherwise still be running at that point.
    files.stop();
    privacy.stopMonitoring();
}

/// The controller over the real sentinel and judges on a temporary home.
struct LiveHome
{
    // Declaration order matters here: `home` is read from `surroundings`, and `privacy` is built
    // on `devices` and `runner`. The controller comes last, so it is destroyed before the
    // sentinels it was built over.
    FakeGuardSurroundings surroundings;
    QString home = surroundings.home.path();
    FSEventSentinel files;
    platform::FakeCaptureDevices devices;
    platform::FakeToolRunner runner;
    PrivacySentinel privacy{devices, runner};
    std::unique_ptr<GuardViewModel> controller;

    LiveHome()
    {
        // ASSERT macros cannot be used in a constructor, so tests check files.isRunning()
        // themselves before relying on the watch.
        QDir().mkpath(home + "/Downloads");
        GuardEnvironment environment;
        environment.engine = std::make_shared<FakeGuardEngineCalls>();
        environment = surroundings.complete(environment);
        environment.liveWatch = GuardLiveWatch::over(files, privacy, platform::HostPaths("/", home));
        environment.fileChecks = GuardFileChecks::host();
        controller = std::make_unique<GuardViewModel>(environment);
        controller->start();
    }
    ~LiveHome()
    {
        // The destructor body runs before any member is destroyed, so both sentinels stop while
        // the controller still exists.
        files.stop();
        privacy.stopMonitoring();
    }
    static void write(const QString& path, const QByteArray& bytes)
    {
        // WriteOnly truncates, so a second call replaces the content and empty bytes leave an
        // empty file. A failed ASSERT leaves this function but not the test that called it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

// Made empty first and written afterwards, as a dropper does: the written file is judged.
TEST(GuardControllerLiveHostTest, AFileMadeEmptyAndWrittenLaterInDownloadsIsJudgedWithItsContent)
{
    LiveHome live;
    ASSERT_TRUE(live.files.isRunning());
    const QString sample = live.home + "/Downloads/update.sh";
    // Two separate open, write and close rounds on one path. If the first look at the empty file
    // settled the verdict, the alert awaited below would not come.
    LiveHome::write(sample, {});
    LiveHome::write(sample, eicarTestFile());
    live.files.flush();
    ASSERT_TRUE(waitUntil([&] { return !live.controller->audits().activeAlerts.isEmpty(); }, generous));
    EXPECT_EQ(live.controller->audits().activeAlerts.first().targetURL, QUrl::fromLocalFile(sample));
}

// The user's autostart folder did not exist when the watch began; an entry dropped into it
// once something made it is judged.
TEST(GuardControllerLiveHostTest, AnEntryDroppedIntoANewAutostartFolderIsJudged)
{
    LiveHome live;
    // A precondition: had the folder existed at the start, the test would pass without the watch
    // ever taking up a new folder.
    ASSERT_FALSE(QFileInfo::exists(live.home + "/.config/autostart"));
    ASSERT_TRUE(QDir().mkpath(live.home + "/.config/autostart"));
    // The new folder is flushed on its own, so that its creation is dealt with before the entry
    // arrives.
    live.files.flush();
    // Written in full outside the autostart folder and then renamed into it, so the entry arrives
    // by a move and no write takes place in the folder itself.
    const QString staged = live.home + "/staged.desktop";
    LiveHome::write(staged, eicarTestFile());
    const QString entry = live.home + "/.config/autostart/helper.desktop";
    ASSERT_TRUE(QFile::rename(staged, entry));
    live.files.flush();
    ASSERT_TRUE(waitUntil([&] { return !live.controller->audits().activeAlerts.isEmpty(); }, generous));
    EXPECT_EQ(live.controller->audits().activeAlerts.first().targetURL, QUrl::fromLocalFile(entry));
}

// Runs the controller over the real engine and this machine's process list, with the other parts
// fake. Tests get a node from auditedNode() and pass it to killed(), which returns the message the
// user would see.
class GuardControllerProcessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        environment.engine = GuardEngineCalls::forEngine(engine);
        environment = surroundings.complete(environment);
        // Set after complete(), which installs a check against the fake's own pid list. The real
        // rule is what must refuse the test's own process.
        environment.isProtectedProcess = &GuardEnvironment::isDesktopOrOwnProcess;
    }

    /// The freshly audited node of `pid`, waiting for the audit.
    std::optional<ProcessTreeNode> auditedNode(GuardViewModel& controller, qint32 pid)
    {
        controller.refreshProcessTree();
        // Relies on the loading flag being up by the time refreshProcessTree() returns; otherwise
        // the wait would end at once on the previous tree. A timeout and a pid that is not listed
        // both give nullopt.
        if (!waitUntil([&] { return !controller.isLoadingProcessTree(); }, generous))
            return std::nullopt;
        for (const ProcessTreeNode& node : controller.audits().processTreeNodes) {
            if (node.pid == pid)
                return node;
        }
        return std::nullopt;
    }

    /// Asks for the kill and waits for its message.
    QString killed(GuardViewModel& controller, const ProcessTreeNode& node)
    {
        // The wait below looks for a shown alert, so one left over from an earlier kill would end
        // it at once with the old text.
        controller.setShowAlert(false);
        controller.terminateProcess(node);
        waitUntil([&] { return controller.showAlert(); }, generous);
        return controller.alertMessage().value_or(QString());
    }

    FakeGuardSurroundings surroundings;
    GuardHostServices services;
    // Built from services.wiring(), so `services` has to be declared above it.
    GuardEngine engine{services.wiring()};
    GuardEnvironment environment;
};

TEST_F(GuardControllerProcessTest, ASpawnedProcessEndsTheTreeRefreshesAndRefusedNodesGetTheFailureText)
{
    GuardViewModel controller(environment);
    QProcess sleeper;
    // Sleeps far longer than the steps need, so the process ends because of the kill and not by
    // itself.
    sleeper.start("/bin/sleep", {"300"});
    ASSERT_TRUE(sleeper.waitForStarted());
    const qint32 pid = qint32(sleeper.processId());
    const auto node = auditedNode(controller, pid);
    ASSERT_TRUE(node.has_value());
    ASSERT_NE(node->startTime, 0u);
    const QString refused = "Could not end the process (permissions may be missing).";

    // The same pid with a start time one higher stands for a pid the system has given to another
    // process since the audit. The kill must compare both values, and the sleeper must still be
    // running afterwards.
    ProcessTreeNode restarted = *node;
    restarted.startTime += 1;
    EXPECT_EQ(killed(controller, restarted), refused) << "a pid that names another start is not signalled";
    EXPECT_EQ(sleeper.state(), QProcess::Running);

    ProcessTreeNode init;
    init.pid = 1;
    init.name = "init";
    // Process 1 may be absent from the audited list, so a node built by hand takes its place. The
    // same fallback serves the test's own process below.
    const auto listedInit = auditedNode(controller, 1);
    EXPECT_EQ(killed(controller, listedInit.value_or(init)), refused);
    ProcessTreeNode self;
    self.pid = qint32(::getpid());
    self.name = "GuardControllerLiveHostTests";
    const auto listedSelf = auditedNode(controller, self.pid);
    EXPECT_EQ(killed(controller, listedSelf.value_or(self)), refused);

    const auto audits = controller.audits().processTreeNodes.size();
    ASSERT_GT(audits, 0);
    int treeLoads = 0;
    // Connected after the earlier audits, so it counts just the refresh the kill sets off. The
    // flag changes twice in one refresh, up and then down, which is why the wait below asks for
    // two.
    QObject::connect(&controller, &GuardViewModel::isLoadingProcessTreeChanged, [&] { ++treeLoads; });
    EXPECT_EQ(killed(controller, *node),
              QString("Process 'sleep' (PID: %1) was stopped immediately.").arg(pid));
    // QProcess collects its ended child while events run. Until then the pid would remain in the
    // system's list as a zombie, and the last check could still find it.
    ASSERT_TRUE(waitUntil([&] { return sleeper.state() == QProcess::NotRunning; }, generous));
    // QProcess reports a child ended by a signal as CrashExit.
    EXPECT_EQ(sleeper.exitStatus(), QProcess::CrashExit);
    ASSERT_TRUE(waitUntil([&] { return treeLoads >= 2 && !controller.isLoadingProcessTree(); }, generous))
        << "the kill refreshes the tree";
    EXPECT_FALSE(auditedNode(controller, pid).has_value()) << "the process is gone";
}

/// The desktop file manager on the bus: records the items it was asked to show.
class FakeFileManager final : public QDBusVirtualObject
{
public:
    QStringList shown;
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        // Returning false tells Qt the message was not handled.
        if (message.member() != QLatin1String("ShowItems"))
            return false;
        // The first argument is the list of file URIs. If it is missing, value(0) gives an invalid
        // variant and nothing is added.
        shown.append(message.arguments().value(0).toStringList());
        // A virtual object gets no automatic reply, so without this the caller would wait until
        // its call timed out.
        connection.send(message.createReply());
        return true;
    }
};

TEST(GuardControllerRevealTest, TheExportedFileIsShownByTheFileManagerOnTheSessionBus)
{
    PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << bus.error().toStdString();
    // Two named connections to one private bus, one for the file manager and one for the
    // application, so the call really crosses the bus and never reaches the user's own desktop.
    ASSERT_TRUE(QDBusConnection::connectToBus(bus.address(), "guard-files").isConnected());
    ASSERT_TRUE(QDBusConnection::connectToBus(bus.address(), "guard-app").isConnected());
    FakeFileManager fileManager;
    QDBusConnection files("guard-files");
    // The object is registered before the service name, so whoever sees the name can already reach
    // the object.
    ASSERT_TRUE(files.registerVirtualObject("/org/freedesktop/FileManager1", &fileManager));
    ASSERT_TRUE(files.registerService("org.freedesktop.FileManager1"));
    {
        QByteArrayList openedFolders;
        auto revealer = std::make_shared<platform::DBusFileRevealer>(
            QDBusConnection("guard-app"), [&](const QByteArray& folder) { openedFolders.append(folder); });
        FakeGuardSurroundings surroundings;
        auto engine = std::make_shared<FakeGuardEngineCalls>();
        GuardEnvironment environment;
        environment.engine = engine;
        environment = surroundings.complete(environment);
        // Replaces the fake revealer that complete() has just installed.
        environment.revealer = revealer;
        GuardViewModel controller(environment);
        controller.startQuickScan();
        settle();
        // Answers the scan with one finding, so the controller has a session to export.
        engine->scans[0]->result.succeed(makeSession({makeFinding("one")}));
        settle();

        controller.exportFindingsCSV();
        // The number in the name is the fixture's fixed time, 2025-03-14 09:26:53 UTC, in seconds
        // since the epoch.
        const QString exported = surroundings.desktop() + "/Zelvix_Guard_Findings_1741944413.csv";
        ASSERT_TRUE(QFile::exists(exported)) << controller.alertMessage().value_or("").toStdString();
        ASSERT_TRUE(waitUntil([&] { return !fileManager.shown.isEmpty(); }));
        EXPECT_EQ(fileManager.shown,
                  QStringList{QString::fromLatin1(platform::DBusFileRevealer::fileUri(exported))});
        // With the answer to the call in, an empty openedFolders shows that the folder callback
        // was not used.
        EXPECT_TRUE(PrivateBus::answersArrived(*revealer));
        EXPECT_TRUE(openedFolders.isEmpty());
    }
    // The inner scope has already destroyed the controller, so the connections are dropped after
    // the last use of the revealer.
    QDBusConnection::disconnectFromBus("guard-app");
    QDBusConnection::disconnectFromBus("guard-files");
}

} // namespace
} // namespace zelvix::test
