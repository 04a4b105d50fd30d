#pragma once

#include "MountedDeviceFacts.h"

#include <QString>

namespace zelvix {

/// The start-up disk as the benchmark screen and the report name it: `diskName` and
/// `fileSystem` are the texts shown ("nieznany" for what the system did not tell), `facts`
/// what the system itself reported (file system, transport, rotational, model, label), each
/// absent when it said nothing, for texts that word them.
struct DiskHardwareInfo
{
    QString diskName;
    QString fileSystem;
    platform::MountedDeviceFacts facts;

    bool operator==(const DiskHardwareInfo&) const = default;

    /// The record of what this system reports: the name is the label, else the model, and
    /// when the transport is known it follows in brackets ("NVMe", else upper-cased), with
    /// " SSD" only for a disk the kernel says is not rotational.
    static DiskHardwareInfo fromFacts(const platform::MountedDeviceFacts& facts);
};

} // namespace zelvix
