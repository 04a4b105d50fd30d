/*
 * Drives the privacy sentinel with fake capture devices and a fake tool runner, so microphone and
 * camera changes happen on command and process lookups get scripted answers. A test sets the
 * fake's state, fires the matching notification and then waits for the events to reach the
 * callback. Delivery is asynchronous, so expected counts are awaited, and where nothing should
 * arrive the test spins for a fixed time instead. Besides the callback, the tests read the
 * sentinel's own list of recent events and its direct answer on current use.
 */
#include "PrivacySentinel.h"
#include "EventWait.h"
#include "fake/FakeCaptureDevices.h"
#include "fake/FakeToolRunner.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

namespace zelvix {
namespace {

using platform::FakeCaptureDevices;
using platform::FakeToolRunner;

/// A sentinel over fake devices whose callback notes each event with the thread it ran on.
struct Watch
{
    FakeCaptureDevices devices;
    FakeToolRunner runner;
    // Built from the two fakes above, so it must stay declared after them; members are destroyed
    // in reverse order, which lets the sentinel go first.
    PrivacySentinel sentinel{devices, runner};
    QList<PrivacyAccessEvent> delivered;
    bool allOnMainThread = true;

    Watch()
    {
        // Present but idle, so the first `true` is a change. `std::nullopt` would mean that there
        // is no default input at all.
        devices.setMicrophoneRunning(false);
        // The callback captures `this`, so a Watch must stay at the address where it was built.
        sentinel.setOnPrivacyEvent([this](const PrivacyAccessEvent& event) {
            // Once false it stays false, so a single delivery on another thread is not hidden by
            // later ones.
            allOnMainThread = allOnMainThread && QThread::currentThread() == qApp->thread();
            delivered.append(event);
        });
    }
    /// The microphone now reads `running` and the source says so once.
    void microphone(bool running)
    {
        // The state is set before the notification, because the notification carries no value and
        // the state has to be read from the device.
        devices.setMicrophoneRunning(running);
        devices.fireMicrophoneChanged();
        sentinel.waitForQueue();
    }
    bool deliveredCount(int count)
    {
        // Waiting for `>=` lets a surplus event end the wait at once; the equality then rejects
        // it. With count 2 and three events the result is false.
        return test::waitUntil([&] { return delivered.size() >= count; }) && delivered.size() == count;
    }
};

TEST(PrivacySentinel, RecordsOneEventPerMicrophoneChange)
{
    Watch watch;
    // Only the Slack query is scripted, and its answer serves one request. Of the two pids
    // printed, the first, 812, is the one reported.
    watch.runner.enqueue(PrivacySentinel::pgrepTool, QStringList{"-x", "Slack"},
                         FakeToolRunner::exited(0, "812\n9\n"));
    watch.sentinel.startMonitoring();
    watch.microphone(true);
    watch.microphone(true); // the same state twice: one event
    watch.microphone(false);
    ASSERT_TRUE(watch.deliveredCount(2));
    EXPECT_TRUE(watch.allOnMainThread);

    const PrivacyAccessEvent& started = watch.delivered[0];
    EXPECT_EQ(started.deviceType, PrivacyDeviceType::microphone);
    EXPECT_EQ(started.deviceName.polish(), "Wbudowany mikrofon systemowy");
    EXPECT_EQ(started.processName.polish(), "Slack");
    EXPECT_EQ(started.pid, 812);
    EXPECT_TRUE(started.isActive);
    const PrivacyAccessEvent& stopped = watch.delivered[1];
    // The scripted answer was used up by the start, so no name is found running: the event gets
    // the fallback name and no pid.
    EXPECT_EQ(stopped.processName.polish(), "Nieznana aplikacja / Usługa systemowa");
    EXPECT_EQ(stopped.pid, std::nullopt);
    EXPECT_FALSE(stopped.isActive);
    // Newest first.
    EXPECT_EQ(watch.sentinel.recentEvents(), (QList<PrivacyAccessEvent>{stopped, started}));

    // The names are asked in order until one runs: six for the start (Slack answers), all
    // eleven for the stop; exact names only.
    const auto commands = watch.runner.commandLines();
    // 6 + 11 = 17: indices 0 to 5 belong to the start and 6 to 16 to the stop. The repeated `true`
    // launches nothing.
    ASSERT_EQ(commands.size(), 17u);
    EXPECT_EQ(commands[0], (QStringList{"/usr/bin/pgrep", "-x", "zoom.us"}));
    EXPECT_EQ(commands[5], (QStringList{"/usr/bin/pgrep", "-x", "Slack"}));
    EXPECT_EQ(commands[6], (QStringList{"/usr/bin/pgrep", "-x", "zoom.us"}));
    EXPECT_EQ(commands[16], (QStringList{"/usr/bin/pgrep", "-x", "Photo Booth"}));
}

TEST(PrivacySentinel, RecordsCamerasPluggedInAndOutOnlyWhileOn)
{
    Watch watch;
    // Fired before monitoring starts, so it must leave no trace; otherwise the exact count of 2
    // below would fail.
    watch.devices.fireCameraConnection("Before", true);
    watch.sentinel.startMonitoring();
    watch.sentinel.startMonitoring(); // registers nothing more
    EXPECT_EQ(watch.devices.watchCalls(), 1);
    watch.devices.fireCameraConnection("USB Camera", true);
    watch.devices.fireCameraConnection("USB Camera", false);
    ASSERT_TRUE(watch.deliveredCount(2));
    EXPECT_EQ(watch.delivered[0].processName.polish(), "System (Podłączenie urządzenia)");
    EXPECT_EQ(watch.delivered[1].processName.polish(), "System (Odłączenie urządzenia)");
    EXPECT_EQ(watch.delivered[0].deviceType, PrivacyDeviceType::camera);
    EXPECT_EQ(watch.delivered[0].deviceName.polish(), "USB Camera");
    // Plugging a camera in is recorded as a connection, not as use, so the event is inactive and
    // has no pid.
    EXPECT_FALSE(watch.delivered[0].isActive);
    EXPECT_EQ(watch.delivered[0].pid, std::nullopt);

    watch.sentinel.stopMonitoring();
    watch.sentinel.stopMonitoring(); // already off
    EXPECT_EQ(watch.devices.unwatchCalls(), 1);
    EXPECT_FALSE(watch.sentinel.isMonitoring());
    watch.devices.fireCameraConnection("After", true);
    watch.microphone(true);
    // There is no event to wait for, so the loop runs a while to give an unwanted late delivery
    // the chance to show up.
    test::spinFor(std::chrono::milliseconds(50));
    EXPECT_EQ(watch.delivered.size(), 2);

    // Started again: one event per change, no doubled watchers; the list survived.
    watch.sentinel.startMonitoring();
    watch.devices.fireCameraConnection("Again", true);
    ASSERT_TRUE(watch.deliveredCount(3));
    EXPECT_EQ(watch.sentinel.recentEvents().size(), 3);
}

TEST(PrivacySentinel, KeepsTheNewestHundredEvenWithoutACallback)
{
    Watch watch;
    watch.sentinel.setOnPrivacyEvent({});
    watch.sentinel.startMonitoring();
    for (int i = 0; i < 101; ++i)
        watch.devices.fireCameraConnection(QStringLiteral("Camera %1").arg(i), true);
    // The list already holds 100 entries after Camera 99, so this can be satisfied one event
    // early; the spin that follows lets Camera 100 in, which pushes out Camera 0.
    ASSERT_TRUE(test::waitUntil([&] { return watch.sentinel.recentEvents().size() == 100; }));
    test::spinFor(std::chrono::milliseconds(20));
    const auto events = watch.sentinel.recentEvents();
    ASSERT_EQ(events.size(), 100);
    EXPECT_EQ(events.front().deviceName.polish(), "Camera 100");
    EXPECT_EQ(events.back().deviceName.polish(), "Camera 1");
}

TEST(PrivacySentinel, WithoutADefaultInputWatchesNoMicrophone)
{
    Watch watch;
    watch.devices.setMicrophoneRunning(std::nullopt);
    watch.sentinel.startMonitoring();
    // Lacking a microphone does not stop monitoring, since cameras are still watched.
    EXPECT_TRUE(watch.sentinel.isMonitoring());
    watch.devices.fireMicrophoneChanged();
    watch.sentinel.waitForQueue();
    watch.devices.fireCameraConnection("Still watched", true);
    ASSERT_TRUE(watch.deliveredCount(1));
    EXPECT_EQ(watch.delivered[0].deviceType, PrivacyDeviceType::camera);
    EXPECT_FALSE(watch.sentinel.checkCurrentStatus().isMicInUse);
}

TEST(PrivacySentinel, AnswersWhetherTheDevicesAreInUseNow)
{
    // The last two rows set the devices to opposite states, so swapped flags would fail. A missing
    // input counts as not in use.
    const struct
    {
        std::optional<bool> microphone;
        bool camera;
        bool micInUse;
    } cases[] = {{std::nullopt, false, false}, {false, true, false}, {true, false, true}};
    for (const auto& c : cases) {
        FakeCaptureDevices devices;
        FakeToolRunner runner;
        devices.setMicrophoneRunning(c.microphone);
        devices.setCameraInUse(c.camera);
        // Never started: the status is read from the devices on request and does not depend on
        // monitoring.
        const PrivacySentinel sentinel(devices, runner);
        const auto status = sentinel.checkCurrentStatus();
        EXPECT_EQ(status.isMicInUse, c.micInUse);
        EXPECT_EQ(status.isCameraInUse, c.camera);
    }
}

} // namespace
} // namespace zelvix
