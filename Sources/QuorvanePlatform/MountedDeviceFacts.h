#pragma once

#include <QString>

#include <optional>

namespace zelvix::platform {

/// What the system itself says about the device a folder is mounted from. A fact it does
/// not state is absent, never guessed.
struct MountedDeviceFacts
{
    /// The disk's model as its firmware names it ("Samsung SSD 980 PRO 1TB").
    std::optional<QString> model;
    /// The mounted file system's type ("ext4", "btrfs").
    std::optional<QString> fileSystemType;

    bool operator==(const MountedDeviceFacts&) const = default;
};

/// Reads the facts of the device mounted at a mount point. Blocking (small system files);
/// any thread.
class MountedDeviceFactsReader
{
public:
    virtual ~MountedDeviceFactsReader() = default;
    /// The facts for the file system mounted at `mountPoint` (the last mount there).
    virtual MountedDeviceFacts facts(const QString& mountPoint) const = 0;

    static const MountedDeviceFactsReader& system();
};

} // namespace zelvix::platform
