#include "UDisksSmartStatusReader.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QFile>

namespace zelvix::platform {
namespace {

const QString kService = QStringLiteral("org.freedesktop.UDisks2");
const QString kBlock = QStringLiteral("org.freedesktop.UDisks2.Block");
const QString kFilesystem = QStringLiteral("org.freedesktop.UDisks2.Filesystem");
const QString kAta = QStringLiteral("org.freedesktop.UDisks2.Drive.Ata");
// The disk service answers from its own cache; a service that does not answer in this time
// is taken as absent rather than holding the page's worker.
constexpr int kCallTimeoutMs = 5000;

std::optional<QVariant> call(const QDBusConnection& bus, const QString& path, const QString& interface,
                             const QString& method, const QVariantList& arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(kService, path, interface, method);
    message.setArguments(arguments);
    const QDBusMessage reply = bus.call(message, QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    return reply.arguments().constFirst();
}

std::optional<QVariant> property(const QDBusConnection& bus, const QString& path, const QString& interface,
                                 const QString& name)
{
    const auto value = call(bus, path, QStringLiteral("org.freedesktop.DBus.Properties"),
                            QStringLiteral("Get"), {interface, name});
    if (!value || !value->canConvert<QDBusVariant>())
        return std::nullopt;
    return value->value<QDBusVariant>().variant();
}

QList<QDBusObjectPath> objectPaths(const QVariant& value)
{
    QList<QDBusObjectPath> paths;
    if (value.canConvert<QDBusArgument>()) {
        const QDBusArgument argument = value.value<QDBusArgument>();
        argument >> paths;
    } else if (value.canConvert<QList<QDBusObjectPath>>()) {
        paths = value.value<QList<QDBusObjectPath>>();
    }
    return paths;
}

/// An "aay" value: byte strings, each ending with its NUL as UDisks2 sends them.
QList<QByteArray> byteStrings(const QVariant& value)
{
    QList<QByteArray> strings;
    if (!value.canConvert<QDBusArgument>())
        return strings;
    const QDBusArgument argument = value.value<QDBusArgument>();
    if (argument.currentType() != QDBusArgument::ArrayType)
        return strings;
    argument.beginArray();
    while (!argument.atEnd()) {
        QByteArray bytes;
        argument >> bytes;
        if (bytes.endsWith('\0'))
            bytes.chop(1);
        strings.append(bytes);
    }
    argument.endArray();
    return strings;
}

std::optional<bool> flag(const QDBusConnection& bus, const QString& path, const QString& name)
{
    const auto value = property(bus, path, kAta, name);
    if (!value || value->metaType().id() != QMetaType::Bool)
        return std::nullopt;
    return value->toBool();
}

} // namespace

UDisksSmartStatusReader::UDisksSmartStatusReader(QDBusConnection connection)
    : m_connection(std::move(connection))
{
}

std::optional<QString> UDisksSmartStatusReader::status(const QString& mountPoint)
{
    if (!m_connection.isConnected())
        return std::nullopt;
    const auto blocks = call(m_connection, QStringLiteral("/org/freedesktop/UDisks2/Manager"),
                             QStringLiteral("org.freedesktop.UDisks2.Manager"),
                             QStringLiteral("GetBlockDevices"), {QVariant::fromValue(QVariantMap())});
    if (!blocks)
        return std::nullopt;
    const QByteArray wanted = QFile::encodeName(mountPoint);
    for (const QDBusObjectPath& block : objectPaths(*blocks)) {
        const auto mounts = property(m_connection, block.path(), kFilesystem, QStringLiteral("MountPoints"));
        if (!mounts || !byteStrings(*mounts).contains(wanted))
            continue;
        const auto drive = property(m_connection, block.path(), kBlock, QStringLiteral("Drive"));
        if (!drive || !drive->canConvert<QDBusObjectPath>())
            return std::nullopt;
        const QString drivePath = drive->value<QDBusObjectPath>().path();
        if (drivePath.isEmpty() || drivePath == QLatin1String("/"))
            return std::nullopt;
        const auto enabled = flag(m_connection, drivePath, QStringLiteral("SmartEnabled"));
        const auto failing = flag(m_connection, drivePath, QStringLiteral("SmartFailing"));
        if (!enabled || !*enabled || !failing)
            return std::nullopt;
        return *failing ? QStringLiteral("Failing") : QStringLiteral("Verified");
    }
    return std::nullopt;
}

SmartStatusReader& SmartStatusReader::system()
{
    static UDisksSmartStatusReader reader;
    return reader;
}

} // namespace zelvix::platform
