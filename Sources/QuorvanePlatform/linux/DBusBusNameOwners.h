#pragma once

#include "BusNameOwners.h"

#include <QDBusConnection>

namespace zelvix::platform {

/// Asks the bus itself: ListNames, then GetConnectionUnixProcessID for each well-known
/// name. The bus answers these, not the owners, so a hung owner cannot stall the listing.
class DBusBusNameOwners final : public BusNameOwners
{
public:
    explicit DBusBusNameOwners(QDBusConnection connection = QDBusConnection::sessionBus());
    QHash<qint32, QStringList> wellKnownNamesByPid() override;

private:
    QDBusConnection m_connection;
};

} // namespace zelvix::platform
