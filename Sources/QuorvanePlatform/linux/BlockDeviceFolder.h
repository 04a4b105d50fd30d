#pragma once

#include <QString>

namespace zelvix::platform::BlockDeviceFolder {

/// The sysfs folder of the whole disk holding the block device "MAJ:MIN" under `sysRoot`
/// ("/sys"): /sys/dev/block/MAJ:MIN leads to the device's folder, and a partition's disk is
/// that folder's parent. Empty when the device is not in sysfs.
QString diskOf(const QString& sysRoot, const QString& deviceNumbers);

} // namespace zelvix::platform::BlockDeviceFolder
