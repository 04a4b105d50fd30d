/*
 * Checks how log text and capture device lists become alerts about processes that use a camera or
 * microphone. The first tests take the steps one at a time: reading a pid from a line, turning
 * lines into clients, and deciding by name which clients are trusted. The later ones run the whole
 * audit, with fake devices supplying the lists and a fake runner supplying the log tool's output.
 * Both fakes are set up before the audit call that reads them.
 */
#include "HardwareSpyAuditor.h"
#include "fake/FakeCaptureDevices.h"
#include "fake/FakeToolRunner.h"

#include <gtest/gtest.h>

namespace zelvix {
namespace {

using platform::FakeCaptureDevices;
using platform::FakeToolRunner;

// The lambda keeps its own copy of the table, so it stays valid after this call returns. A pid
// outside the table gives nullopt, which lets a test reach the fallback name built from the pid.
HardwareSpyAuditor::ProcessNameLookup names(QHash<qint32, QString> table)
{
    return [table](qint32 pid) -> std::optional<QString> {
        const auto found = table.constFind(pid);
        return found == table.constEnd() ? std::nullopt : std::optional(*found);
    };
}

TEST(HardwareSpyAuditor, TakesTheProcessIdentifierOfALogLine)
{
    // Digits are read up to the first other character, so "77x" gives 77. A line without the pid
    // marker falls back to its first "=", and the last two rows sit on either side of the largest
    // qint32, 2147483647.
    const struct
    {
        const char* line;
        std::optional<qint32> pid;
    } cases[] = {
        {"com.apple.cmio camera started PID = 1234 by client", 1234},
        {"PID = 77x other = 12", 77},
        {"PID = x other = 12", std::nullopt}, // after the first "=" comes " x other..."
        {"client pid= \t 4321 Recording = YES", 4321},
        {"com.apple.coremedia Recording = YES", std::nullopt},
        {"PID = 99999999999 then = 5", std::nullopt}, // too large, and the first "=" is the marker's
        {"no identifier here", std::nullopt},
        {"value =2147483647", 2147483647},
        {"value =2147483648", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(HardwareSpyAuditor::extractPID(QString::fromLatin1(c.line)), c.pid);
    }
}

TEST(HardwareSpyAuditor, ReadsCaptureStartsFromCapturedLogLines)
{
    FakeCaptureDevices devices;
    FakeToolRunner runner;
    const HardwareSpyAuditor auditor(devices, runner, names({{1234, "zoom.us"}, {55, "spyd"}}));
    // Only three of the six lines yield a client: the third and fourth carry no pid, and the fifth
    // writes "Camera" with a capital. Pid 66 is not in the lookup table, so its client is named
    // "Proces_66".
    const QString output =
        "2026-01-01 12:00:00.1 Df cameracaptured[1] [com.apple.cmio] camera start PID = 1234\n"
        "2026-01-01 12:00:00.2 Df coreaudiod[2] [com.apple.coremedia] pid=55 Recording = YES\n"
        "[com.apple.coremedia] Recording = YES\n"
        "[com.apple.cmio] camera without an identifier Recording = YES com.apple.coremedia\n"
        "[com.apple.cmio] Camera PID = 8\n"
        "[com.apple.cmio] camera PID = 66\n";
    const auto clients = auditor.clientsFromLogLines(output);
    using Client = HardwareSpyAuditor::ActiveAVClient;
    const std::vector<Client> expected{
        {1234, "zoom.us", std::nullopt, HardwareDeviceType::camera},
        {55, "spyd", std::nullopt, HardwareDeviceType::microphone},
        {66, "Proces_66", std::nullopt, HardwareDeviceType::camera},
    };
    EXPECT_EQ(clients, expected);
}

TEST(HardwareSpyAuditor, TrustsOnlyExactlyNamedApplications)
{
    // The whole name must match, ignoring case. "jobsd" contains "obs" and "zoomer" starts with
    // "zoom", yet neither is trusted.
    const struct
    {
        const char* name;
        bool trusted;
    } cases[] = {
        {"Google Chrome", true},
        {"GOOGLE CHROME", true},
        {"zoom.us", true},
        {"firefox", true},
        {"obs", true},
        {"jobsd", false},
        {"zoomer", false},
        {"Google Chrome Helper", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HardwareSpyAuditor::isTrusted(QString::fromLatin1(c.name)), c.trusted);
    }
    // Pins the size of the list, so adding or removing a trusted name means changing this number
    // too.
    EXPECT_EQ(HardwareSpyAuditor::knownTrustedAVClients().size(), 16);
}

TEST(HardwareSpyAuditor, AlertsForEveryUntrustedClientAndListsTheDevices)
{
    FakeCaptureDevices devices;
    devices.setCameras({"Integrated Camera"});
    devices.setMicrophones({"Built-in Audio Analog Stereo"});
    devices.setCameraClients(
        {{4242, "spyd", "/dev/video0"}, {17, "firefox", "/dev/video0"}, {9, "", "/dev/video0"}});
    devices.setMicrophoneClients({{4242, "spyd", "alsa_input.pci"}});
    FakeToolRunner runner;
    // The log names 4242 as a camera client a second time, besides the entry in the device list
    // above.
    runner.enqueue(HardwareSpyAuditor::logTool,
                   FakeToolRunner::exited(0, "[com.apple.cmio] camera PID = 4242\n"));
    const HardwareSpyAuditor auditor(devices, runner, names({{4242, "spyd"}}));
    const HardwareSpyReport report = auditor.auditHardwareAccess();

    EXPECT_EQ(report.connectedCameras, QStringList{"Integrated Camera"});
    EXPECT_EQ(report.connectedMicrophones, QStringList{"Built-in Audio Analog Stereo"});
    EXPECT_TRUE(report.isAnyDeviceActive);
    QStringList ids;
    for (const HardwareSpyAlert& alert : report.activeAlerts)
        ids << alert.id;
    // A process named on several lines gives several alerts with one id.
    EXPECT_EQ(ids, (QStringList{"av_alert_4242_camera", "av_alert_4242_camera", "av_alert_9_camera",
                                "av_alert_4242_microphone"}));
    const HardwareSpyAlert& first = report.activeAlerts[0];
    // The alert carries a general label for the kind of device, not the connected camera's own
    // name.
    EXPECT_EQ(first.deviceName, "Kamera wideo");
    EXPECT_EQ(first.processPID, 4242);
    EXPECT_EQ(first.processPath, std::nullopt);
    EXPECT_FALSE(first.isTrustedApp);
    EXPECT_EQ(first.severity, ThreatSeverity::high);
    EXPECT_EQ(first.details,
              "Nierozpoznany proces 'spyd' (PID: 4242) aktywował strumień urządzenia Kamera wideo. "
              "Może to oznaczać nieautoryzowany podsłuch.");
    EXPECT_EQ(report.activeAlerts[2].processName, "Proces_9");
    EXPECT_EQ(report.activeAlerts[3].deviceName, "Mikrofon");
    // Must stop the test on failure, because the next check indexes the first command.
    ASSERT_EQ(runner.commandLines().size(), 1u);
    EXPECT_EQ(runner.commandLines()[0],
              (QStringList{"/usr/bin/log", "show", "--predicate",
                           "subsystem == 'com.apple.cmio' OR subsystem == 'com.apple.coremedia'", "--last",
                           "30s", "--style", "compact"}));
}

TEST(HardwareSpyAuditor, OnlyTrustedOrNoClientsGiveNoAlerts)
{
    FakeCaptureDevices devices;
    FakeToolRunner runner; // no log tool here
    HardwareSpyAuditor auditor(devices, runner, names({}));
    HardwareSpyReport report = auditor.auditHardwareAccess();
    EXPECT_TRUE(report.activeAlerts.isEmpty());
    EXPECT_FALSE(report.isAnyDeviceActive);

    // The same auditor sees this change at its next audit, so the devices are read on each call. A
    // trusted client raises no alert but still marks a device as active.
    devices.setCameraClients({{17, "Firefox", "/dev/video0"}});
    // The bytes 0xff and 0xfe never occur in valid UTF-8; such output must add no clients and
    // leave the rest of the report intact.
    runner.enqueue(HardwareSpyAuditor::logTool, FakeToolRunner::exited(0, "\xff\xfe not text"));
    report = auditor.auditHardwareAccess();
    EXPECT_TRUE(report.activeAlerts.isEmpty());
    EXPECT_TRUE(report.isAnyDeviceActive);
}

} // namespace
} // namespace zelvix
