#include "linux/SysfsCaptureDevices.h"
#include "linux/UdevCameraMonitor.h"

#include "EventWait.h"
#include "PrivacySentinel.h"
#include "PrivateSoundServer.h"
#include "UnprivilegedChild.h"
#include "fake/FakeToolRunner.h"
#include "linux/PulseMicrophoneSource.h"
#include <algorithm>
#include <atomic>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace zelvix::platform {
namespace {

/// A fixture /sys/class/video4linux and /proc in a temporary folder.
struct Host
{
    QTemporaryDir folder;
    HostPaths paths{folder.filePath("root"), folder.filePath("home")};

    void write(const QString& relative, const QByteArray& bytes)
    {
        const QString file = folder.filePath("root/" + relative);
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    void camera(const QString& node, const QByteArray& name, const QByteArray& index)
    {
        write("sys/class/video4linux/" + node + "/name", name + "\n");
        if (!index.isEmpty())
            write("sys/class/video4linux/" + node + "/index", index + "\n");
    }
    void process(int pid, const QByteArray& comm, const QStringList& links)
    {
        write(QStringLiteral("proc/%1/comm").arg(pid), comm + "\n");
        const QString fds = folder.filePath(QStringLiteral("root/proc/%1/fd").arg(pid));
        QDir().mkpath(fds);
        for (int i = 0; i < links.size(); ++i)
            ASSERT_TRUE(QFile::link(links[i], fds + "/" + QString::number(i)));
    }
};

TEST(SysfsCaptureDevices, ListsCaptureNodesAndTheOtherProcessesHoldingThem)
{
    Host host;
    host.camera("video0", "Integrated Camera: Integrated C", "0");
    host.camera("video1", "Integrated Camera: Integrated C", "1"); // its metadata node
    host.camera("video2", "USB Camera", "0");
    host.camera("video10", "Old driver without index", "");
    host.process(100, "spyd", {"/dev/null", "/dev/video0"});
    host.process(200, "ourselves", {"/dev/video0"});
    host.process(300, "meta", {"/dev/video1"});
    host.process(400, "usb", {"/dev/video2", "/dev/video0"});
    host.write("proc/self/comm", "x\n");
    host.write("proc/500/comm", "no fd folder\n");
    SysfsCaptureDevices devices(host.paths, 200);

    EXPECT_EQ(devices.cameraNames(),
              (QStringList{"Integrated Camera: Integrated C", "Old driver without index", "USB Camera"}));
    const std::vector<CaptureClient> expected{{100, "spyd", "/dev/video0"}, {400, "usb", "/dev/video2"}};
    EXPECT_EQ(devices.cameraClients(), expected);
    EXPECT_TRUE(devices.isCameraInUse());
    EXPECT_TRUE(devices.microphoneNames().isEmpty());
    EXPECT_EQ(devices.isMicrophoneRunning(), std::nullopt);
}

TEST(SysfsCaptureDevices, NoCamerasMeansNoClients)
{
    Host host;
    host.process(100, "spyd", {"/dev/video0"});
    SysfsCaptureDevices devices(host.paths, 1);
    EXPECT_TRUE(devices.cameraNames().isEmpty());
    EXPECT_TRUE(devices.cameraClients().empty());
    EXPECT_FALSE(devices.isCameraInUse());
}

// Another user's process, as the kernel shows it to us: its descriptors cannot be listed, or its
// name cannot be read. The first is passed over, the second is a client without a name.
TEST(SysfsCaptureDevices, UnreadableProcessEntriesAreNoCrashAndNoGuess)
{
    Host host;
    host.camera("video0", "Integrated Camera: Integrated C", "0");
    host.process(100, "hidden", {"/dev/video0"});
    host.process(300, "secret", {"/dev/video0"});
    host.write("proc/400/fd", "not a folder\n");
    for (const QString& folder :
         {host.folder.path(), host.folder.filePath("root"), host.folder.filePath("root/proc")})
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(host.folder.filePath("root/proc/100/fd")).constData(), 0700), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(host.folder.filePath("root/proc/300/comm")).constData(), 0600), 0);

    const int answer = test::runUnprivileged([&] {
        SysfsCaptureDevices devices(host.paths, 1);
        const std::vector<CaptureClient> expected{{300, QString(), "/dev/video0"}};
        return devices.cameraClients() == expected && devices.isCameraInUse() ? 0 : 1;
    });
    EXPECT_EQ(answer, 0);
}

