/*
 * Reads and switches the system's power profile through D-Bus property calls. Both operations
 * first call `locate` to find which of two service names the bus offers, then address
 * `ActiveProfile` there. Nothing is cached between calls, so a daemon that appears, leaves or
 * changes its name is noticed at the next one. The calls block, and the time-out limits each of
 * those made through `m_connection.call`, not a whole operation.
 */
#include "PowerProfilesDaemonService.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>

namespace zelvix::platform {

PowerProfileService& PowerProfileService::system()
{
    static PowerProfilesDaemonService service(QDBusConnection::systemBus());
    return service;
}

PowerProfilesDaemonService::PowerProfilesDaemonService(QDBusConnection connection,
                                                       std::chrono::milliseconds timeout)
    : m_connection(std::move(connection)), m_timeout(timeout)
{
}

std::optional<PowerProfilesDaemonService::Address> PowerProfilesDaemonService::locate()
{
    if (!m_connection.isConnected())
        return std::nullopt;
    // The order matters: within each of the two searches below, the first name wins when both are
    // offered.
    static const Address candidates[] = {
        {QStringLiteral("net.hadess.PowerProfiles"), QStringLiteral("/net/hadess/PowerProfiles"),
         QStringLiteral("net.hadess.PowerProfiles")},
        {QStringLiteral("org.freedesktop.UPower.PowerProfiles"),
         QStringLiteral("/org/freedesktop/UPower/PowerProfiles"),
         QStringLiteral("org.freedesktop.UPower.PowerProfiles")},
    };
    QDBusConnectionInterface* bus = m_connection.interface();
    if (!bus)
        return std::nullopt;
    // A running service is preferred over one that could be started: if the first name is only
    // activatable and the second is registered, the second is returned. A failed query yields
    // false and so counts as not registered.
    for (const Address& candidate : candidates)
        if (bus->isServiceRegistered(candidate.service).value())
            return candidate;
    // The daemon is started on demand by the bus, so an activatable name counts too.
    const QDBusMessage activatable =
        m_connection.call(QDBusMessage::createMethodCall(
                              QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                              QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ListActivatableNames")),
                          QDBus::Block, int(m_timeout.count()));
    // Without a usable list nothing more can be found out, so the service counts as absent.
    if (activatable.type() != QDBusMessage::ReplyMessage || activatable.arguments().isEmpty())
        return std::nullopt;
    const QStringList names = activatable.arguments().constFirst().toStringList();
    for (const Address& candidate : candidates)
        if (names.contains(candidate.service))
            return candidate;
    return std::nullopt;
}

std::optional<QString> PowerProfilesDaemonService::activeProfile()
{
    const auto address = locate();
    if (!address)
        return std::nullopt;
    QDBusMessage call = QDBusMessage::createMethodCall(address->service, address->path,
                                                       QStringLiteral("org.freedesktop.DBus.Properties"),
                                                       QStringLiteral("Get"));
    // `Get` takes the interface and the property name, in this order.
    call << address->interface << QStringLiteral("ActiveProfile");
    const QDBusMessage reply = m_connection.call(call, QDBus::Block, int(m_timeout.count()));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    // `Get` returns its value wrapped in a D-Bus variant, which has to be unwrapped first. A reply
    // of another shape gives an invalid value here, which the type check below turns into no
    // profile.
    const QVariant value = qvariant_cast<QDBusVariant>(reply.arguments().constFirst()).variant();
    if (value.metaType().id() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

// No reachable service gives `unavailable`. An error reply, a time-out or a different profile read
// back gives `refused`, so `refused` does not prove that the daemon turned the request down.
PowerProfileService::Outcome PowerProfilesDaemonService::setActiveProfile(const QString& profile)
{
    const auto address = locate();
    if (!address)
        return Outcome::unavailable;
    QDBusMessage call = QDBusMessage::createMethodCall(address->service, address->path,
                                                       QStringLiteral("org.freedesktop.DBus.Properties"),
                                                       QStringLiteral("Set"));
    // `Set` expects its value as a variant; a bare string would not match the method's signature.
    call << address->interface << QStringLiteral("ActiveProfile")
         << QVariant::fromValue(QDBusVariant(profile));
    const QDBusMessage reply = m_connection.call(call, QDBus::Block, int(m_timeout.count()));
    if (reply.type() != QDBusMessage::ReplyMessage)
        return Outcome::refused;
    // A profile may be held by another program; only the profile read back counts.
    return activeProfile() == profile ? Outcome::switched : Outcome::refused;
}

} // namespace zelvix::platform
