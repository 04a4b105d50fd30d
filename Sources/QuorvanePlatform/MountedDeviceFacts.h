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
    /// The file system's label ("system"), the user's name for the volume.
    std::optional<QString> label;
    /// How the disk is attached, in the kernel's and lsblk's lower-case words: "nvme",
    /// "sata", "ata", "usb", "virtio", "mmc", "scsi"…
    std::optional<QString> transport;
    /// Whether the kernel counts the disk as rotational (a spinning disk, or a virtual disk
    /// whose host does not say); false for solid-state disks.
    std::optional<bool> rotational;

    bool operator==(const MountedDeviceFacts&) const = default;

    /// This record with every fact it lacks taken from `other`.
    MountedDeviceFacts filledFrom(const MountedDeviceFacts& other) const
    {
        MountedDeviceFacts merged = *this;
        if (!merged.model)
            merged.model = other.model;
        if (!merged.fileSystemType)
            merged.fileSystemType = other.fileSystemType;
        if (!merged.label)
            merged.label = other.label;
        if (!merged.transport)
            merged.transport = other.transport;
        if (!merged.rotational)
            merged.rotational = other.rotational;
        return merged;
    }
};

/// Reads the facts of the device mounted at a mount point. Blocking (small system files, a
/// short tool run); any thread.
class MountedDeviceFactsReader
{
public:
    virtual ~MountedDeviceFactsReader() = default;
    /// The facts for the file system mounted at `mountPoint` (the last mount there).
    virtual MountedDeviceFacts facts(const QString& mountPoint) const = 0;

    /// lsblk's answer, completed from sysfs and the mount table.
    static const MountedDeviceFactsReader& system();
};

} // namespace zelvix::platform
