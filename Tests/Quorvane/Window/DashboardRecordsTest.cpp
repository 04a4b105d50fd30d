/*
 * Checks that DashboardRecords turns loosely typed QVariant values into typed records, and that
 * CardPresenters turns such values into the maps a card is drawn from. The same data arrives as
 * maps, gadgets, wrapped records and script objects, and has to read alike. Input that can't be
 * read gives no value, an unknown level or an empty list.
 */
#include "CardPresenters.h"
#include "DashboardRecords.h"
#include "MetricHistory.h"
#include "Tint.h"

#include <QColor>
#include <QJSEngine>

#include <gtest/gtest.h>

using namespace zelvix;

namespace {

/// A record published as a gadget with the record's field names.
struct MemoryGadget
{
    // Lets the reader find the fields by name through the meta-object, since it can't know this
    // local type. The property names must therefore match the map keys. The code moc generates for
    // it comes in through the include at the end of the file.
    Q_GADGET
    Q_PROPERTY(qulonglong totalBytes MEMBER totalBytes)
    Q_PROPERTY(qulonglong availableBytes MEMBER availableBytes)

public:
    // Public again because Q_GADGET ends in a private section and the test sets these fields
    // directly.
    qulonglong totalBytes = 0;
    qulonglong availableBytes = 0;
};

} // namespace

TEST(DashboardRecordsTest, AbsentValuesReadAsNone)
{
    EXPECT_FALSE(DashboardRecords::memory(QVariant()).has_value());
    // A variant holding a null pointer is valid as a QVariant, so checking isValid() alone
    // wouldn't catch it.
    EXPECT_FALSE(DashboardRecords::memory(QVariant::fromValue(nullptr)).has_value());
    EXPECT_FALSE(DashboardRecords::disk(QVariant()).has_value());
    EXPECT_FALSE(DashboardRecords::number(QVariant()).has_value());
    // Text isn't parsed as a number, even when it consists of digits.
    EXPECT_FALSE(DashboardRecords::number(QStringLiteral("12")).has_value());
    EXPECT_EQ(DashboardRecords::thermalLevel(QVariant()), ThermalLevel::unknown);
}

TEST(DashboardRecordsTest, ReadsMapsGadgetsAndTheRecordsThemselves)
{
    // 4294967296.0 is 2 to the power of 32 held as a double: it must be accepted as a byte count
    // and not be cut to 32 bits, which would leave 0.
    const QVariantMap map{{QStringLiteral("totalBytes"), qulonglong(17179869184ull)},
                          {QStringLiteral("availableBytes"), 4294967296.0}};
    const auto fromMap = DashboardRecords::memory(map);
    ASSERT_TRUE(fromMap);
    EXPECT_EQ(fromMap->totalBytes, 17179869184ull);
    EXPECT_EQ(fromMap->availableBytes, 4294967296ull);

    MemoryGadget gadget;
    gadget.totalBytes = 1000;
    gadget.availableBytes = 80;
    const auto fromGadget = DashboardRecords::memory(QVariant::fromValue(gadget));
    ASSERT_TRUE(fromGadget);
    EXPECT_EQ(fromGadget->availableBytes, 80u);

    DiskStats disk{5, 10};
    EXPECT_EQ(DashboardRecords::disk(QVariant::fromValue(disk)), disk);
    // An empty optional wrapped in a variant reads as no record, not as one full of zeros.
    EXPECT_EQ(DashboardRecords::disk(QVariant::fromValue(std::optional<DiskStats>())), std::nullopt);

    // The map lacks the third field, which stays unset without spoiling the rest of the record.
    const auto battery = DashboardRecords::battery(QVariantMap{{QStringLiteral("percentage"), 57},
                                                               {QStringLiteral("isCharging"), true}});
    ASSERT_TRUE(battery);
    EXPECT_EQ(*battery, (BatteryStats{57, true, std::nullopt}));
}

TEST(DashboardRecordsTest, ValuesComingBackFromScript)
{
    // The engine has to outlive the script values made from it.
    QJSEngine engine;
    const QJSValue object = engine.evaluate(QStringLiteral("({ uploadBytesPerSecond: 10, downloadBytesPerSecond: 20.5 })"));
    const auto network = DashboardRecords::network(QVariant::fromValue(object));
    ASSERT_TRUE(network);
    EXPECT_EQ(*network, (NetworkThroughput{10, 20.5}));
    EXPECT_FALSE(DashboardRecords::network(QVariant::fromValue(engine.evaluate(QStringLiteral("null")))).has_value());
}

TEST(DashboardRecordsTest, ThermalLevelByCaseNameOrPosition)
{
    EXPECT_EQ(DashboardRecords::thermalLevel(QVariant::fromValue(ThermalLevel::serious)), ThermalLevel::serious);
    EXPECT_EQ(DashboardRecords::thermalLevel(QStringLiteral("fair")), ThermalLevel::fair);
    // A number is taken as the position of the case. 7 lies past the last one and reads as
    // unknown, as does a name that matches no case.
    EXPECT_EQ(DashboardRecords::thermalLevel(3), ThermalLevel::critical);
    EXPECT_EQ(DashboardRecords::thermalLevel(7), ThermalLevel::unknown);
    EXPECT_EQ(DashboardRecords::thermalLevel(QStringLiteral("hot")), ThermalLevel::unknown);
}

TEST(DashboardRecordsTest, HistorySamplesFromEveryForm)
{
    // Room for three samples: the fourth pushes out 0.1, leaving 0.2, 0.3, 0.4 with the oldest
    // first.
    MetricHistory history(3);
    for (double v : {0.1, 0.2, 0.3, 0.4})
        history.record(v);
    const QVariantList expected{0.2, 0.3, 0.4};
    EXPECT_EQ(DashboardRecords::samples(QVariant::fromValue(history)), expected);
    EXPECT_EQ(DashboardRecords::samples(QVariant::fromValue(QList<double>{0.2, 0.3, 0.4})), expected);
    EXPECT_EQ(DashboardRecords::samples(QVariantMap{{QStringLiteral("samples"), expected}}), expected);
    EXPECT_TRUE(DashboardRecords::samples(QVariant()).isEmpty());
}

TEST(DashboardRecordsTest, CardMapsCarryTheDrawnColours)
{
    CardPresenters presenters;
    // 1000 total less 74 available is 926 used, or 92.6 percent. The label drops the fraction,
    // where rounding would show 93%.
    const QVariantMap memory = presenters.memoryCard(QVariantMap{{QStringLiteral("totalBytes"), 1000},
                                                                 {QStringLiteral("availableBytes"), 74}});
    EXPECT_EQ(memory.value(QStringLiteral("accent")).value<QColor>(), Tints::color(Tint::red));
    EXPECT_EQ(memory.value(QStringLiteral("ringLabel")).toString(), QStringLiteral("92%"));
    // Without a CPU reading the ring label is null rather than a zero, while the thermal position
    // 1 still gives the header its text.
    const QVariantMap cpu = presenters.cpuCard(QVariant(), 1, QVariant());
    EXPECT_TRUE(cpu.value(QStringLiteral("ringLabel")).isNull());
    EXPECT_EQ(cpu.value(QStringLiteral("headerValue")).toString(), QStringLiteral("Fair"));
}

#include "DashboardRecordsTest.moc"
