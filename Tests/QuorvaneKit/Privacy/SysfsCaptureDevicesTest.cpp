#include "linux/SysfsCaptureDevices.h"
#include "linux/UdevCameraMonitor.h"

#include "linux/PulseMicrophoneSource.h"
#include <atomic>

#include <QDir>
#include <QFile>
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
