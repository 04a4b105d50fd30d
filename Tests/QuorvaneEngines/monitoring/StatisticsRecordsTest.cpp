/*
 * Pins down three small value types: memory pressure levels parsed from text, the equality and
 * hashing of listening-port rows, and a battery temperature that may be missing.
 */
#include "monitoring/BatteryHealth.h"
#include "monitoring/ListeningPortEntry.h"
#include "monitoring/MemoryPressureLevel.h"

#include <QSet>

#include <gtest/gtest.h>

namespace zelvix {
namespace {

TEST(MemoryPressureLevelTest, ExactlyTheFourRawValues)
{
    using namespace MemoryPressureLevels;
    EXPECT_EQ(fromRawValue(QStringLiteral("normal")), MemoryPressureLevel::normal);
    EXPECT_EQ(fromRawValue(QStringLiteral("warning")), MemoryPressureLevel::warning);
    EXPECT_EQ(fromRawValue(QStringLiteral("critical")), MemoryPressureLevel::critical);
    EXPECT_EQ(fromRawValue(QStringLiteral("unknown")), MemoryPressureLevel::unknown);
    // Matching is exact in case and spacing. Unrecognised text gives no value at all, which
    // differs from the level named "unknown".
    for (const char* other : {"Normal", "WARNING", "", " normal"})
        EXPECT_FALSE(fromRawValue(QString::fromUtf8(other))) << other;
    EXPECT_EQ(rawValue(MemoryPressureLevel::critical), QStringLiteral("critical"));
}

TEST(ListeningPortEntryTest, EqualityCoversAllFieldsWhileTheIdNamesTheRow)
{
    const ListeningPortEntry a{QStringLiteral("412:631:IPv4"), QStringLiteral("cupsd"), 412, 631,
                               QStringLiteral("IPv4"),         QStringLiteral("*")};
    ListeningPortEntry b = a;
    b.address = QStringLiteral("127.0.0.1");
    EXPECT_NE(a, b);
    EXPECT_EQ(a.id, b.id);
    // The set relies on equality and hash together: two copies of a collapse, while b stays
    // separate although it shares the id, which holds no address.
    QSet<ListeningPortEntry> set{a, a};
    EXPECT_EQ(set.size(), 1);
    set.insert(b);
    EXPECT_EQ(set.size(), 2);
}

TEST(BatteryHealthTest, AnUnreportedTemperatureIsAbsentNotZero)
{
    const BatteryHealth health;
    EXPECT_FALSE(health.temperatureCelsius.has_value());
}

} // namespace
} // namespace zelvix
