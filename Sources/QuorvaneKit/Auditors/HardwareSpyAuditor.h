#pragma once

#include "CaptureDevices.h"
#include "HardwareSpyReport.h"

#include <QSet>

#include <functional>
#include <vector>

namespace zelvix {

namespace platform {
class ToolRunner;
}

/// Which cameras and microphones are attached and which processes use them: the capture
/// starts of the system log's last half minute where the system keeps one, and the device
/// users the platform sees. Alerts for every process not known as a call, browser or
/// recording application. No state; any thread; blocks while the log is read.
class HardwareSpyAuditor
{
public:
    static inline const QString logTool = QStringLiteral("/usr/bin/log");

    /// One capture start attributed to a process.
    struct ActiveAVClient
    {
        qint32 pid = 0;
        QString processName;
        std::optional<QString> processPath;
        HardwareDeviceType deviceType = HardwareDeviceType::camera;

        friend bool operator==(const ActiveAVClient&, const ActiveAVClient&) = default;
    };
    /// The short name of a process; none when it cannot be looked up.
    using ProcessNameLookup = std::function<std::optional<QString>(qint32 pid)>;

    static HardwareSpyAuditor& shared();
    /// Lower-case application names whose use of a device is expected.
    static const QSet<QString>& knownTrustedAVClients();

    HardwareSpyAuditor();
    HardwareSpyAuditor(platform::CaptureDevices& devices, platform::ToolRunner& runner,
                       ProcessNameLookup names);

    HardwareSpyReport auditHardwareAccess() const;
    QStringList listConnectedCameras() const;
    QStringList listConnectedMicrophones() const;

    /// The capture clients of captured compact log lines, in line order.
    std::vector<ActiveAVClient> clientsFromLogLines(const QString& output) const;
    static std::optional<qint32> extractPID(const QString& line);
    /// Trusted only when the lower-cased name equals a known application's name.
    static bool isTrusted(const QString& processName);

    /// The name under /proc/<pid>/comm.
    static std::optional<QString> processNameFromProc(qint32 pid);

private:
    std::vector<ActiveAVClient> queryActiveAVClientsFromLogs() const;
    std::vector<ActiveAVClient> clientsFromDevices() const;

    platform::CaptureDevices* m_devices;
    platform::ToolRunner* m_runner;
    ProcessNameLookup m_names;
};

} // namespace zelvix
