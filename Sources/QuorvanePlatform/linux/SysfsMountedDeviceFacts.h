#pragma once

#include "MountedDeviceFacts.h"

namespace zelvix::platform {

/// The facts of a mounted device from the mount table (/proc/self/mountinfo: the file
/// system's type) and sysfs (of the disk under /sys/dev/block/MAJ:MIN, a partition's disk
/// being its parent: the model in device/model, queue/rotational, and the transport from
/// the bus its device path passes through: "nvme", "virtio", "usb", "ata", "mmc"). A virtio
/// or device-mapper disk has no model file, so its model stays absent; no label is known
/// here. The two places are parameters so tests can give fixture trees.
class SysfsMountedDeviceFacts final : public MountedDeviceFactsReader
{
public:
    explicit SysfsMountedDeviceFacts(QString mountTable = QStringLiteral("/proc/self/mountinfo"),
                                     QString sysRoot = QStringLiteral("/sys"));

    MountedDeviceFacts facts(const QString& mountPoint) const override;

private:
    QString m_mountTable;
    QString m_sysRoot;
};

} // namespace zelvix::platform
