#include "DBusBusNameOwners.h"

#include <QDBusConnectionInterface>

#include <algorithm>

namespace zelvix::platform {

DBusBusNameOwners::DBusBusNameOwners(QDBusConnection connection) : m_connection(std::move(connection)) {}

QHash<qint32, QStringList> DBusBusNameOwners::wellKnownNamesByPid()
{
    QHash<qint32, QStringList> owners;
    if (!m_connection.isConnected())
        return owners;
    QDBusConnectionInterface* bus = m_connection.interface();
    if (!bus)
        return owners;
    const QDBusReply<QStringList> names = bus->registeredServiceNames();
    if (!names.isValid())
        return owners;
    for (const QString& name : names.value()) {
        if (name.startsWith(QLatin1Char(':')) || name == QLatin1String("org.freedesktop.DBus"))
            continue;
        const QDBusReply<uint> pid = bus->servicePid(name);
        if (pid.isValid() && pid.value() > 1)
            owners[qint32(pid.value())].append(name);
    }
    for (QStringList& list : owners)
        std::sort(list.begin(), list.end());
    return owners;
}

} // namespace zelvix::platform
