#include "EventWait.h"
#include "PrivateBus.h"
#include "linux/UDisksSmartStatusReader.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QHash>
#include <QtConcurrent>

#include <gtest/gtest.h>

#include <atomic>

using namespace zelvix::platform;

namespace {

const QString kRoot = QStringLiteral("/org/freedesktop/UDisks2");
const QString kBlock = QStringLiteral("/org/freedesktop/UDisks2/block_devices/vda1");
const QString kOther = QStringLiteral("/org/freedesktop/UDisks2/block_devices/vdb1");
const QString kDrive = QStringLiteral("/org/freedesktop/UDisks2/drives/Disk_1");

QVariant byteStrings(const QList<QByteArray>& strings)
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
        set(kBlock, "org.freedesktop.UDisks2.Filesystem", "MountPoints", byteStrings({"/"}));
        set(kBlock, "org.freedesktop.UDisks2.Block", "Drive", QVariant::fromValue(QDBusObjectPath(kDrive)));
        set(kOther, "org.freedesktop.UDisks2.Filesystem", "MountPoints", byteStrings({"/data"}));
        set(kOther, "org.freedesktop.UDisks2.Block", "Drive", QVariant::fromValue(QDBusObjectPath("/")));
    }

    void set(const QString& path, const char* interface, const char* name, const QVariant& value)
    {
        properties.insert(key(path, QLatin1String(interface), QLatin1String(name)), value);
    }
    void smart(std::optional<bool> enabled, std::optional<bool> failing)
    {
        const char* ata = "org.freedesktop.UDisks2.Drive.Ata";
        if (enabled)
            set(kDrive, ata, "SmartEnabled", *enabled);
        if (failing)
            set(kDrive, ata, "SmartFailing", *failing);
    }

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.member() == QLatin1String("GetBlockDevices")) {
            const QList<QDBusObjectPath> blocks{QDBusObjectPath(kOther), QDBusObjectPath(kBlock)};
            return connection.send(message.createReply(QVariant::fromValue(blocks)));
        }
        if (message.member() == QLatin1String("Get") && message.arguments().size() == 2) {
            const auto found = properties.constFind(
                key(message.path(), message.arguments()[0].toString(), message.arguments()[1].toString()));
            if (found == properties.constEnd())
                return connection.send(
                    message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
                                             QStringLiteral("No such property")));
            return connection.send(message.createReply(QVariant::fromValue(QDBusVariant(*found))));
        }
        return false;
    }

private:
    static QString key(const QString& path, const QString& interface, const QString& name)
    {
        return path + QLatin1Char('|') + interface + QLatin1Char('|') + name;
    }
};

class SmartStatusReaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_bus.address().isEmpty()) << m_bus.error().toStdString();
        static std::atomic<int> counter{0};
        const QString suffix = QString::number(++counter);
        m_serviceName = QStringLiteral("udisks-service-") + suffix;
        m_clientName = QStringLiteral("udisks-client-") + suffix;
        ASSERT_TRUE(QDBusConnection::connectToBus(m_bus.address(), m_serviceName).isConnected());
        ASSERT_TRUE(QDBusConnection::connectToBus(m_bus.address(), m_clientName).isConnected());
    }

    void TearDown() override
    {
        QDBusConnection::disconnectFromBus(m_clientName);
        QDBusConnection::disconnectFromBus(m_serviceName);
    }

    void serve()
    {
        QDBusConnection service(m_serviceName);
        ASSERT_TRUE(service.registerVirtualObject(kRoot, &m_udisks, QDBusConnection::SubPath));
        ASSERT_TRUE(service.registerService(QStringLiteral("org.freedesktop.UDisks2")));
    }

    /// Asks from a worker thread, as the page does, while this thread serves.
    std::optional<QString> status(const QString& mountPoint)
    {
        UDisksSmartStatusReader reader{QDBusConnection(m_clientName)};
        QFuture<std::optional<QString>> answer = QtConcurrent::run([&] { return reader.status(mountPoint); });
        EXPECT_TRUE(zelvix::test::waitUntil([&] { return answer.isFinished(); }));
        return answer.result();
    }

    zelvix::test::PrivateBus m_bus;
    QString m_serviceName;
    QString m_clientName;
    FakeUDisks m_udisks;
};

TEST_F(SmartStatusReaderTest, AnswersForTheDriveBehindTheFolder)
{
    serve();
    const struct
    {
        const char* name;
        std::optional<bool> enabled;
        std::optional<bool> failing;
        std::optional<QString> expected;
    } cases[] = {
        {"healthy", true, false, QStringLiteral("Verified")},
        {"failing", true, true, QStringLiteral("Failing")},
        {"SMART off", false, false, std::nullopt},
        {"no Drive.Ata", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        m_udisks.properties.remove(kDrive + "|org.freedesktop.UDisks2.Drive.Ata|SmartEnabled");
        m_udisks.properties.remove(kDrive + "|org.freedesktop.UDisks2.Drive.Ata|SmartFailing");
        m_udisks.smart(c.enabled, c.failing);
        EXPECT_EQ(status(QStringLiteral("/")), c.expected) << c.name;
    }
    // A folder on a block without a drive, and one no block holds.
    EXPECT_EQ(status(QStringLiteral("/data")), std::nullopt);
    EXPECT_EQ(status(QStringLiteral("/nowhere")), std::nullopt);
}

TEST_F(SmartStatusReaderTest, WithoutTheServiceThereIsNoVerdict)
{
    EXPECT_EQ(status(QStringLiteral("/")), std::nullopt);
    UDisksSmartStatusReader unconnected{QDBusConnection(QStringLiteral("never-connected"))};
    EXPECT_EQ(unconnected.status(QStringLiteral("/")), std::nullopt);
}

} // namespace
