/*
 * Answers disk-service requests over D-Bus from one hash of property values. The constructor fills
 * in the mount points and drive links, smart() adds the health flags, and set() can replace a
 * value later. Once serveUDisks has registered the object, handleMessage looks in the hash for
 * each property request, so a changed value shows in the next answer.
 */
#pragma once

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QHash>

#include <optional>

namespace zelvix::test {

inline const QString kUDisksRoot = QStringLiteral("/org/freedesktop/UDisks2");
inline const QString kUDisksBlock = QStringLiteral("/org/freedesktop/UDisks2/block_devices/vda1");
inline const QString kUDisksOther = QStringLiteral("/org/freedesktop/UDisks2/block_devices/vdb1");
inline const QString kUDisksDrive = QStringLiteral("/org/freedesktop/UDisks2/drives/Disk_1");

// Builds an array of byte strings, each ended by a zero byte as UDisks2 sends its paths: "/" goes
// out as two bytes, a slash and a zero.
inline QVariant byteStrings(const QList<QByteArray>& strings)
{
    QDBusArgument argument;
    argument.beginArray(QMetaType::fromType<QByteArray>());
    for (const QByteArray& text : strings)
        argument << text + '\0';
    argument.endArray();
    return QVariant::fromValue(argument);
}

/// A small UDisks2: two blocks (one mounted at "/" on the drive, one at "/data" without a
/// drive) and the drive's ATA SMART properties, answered from a table of properties.
class FakeUDisks final : public QDBusVirtualObject
{
public:
    /// (path, interface, name) → value; a missing entry answers an unknown-property error.
    QHash<QString, QVariant> properties;

    FakeUDisks()
    {
        set(kUDisksBlock, "org.freedesktop.UDisks2.Filesystem", "MountPoints", byteStrings({"/"}));
        set(kUDisksBlock, "org.freedesktop.UDisks2.Block", "Drive",
            QVariant::fromValue(QDBusObjectPath(kUDisksDrive)));
        set(kUDisksOther, "org.freedesktop.UDisks2.Filesystem", "MountPoints", byteStrings({"/data"}));
        set(kUDisksOther, "org.freedesktop.UDisks2.Block", "Drive",
            QVariant::fromValue(QDBusObjectPath("/")));
    }

    void set(const QString& path, const char* interface, const char* name, const QVariant& value)
    {
        properties.insert(key(path, QLatin1String(interface), QLatin1String(name)), value);
    }
    // An empty optional leaves its property untouched: if it was never set, asking for it gives
    // the error; if an earlier call set it, that value stays.
    void smart(std::optional<bool> enabled, std::optional<bool> failing)
    {
        const char* ata = "org.freedesktop.UDisks2.Drive.Ata";
        if (enabled)
            set(kUDisksDrive, ata, "SmartEnabled", *enabled);
        if (failing)
            set(kUDisksDrive, ata, "SmartFailing", *failing);
    }

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.member() == QLatin1String("GetBlockDevices")) {
            // Path, interface and arguments are not checked for this call. The block without a
            // drive comes first, so taking the first entry doesn't lead to the drive.
            const QList<QDBusObjectPath> blocks{QDBusObjectPath(kUDisksOther), QDBusObjectPath(kUDisksBlock)};
            return connection.send(message.createReply(QVariant::fromValue(blocks)));
        }
        if (message.member() == QLatin1String("Get") && message.arguments().size() == 2) {
            const auto found = properties.constFind(
                key(message.path(), message.arguments()[0].toString(), message.arguments()[1].toString()));
            if (found == properties.constEnd())
                return connection.send(
                    message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
                                             QStringLiteral("No such property")));
            // A property Get answers with one variant, so the value is wrapped whatever its own
            // type.
            return connection.send(message.createReply(QVariant::fromValue(QDBusVariant(*found))));
        }
        // False tells Qt D-Bus the message was not handled. GetAll ends here, as does a Get
        // without exactly two arguments.
        return false;
    }

private:
    // Keys for the SMART flags, for example, end in "Drive.Ata|SmartEnabled". Storing and looking
    // up must both build their keys here, or lookups miss.
    static QString key(const QString& path, const QString& interface, const QString& name)
    {
        return path + QLatin1Char('|') + interface + QLatin1Char('|') + name;
    }
};

/// Serves `udisks` under the disk service's well-known name on `connection`.
inline bool serveUDisks(const QDBusConnection& connection, FakeUDisks& udisks)
{
    // The registering calls are not const, so they go through a copy, which refers to the same
    // connection. SubPath routes calls for paths below the root to `udisks`. The object is
    // registered before the name, so a client that sees the name finds it answering.
    QDBusConnection service(connection);
    return service.registerVirtualObject(kUDisksRoot, &udisks, QDBusConnection::SubPath) &&
           service.registerService(QStringLiteral("org.freedesktop.UDisks2"));
}

} // namespace zelvix::test
