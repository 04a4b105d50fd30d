#include "linux/BlockDeviceFolder.h"

#include <QFileInfo>

namespace zelvix::platform::BlockDeviceFolder {

QString diskOf(const QString& sysRoot, const QString& deviceNumbers)
{
    if (deviceNumbers.isEmpty() || deviceNumbers.contains(QLatin1Char('/')))
        return {};
    const QString device =
        QFileInfo(sysRoot + QStringLiteral("/dev/block/") + deviceNumbers).canonicalFilePath();
    if (device.isEmpty())
        return {};
    if (QFileInfo::exists(device + QStringLiteral("/partition")))
        return QFileInfo(device).path();
    return device;
}

} // namespace zelvix::platform::BlockDeviceFolder
