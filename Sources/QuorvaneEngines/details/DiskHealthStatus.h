#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace zelvix {

namespace platform {
class SmartStatusReader;
class ToolRunner;
} // namespace platform

/// The SMART status of the start-up disk, as the disk tool reports it ("Verified", "Failing",
/// "Not Supported"), and the name of the start-up volume. Blocking: off the main thread.
namespace DiskHealthStatus {

inline constexpr const char* diskTool = "/usr/sbin/diskutil";

/// The "SMARTStatus" text of the tool's property list; absent when the bytes are no
/// dictionary or hold no such text.
std::optional<QString> parseSMARTStatus(const QByteArray& toolOutput);
/// Runs the disk tool ("info" "-plist" "/"); its exit status is not looked at.
std::optional<QString> readSMARTStatus(platform::ToolRunner& runner);
/// The disk tool's answer; where the tool cannot start, the verdict of `reader` for "/".
std::optional<QString> startupDiskStatus(platform::ToolRunner& runner, platform::SmartStatusReader& reader);

/// The label of the device mounted at "/" (as /dev/disk/by-label names it), read from the
/// mount table `mountInfo` and the label folder `byLabel`; without a label the device's own name
/// ("vda", or the source of a device-less mount such as "overlay"); when no mount table can be
/// read, the name of the system it holds (`systemName`).
QString rootVolumeName(const QString& mountInfo = QStringLiteral("/proc/self/mountinfo"),
                       const QString& byLabel = QStringLiteral("/dev/disk/by-label"),
                       const QString& osRelease = QStringLiteral("/etc/os-release"));
/// The distribution's name from the os-release file `osRelease` (NAME, else PRETTY_NAME);
/// "not available on this system" when it names none.
QString systemName(const QString& osRelease = QStringLiteral("/etc/os-release"));

} // namespace DiskHealthStatus

} // namespace zelvix
