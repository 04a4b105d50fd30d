#pragma once

#include "care/DiskHardwareInfo.h"
#include "care/SmartStatus.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace zelvix {

namespace platform {
class MountedDeviceFactsReader;
class SmartStatusReader;
class ToolRunner;
} // namespace platform

/// What the system tells of the start-up volume's disk: its SMART verdict and its
/// description. Blocking; any thread.
class DiskInfoSource
{
public:
    virtual ~DiskInfoSource() = default;
    /// Verified, the verdict as the system gave it, or no data when there is no readable
    /// verdict.
    virtual SmartStatus smartStatus() = 0;
    virtual DiskHardwareInfo hardwareInfo() = 0;

    /// This machine's source (the Linux one).
    static DiskInfoSource& system();
};

/// "/usr/sbin/diskutil" "info" "/": its "SMART Status:", "Volume Name:", "Protocol:" and
/// "File System Personality:" lines. Each answer runs the tool once.
class DiskUtilityInfoSource : public DiskInfoSource
{
public:
    static inline const QString tool = QStringLiteral("/usr/sbin/diskutil");

    explicit DiskUtilityInfoSource(platform::ToolRunner& runner) : m_runner(&runner) {}
    SmartStatus smartStatus() override;
    DiskHardwareInfo hardwareInfo() override;

    /// The tool's standard output; absent when it cannot start.
    virtual std::optional<QByteArray> rootVolumeInfo();

protected:
    DiskUtilityInfoSource() = default;

private:
    platform::ToolRunner* m_runner = nullptr;
};

/// This system's facts of the device mounted at "/" (lsblk, sysfs and the mount table,
/// through `platform::MountedDeviceFactsReader`) read straight into the record, and the
/// disk service's SMART verdict.
class LinuxDiskInfoSource final : public DiskInfoSource
{
public:
    explicit LinuxDiskInfoSource(platform::SmartStatusReader& smart);
    LinuxDiskInfoSource(platform::SmartStatusReader& smart, const platform::MountedDeviceFactsReader& devices)
        : m_smart(smart), m_devices(devices)
    {
    }
    SmartStatus smartStatus() override;
    DiskHardwareInfo hardwareInfo() override;

private:
    platform::SmartStatusReader& m_smart;
    const platform::MountedDeviceFactsReader& m_devices;
};

} // namespace zelvix
