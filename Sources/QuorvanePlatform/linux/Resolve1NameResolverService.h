#pragma once

#include "NameResolverService.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QList>
#include <QMetaType>

#include <chrono>

namespace zelvix::platform {

/// One entry of systemd-resolved's "DNS" property: interface index (0 for the global
/// list), address family and the address's bytes.
struct Resolve1DnsEntry
{
    qint32 interfaceIndex = 0;
    qint32 family = 0;
    QByteArray address;

    bool operator==(const Resolve1DnsEntry&) const = default;
};

QDBusArgument& operator<<(QDBusArgument& argument, const Resolve1DnsEntry& entry);
const QDBusArgument& operator>>(const QDBusArgument& argument, Resolve1DnsEntry& entry);

/// systemd-resolved on the system bus (org.freedesktop.resolve1): the Manager's "DNS"
/// property (signature a(iiay)). Its cache is emptied elsewhere, by the kit's one DNS flush.
/// Without the service (or the bus), no resolvers.
class Resolve1NameResolverService final : public NameResolverService
{
public:
    /// `connection` is normally the system bus; tests pass a private bus.
    explicit Resolve1NameResolverService(QDBusConnection connection,
                                         std::chrono::milliseconds timeout = std::chrono::seconds(5));

    std::optional<QStringList> dnsServers() override;

    /// The address text of one entry ("127.0.0.53", "::1"); empty for a malformed one.
    static QString addressText(const Resolve1DnsEntry& entry);
    /// Registers the entry type with QtDBus (once; any thread).
    static void registerTypes();

private:
    QDBusConnection m_connection;
    std::chrono::milliseconds m_timeout;
};

} // namespace zelvix::platform

Q_DECLARE_METATYPE(zelvix::platform::Resolve1DnsEntry)
