#include "NetworkManagerWiFi.h"

#include "WiFiInterfaceReader.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>

#include <optional>

namespace zelvix::platform {
namespace {

const QString kService = QStringLiteral("org.freedesktop.NetworkManager");

} // namespace

NetworkManagerWiFi::NetworkManagerWiFi(QDBusConnection connection, std::chrono::milliseconds timeout)
    : m_connection(std::move(connection)), m_timeout(timeout)
{
}

bool NetworkManagerWiFi::isRunning() const
{
    if (!m_connection.isConnected())
        return false;
    QDBusConnectionInterface* bus = m_connection.interface();
    return bus && bus->isServiceRegistered(kService).value();
}

std::int64_t NetworkManagerWiFi::securityType(const QString& interfaceName) const
{
    if (!isRunning())
        return WiFiSecurityType::unknown;
    const auto call = [this](const QString& path, const QString& interface, const QString& method,
                             const QVariantList& arguments) -> std::optional<QVariant> {
        QDBusMessage message = QDBusMessage::createMethodCall(kService, path, interface, method);
        message.setArguments(arguments);
        const QDBusMessage reply = m_connection.call(message, QDBus::Block, int(m_timeout.count()));
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return std::nullopt;
        return reply.arguments().constFirst();
    };
    const auto property = [&call](const QString& path, const QString& interface,
                                  const char* name) -> std::optional<QVariant> {
        const auto value = call(path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                QStringLiteral("Get"), {interface, QString::fromLatin1(name)});
        if (!value)
            return std::nullopt;
        return value->value<QDBusVariant>().variant();
    };

    const auto device = call(QStringLiteral("/org/freedesktop/NetworkManager"), kService,
                             QStringLiteral("GetDeviceByIpIface"), {interfaceName});
    if (!device)
        return WiFiSecurityType::unknown;
    const QString devicePath = device->value<QDBusObjectPath>().path();
    const auto accessPoint = property(
        devicePath, QStringLiteral("org.freedesktop.NetworkManager.Device.Wireless"), "ActiveAccessPoint");
    if (!accessPoint)
        return WiFiSecurityType::unknown;
    const QString apPath = accessPoint->value<QDBusObjectPath>().path();
    if (apPath.isEmpty() || apPath == QLatin1String("/"))
        return WiFiSecurityType::unknown;
    const QString apInterface = QStringLiteral("org.freedesktop.NetworkManager.AccessPoint");
    const auto flags = property(apPath, apInterface, "Flags");
    const auto wpa = property(apPath, apInterface, "WpaFlags");
    const auto rsn = property(apPath, apInterface, "RsnFlags");
    if (!flags || !wpa || !rsn)
        return WiFiSecurityType::unknown;
    return securityTypeForFlags(flags->toUInt(), wpa->toUInt(), rsn->toUInt());
}

std::int64_t NetworkManagerWiFi::securityTypeForFlags(std::uint32_t flags, std::uint32_t wpaFlags,
                                                      std::uint32_t rsnFlags)
{
    namespace S = WiFiSecurityType;
    if (rsnFlags & keyOWETransition)
        return S::oweTransition;
    if (rsnFlags & keyOWE)
        return S::owe;
    if (wpaFlags == 0 && rsnFlags == 0)
        return (flags & privacyFlag) ? S::wep : S::none;
    if (rsnFlags & keyEAPSuiteB192)
        return S::wpa3Enterprise;
    if (rsnFlags & keySAE)
        return (rsnFlags & keyPSK) ? S::wpa3Transition : S::wpa3Personal;
    if (rsnFlags & key8021X)
        return (wpaFlags & key8021X) ? S::wpaEnterpriseMixed : S::wpa2Enterprise;
    if (rsnFlags & keyPSK)
        return (wpaFlags & keyPSK) ? S::wpaPersonalMixed : S::wpa2Personal;
    if (wpaFlags & key8021X)
        return S::wpaEnterprise;
    if (wpaFlags & keyPSK)
        return S::wpaPersonal;
    return S::unknown;
}

} // namespace zelvix::platform
