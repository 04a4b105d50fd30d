#pragma once

#include "MountedDeviceFacts.h"

namespace zelvix::platform {

/// The facts of a mounted device from the mount table (/proc/self/mountinfo: the file
/// system's type) and sysfs (the model of the disk under /sys/dev/block/MAJ:MIN, a
/// partition's disk being its parent). A virtio or device-mapper disk has no model file, so
/// its model stays absent. The two places are parameters so tests can give fixture trees.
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