// This machine's own devices: whatever it has, the answers come back and never name us.
TEST(SysfsCaptureDevices, ReadsThisMachine)
{
    SysfsCaptureDevices devices;
    const QStringList names = devices.cameraNames();
    for (const CaptureClient& client : devices.cameraClients())
        EXPECT_NE(client.pid, SysfsCaptureDevices::currentPid());
    SUCCEED() << names.size() << " cameras";
}

// The sound server of this session, if any: without one there are no microphones, none runs and
// nothing can be watched; with one, the answers agree with each other.
TEST(PulseMicrophoneSource, AnswersWithOrWithoutASoundServer)
{
    PulseMicrophoneSource microphones;
    const auto running = microphones.isDefaultSourceRunning();
    const QStringList names = microphones.names();
    if (!running.has_value() && names.isEmpty()) {
        EXPECT_TRUE(microphones.clients().empty());
        EXPECT_FALSE(microphones.watch([] {}));
        microphones.unwatch();
        GTEST_SKIP() << "no sound server in this session";
    }
    EXPECT_TRUE(microphones.watch([] {}));
    microphones.unwatch();
    for (const CaptureClient& client : microphones.clients())
        EXPECT_GT(client.pid, 0);
}

// A sound server of the test's own: its microphone idle, then recorded from by a real client that
// is named with its process; the sentinel notes the start. Then the server dies under the watch:
// the answers fall back to "no microphones", and the sentinel keeps running and stops cleanly.
TEST(PulseMicrophoneSource, FollowsAPrivateSoundServerAndOutlivesIt)
{
    test::PrivateSoundServer server;
    if (!server.error().isEmpty())
        GTEST_SKIP() << server.error().toStdString();
    PulseMicrophoneSource microphones;
    EXPECT_EQ(microphones.names(), QStringList{"Test Microphone"});
    EXPECT_EQ(microphones.isDefaultSourceRunning(), std::optional<bool>(false));
    EXPECT_TRUE(microphones.clients().empty());

    Host host;
    SysfsCaptureDevices devices(host.paths, 1, &microphones);
    FakeToolRunner runner;
    PrivacySentinel sentinel(devices, runner);
    QList<PrivacyAccessEvent> events;
    sentinel.setOnPrivacyEvent([&](const PrivacyAccessEvent& event) { events.append(event); });
    sentinel.startMonitoring();

    QProcess recorder;
    recorder.setStandardOutputFile(QProcess::nullDevice());
    recorder.start("pacat", {"--record", "--device=microphone", "--raw"});
    ASSERT_TRUE(recorder.waitForStarted());
    const auto recorderIsAClient = [&] {
        const auto clients = microphones.clients();
        return std::any_of(clients.begin(), clients.end(),
                           [&](const CaptureClient& client) { return client.pid == recorder.processId(); });
    };
    EXPECT_TRUE(test::waitUntil(recorderIsAClient));
    EXPECT_TRUE(
        test::waitUntil([&] { return microphones.isDefaultSourceRunning() == std::optional<bool>(true); }));
    EXPECT_TRUE(test::waitUntil([&] { return !events.isEmpty() && events.back().isActive; }));

    server.stop();
    recorder.kill();
    recorder.waitForFinished();
    EXPECT_TRUE(microphones.names().isEmpty());
    EXPECT_EQ(microphones.isDefaultSourceRunning(), std::nullopt);
    EXPECT_TRUE(microphones.clients().empty());
    EXPECT_TRUE(sentinel.isMonitoring());
    EXPECT_FALSE(sentinel.checkMicrophoneRunning());
    sentinel.stopMonitoring();
    EXPECT_FALSE(sentinel.isMonitoring());
}

// udev's camera events where this session can listen to them; starting and stopping (twice)
// must neither block nor call the handler after the stop.
TEST(UdevCameraMonitor, StartsAndStopsCleanly)
{
    UdevCameraMonitor monitor;
    std::atomic<bool> stopped = false;
    std::atomic<bool> calledAfterStop = false;
    const bool listening = monitor.start([&](const QString&, bool) { calledAfterStop = stopped.load(); });
    monitor.stop();
    stopped = true;
    monitor.stop();
    EXPECT_FALSE(calledAfterStop);
    if (!listening)
        GTEST_SKIP() << "udev cannot be listened to here";
}

} // namespace
} // namespace zelvix::platform
