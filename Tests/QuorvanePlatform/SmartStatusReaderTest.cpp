/*
 * Runs the SMART status reader against a fake UDisks service on a private bus, with the service
 * and the client as two named connections in one process. `SetUp` opens both, a test calls `serve`
 * if it wants the service present, and `status` then asks through the client connection. The cases
 * steer the answers by changing the properties in `m_udisks` between questions.
 */
#include "EventWait.h"
#include "FakeUDisks.h"
#include "PrivateBus.h"
#include "linux/UDisksSmartStatusReader.h"

#include <QtConcurrent>

#include <gtest/gtest.h>

#include <atomic>

using namespace zelvix::platform;
using namespace zelvix::test;

namespace {

class SmartStatusReaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_bus.address().isEmpty()) << m_bus.error().toStdString();
        // Qt keeps connections by name for the whole process, and connecting under a name in use
        // hands back the existing one. The counter gives each fixture its own pair, such as
        // udisks-service-1 and udisks-client-1.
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

    void serve() { ASSERT_TRUE(serveUDisks(QDBusConnection(m_serviceName), m_udisks)); }

    /// Asks from a worker thread, as the page does, while this thread serves.
    std::optional<QString> status(const QString& mountPoint)
    {
        UDisksSmartStatusReader reader{QDBusConnection(m_clientName)};
        // `reader` and `mountPoint` are captured by reference, so this function must not return
        // before the worker is done.
        QFuture<std::optional<QString>> answer = QtConcurrent::run([&] { return reader.status(mountPoint); });
        // Calling `result()` straight away would block this thread, and the worker's question
        // would then wait for a service that cannot answer.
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
        // The cases share one `m_udisks`. Without these removals the "no Drive.Ata" row, which
        // supplies no values, could still find the ones left by the "SMART off" row.
        m_udisks.properties.remove(kUDisksDrive + "|org.freedesktop.UDisks2.Drive.Ata|SmartEnabled");
        m_udisks.properties.remove(kUDisksDrive + "|org.freedesktop.UDisks2.Drive.Ata|SmartFailing");
        m_udisks.smart(c.enabled, c.failing);
        EXPECT_EQ(status(QStringLiteral("/")), c.expected) << c.name;
    }
    // A folder on a block without a drive, and one no block holds.
    EXPECT_EQ(status(QStringLiteral("/data")), std::nullopt);
    EXPECT_EQ(status(QStringLiteral("/nowhere")), std::nullopt);
}

TEST_F(SmartStatusReaderTest, WithoutTheServiceThereIsNoVerdict)
{
    // `serve` has not been called, so the client reaches a working bus without the fake service on
    // it.
    EXPECT_EQ(status(QStringLiteral("/")), std::nullopt);
    // A name that was never opened yields a disconnected QDBusConnection, so here even the bus is
    // missing.
    UDisksSmartStatusReader unconnected{QDBusConnection(QStringLiteral("never-connected"))};
    EXPECT_EQ(unconnected.status(QStringLiteral("/")), std::nullopt);
}

} // namespace
