#include "Resolve1NameResolverService.h"

#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>

#include <arpa/inet.h>
#include <sys/socket.h>

namespace zelvix::platform {

namespace {
const QString kService = QStringLiteral("org.freedesktop.resolve1");
const QString kPath = QStringLiteral("/org/freedesktop/resolve1");
const QString kManager = QStringLiteral("org.freedesktop.resolve1.Manager");
} // namespace

QDBusArgument& operator<<(QDBusArgument& argument, const Resolve1DnsEntry& entry)
{
    argument.beginStructure();
    argument << entry.interfaceIndex << entry.family << entry.address;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, Resolve1DnsEntry& entry)
{
    argument.beginStructure();
    argument >> entry.interfaceIndex >> entry.family >> entry.address;
    argument.endStructure();
    return argument;
}

NameResolverService& NameResolverService::system()
{
    static Resolve1NameResolverService service(QDBusConnection::systemBus());
    return service;
}

void Resolve1NameResolverService::registerTypes()
{
    static const bool registered = [] {
        qDBusRegisterMetaType<Resolve1DnsEntry>();
        qDBusRegisterMetaType<QList<Resolve1DnsEntry>>();
        return true;
    }();
    Q_UNUSED(registered);
}

Resolve1NameResolverService::Resolve1NameResolverService(QDBusConnection connection,
                                                         std::chrono::milliseconds timeout)
    : m_connection(std::move(connection)), m_timeout(timeout)
{
    registerTypes();
}

QString Resolve1NameResolverService::addressText(const Resolve1DnsEntry& entry)
{
    const bool v4 = entry.family == AF_INET && entry.address.size() == 4;
    const bool v6 = entry.family == AF_INET6 && entry.address.size() == 16;
    if (!v4 && !v6)
        return {};
    char text[INET6_ADDRSTRLEN] = {};
    if (!inet_ntop(entry.family, entry.address.constData(), text, sizeof text))
        return {};
    return QString::fromLatin1(text);
}

std::optional<QStringList> Resolve1NameResolverService::dnsServers()
{
    if (!m_connection.isConnected())
        return std::nullopt;
    QDBusMessage call = QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    call << kManager << QStringLiteral("DNS");
    const QDBusMessage reply = m_connection.call(call, QDBus::Block, int(m_timeout.count()));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    const QVariant value = qvariant_cast<QDBusVariant>(reply.arguments().constFirst()).variant();
    if (!value.canConvert<QDBusArgument>())
        return std::nullopt;
    const QDBusArgument argument = value.value<QDBusArgument>();
    if (argument.currentSignature() != QLatin1String("a(iiay)"))
        return std::nullopt;
    QList<Resolve1DnsEntry> entries;
    argument >> entries;
    QStringList servers;
    for (const Resolve1DnsEntry& entry : entries) {
        const QString text = addressText(entry);
        if (!text.isEmpty())
            servers.append(text);
    }
    return servers;
}

} // namespace zelvix::platform
