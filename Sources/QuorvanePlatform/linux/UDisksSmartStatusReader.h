#pragma once

#include "SmartStatusReader.h"

#include <QDBusConnection>

namespace zelvix::platform {

/// Asks UDisks2: the block device whose file system is mounted at the folder, its drive, and
/// that drive's ATA SMART properties (`SmartEnabled`, `SmartFailing`). UDisks2 of Debian 12
/// reads SMART of ATA drives only, so NVMe and virtual drives have no verdict.
class UDisksSmartStatusReader final : public SmartStatusReader
{
public:
    explicit UDisksSmartStatusReader(QDBusConnection connection = QDBusConnection::systemBus());
    std::optional<QString> status(const QString& mountPoint) override;

private:
    QDBusConnection m_connection;
};

} // namespace zelvix::platform
