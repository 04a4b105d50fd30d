#pragma once

#include "MountedDeviceFacts.h"

#include <QString>

#include <optional>

namespace zelvix {

/// The start-up disk as the benchmark screen and the report name it. What the system did not
/// tell is absent, and each screen words that itself: `diskName` is the label or model,
/// `diskKind` the transport as the disk tools name it ("NVMe SSD", "VIRTIO"), `fileSystem` the
/// file system's type; `facts` what the system itself reported (file system, transport,
/// rotational, model, label), for texts that word them.
struct DiskHardwareInfo
{
    std::optional<QString> diskName;
    std::optional<QString> diskKind;
    std::optional<QString> fileSystem;
    platform::MountedDeviceFacts facts;

    bool operator==(const DiskHardwareInfo&) const = default;

    /// The record of what this system reports: the name is the label, else the model; the
    /// kind is the transport ("NVMe", else upper-cased), with " SSD" only for a disk the
    /// kernel says is not rotational.
    static DiskHardwareInfo fromFacts(const platform::MountedDeviceFacts& facts);
};

} // namespace zelvix
