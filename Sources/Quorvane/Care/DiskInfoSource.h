#pragma once

#include "MountedDeviceFacts.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace zelvix {

namespace platform {
class SmartStatusReader;
class ToolRunner;
} // namespace platform

/// The disk utility's description of the start-up volume: text lines such as
/// "Volume Name:", "Protocol:", "File System Personality:" and "SMART Status:". Absent when
/// nothing could be asked. Blocking; any thread.
class DiskInfoSource
{
public:
    virtual ~DiskInfoSource() = default;
    virtual std::optional<QByteArray> rootVolumeInfo() = 0;

    /// This machine's source (the Linux one).
    static DiskInfoSource& system();
};

/// "/usr/sbin/diskutil" "info" "/", its standard output; absent when the tool cannot start.
class DiskUtilityInfoSource final : public DiskInfoSource
{
public:
    static inline const QString tool = QStringLiteral("/usr/sbin/diskutil");

    explicit DiskUtilityInfoSource(platform::ToolRunner& runner) : m_runner(runner) {}
    std::optional<QByteArray> rootVolumeInfo() override;

private:
    platform::ToolRunner& m_runner;
};

/// The same four kinds of line for the device mounted at "/", from `lsblk -J` (its label,
/// else its or its disk's model; its disk's transport; its file system), where lsblk has no
/// answer (no udev database, as in containers and many virtual machines) from sysfs and the
/// mount table, and the disk service's SMART verdict. A line is left out when its fact is
/// unknown; absent when nothing is known.
class LinuxDiskInfoSource final : public DiskInfoSource
{
public:
    static inline const QString tool = QStringLiteral("/usr/bin/lsblk");
    static const QStringList& arguments();

    LinuxDiskInfoSource(
        platform::ToolRunner& runner, platform::SmartStatusReader& smart,
        const platform::MountedDeviceFactsReader& devices = platform::MountedDeviceFactsReader::system())
        : m_runner(runner), m_smart(smart), m_devices(devices)
    {
    }
    std::optional<QByteArray> rootVolumeInfo() override;

    /// The lines of `lsblk -J` output for the device mounted at "/" (empty when none), the
    /// name and file system lsblk leaves empty taken from `system`.
    static QByteArray describeRoot(const QByteArray& lsblkJson,
                                   const platform::MountedDeviceFacts& system = {});

private:
    platform::ToolRunner& m_runner;
    platform::SmartStatusReader& m_smart;
    const platform::MountedDeviceFactsReader& m_devices;
};

} // namespace zelvix
