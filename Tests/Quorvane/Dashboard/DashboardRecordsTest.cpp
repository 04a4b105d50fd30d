/*
 * Checks the readers in DashboardRecords, which turn a QVariant into an optional record, whether
 * the variant holds a map, a gadget, a published item, the record itself or a script value. Most
 * of the tests start from a record, wrap it in its published item and compare what the reader
 * returns with the original. Several repeat this through a QJSEngine, because a value handed back
 * by script arrives as a QJSValue and takes another route. The rest cover thermal level names,
 * history order and the contents of two cards.
 */
#include "CardPresenters.h"
#include "DashboardBatteryHealthItem.h"
#include "DashboardBatteryItem.h"
#include "DashboardCPUItem.h"
#include "DashboardDiskItem.h"
#include "DashboardMemoryItem.h"
#include "DashboardNetworkItem.h"
#include "DashboardProcessItem.h"
#include "DashboardRamPressureItem.h"
#include "DashboardRecords.h"
#include "DashboardValues.h"
#include "dashboard/MetricHistory.h"
#include "design/Tint.h"
#include "TintColor.h"

#include <QColor>
#include <QJSEngine>

#include <gtest/gtest.h>

using namespace zelvix;

namespace {

/// A record published as a gadget with the record's field names.
struct MemoryGadget
{
    // Gives the struct a static meta object, through which its properties can be found by name. As
    // it is declared in a .cpp, the generated .moc has to be included further down.
    Q_GADGET
    Q_PROPERTY(qulonglong totalBytes MEMBER totalBytes)
    Q_PROPERTY(qulonglong availableBytes MEMBER availableBytes)

public:
    qulonglong totalBytes = 0;
    qulonglong availableBytes = 0;
};

} // namespace

TEST(DashboardRecordsTest, AbsentValuesReadAsNone)
{
    // An invalid variant and a valid one that holds a null pointer are different inputs, and both
    // must give an empty optional.
    EXPECT_FALSE(DashboardRecords::memory(QVariant()).has_value());
    EXPECT_FALSE(DashboardRecords::memory(QVariant::fromValue(nullptr)).has_value());
    EXPECT_FALSE(DashboardRecords::disk(QVariant()).has_value());
    EXPECT_FALSE(DashboardValues::reading(qQNaN()).has_value());
    EXPECT_EQ(DashboardValues::reading(12), 12.0);
    EXPECT_EQ(DashboardValues::thermalLevelNamed(QString()), ThermalLevel::unknown);
}

// The dashboard publishes a record it has no sample of as its value type with `available`
// false, and an absent figure as NaN; the readers take both for no value, also after a pass
// through script, and never for a record of zeros.
TEST(DashboardRecordsTest, APublishedValueWithoutASampleReadsAsNone)
{
    QJSEngine engine;
    for (bool throughScript : {false, true}) {
        SCOPED_TRACE(throughScript ? "through script" : "as published");
        // Returns the variant unchanged, or converts it to a script value and wraps that again, so
        // the reader gets a variant holding a QJSValue instead of the item.
        const auto pass = [&](const QVariant& value) {
            return throughScript ? QVariant::fromValue(engine.toScriptValue(value)) : value;
        };
        EXPECT_FALSE(DashboardRecords::memory(pass(QVariant::fromValue(DashboardMemoryItem()))));
        // Built from a typed empty optional rather than by default, so this way of having no
        // sample is covered too.
        EXPECT_FALSE(DashboardRecords::cpu(pass(QVariant::fromValue(DashboardCPUItem(std::optional<CPUStats>())))));
        EXPECT_FALSE(DashboardRecords::disk(pass(QVariant::fromValue(DashboardDiskItem()))));
        EXPECT_FALSE(DashboardRecords::battery(pass(QVariant::fromValue(DashboardBatteryItem()))));
        EXPECT_FALSE(DashboardRecords::batteryHealth(pass(QVariant::fromValue(DashboardBatteryHealthItem()))));
        EXPECT_FALSE(DashboardRecords::network(pass(QVariant::fromValue(DashboardNetworkItem()))));
        // The pressure item is read through the generic field map, which must also be absent as a
        // whole rather than a map of empty fields.
        EXPECT_FALSE(DashboardRecords::fields(pass(QVariant::fromValue(DashboardRamPressureItem()))));
    }
    // A sample of zeros is still a sample.
    EXPECT_EQ(DashboardRecords::disk(QVariant::fromValue(DashboardDiskItem(DiskStats{}))), DiskStats{});
}

TEST(DashboardRecordsTest, ReadsMapsGadgetsAndTheRecordsThemselves)
{
    // One count is an integer and the other a real, as script would deliver it. They are 2^34 and
    // 2^32, so a reader that cut them to 32 bits would return 0 for both.
    const QVariantMap map{{QStringLiteral("totalBytes"), qulonglong(17179869184ull)},
                          {QStringLiteral("availableBytes"), 4294967296.0}};
    const auto fromMap = DashboardRecords::memory(map);
    // ASSERT ends the test here, since the next lines dereference the optional.
    ASSERT_TRUE(fromMap);
    EXPECT_EQ(fromMap->totalBytes, 17179869184ull);
    EXPECT_EQ(fromMap->availableBytes, 4294967296ull);

    // The gadget shares no type with MemoryStats; only its property names match, and it offers
    // just two of the fields.
    MemoryGadget gadget;
    gadget.totalBytes = 1000;
    gadget.availableBytes = 80;
    const auto fromGadget = DashboardRecords::memory(QVariant::fromValue(gadget));
    ASSERT_TRUE(fromGadget);
    EXPECT_EQ(fromGadget->availableBytes, 80u);

    DiskStats disk{5, 10};
    EXPECT_EQ(DashboardRecords::disk(QVariant::fromValue(disk)), disk);
    // The variant itself is valid here, but the optional inside it is empty, and that must not
    // turn into a record of defaults.
    EXPECT_EQ(DashboardRecords::disk(QVariant::fromValue(std::optional<DiskStats>())), std::nullopt);

    const auto battery = DashboardRecords::battery(QVariantMap{{QStringLiteral("percentage"), 57},
                                                               {QStringLiteral("isCharging"), true}});
    ASSERT_TRUE(battery);
    // The map names only two fields, so the third must come back as nullopt. The outer parentheses
    // keep the macro from splitting the braces at their commas.
    EXPECT_EQ(*battery, (BatteryStats{57, true, std::nullopt}));
}

TEST(DashboardRecordsTest, ValuesComingBackFromScript)
{
    QJSEngine engine;
    // The parentheses make script read the braces as an object literal instead of a block.
    const QJSValue object = engine.evaluate(QStringLiteral("({ uploadBytesPerSecond: 10, downloadBytesPerSecond: 20.5 })"));
    const auto network = DashboardRecords::network(QVariant::fromValue(object));
    ASSERT_TRUE(network);
    EXPECT_EQ(*network, (NetworkThroughput{10, 20.5}));
    // Script null arrives as a QJSValue inside a valid variant, so checking the variant alone
    // would not catch it.
    EXPECT_FALSE(DashboardRecords::network(QVariant::fromValue(engine.evaluate(QStringLiteral("null")))).has_value());
}

// The state publishes the level as its case name; the cards read it back by that name.
TEST(DashboardRecordsTest, ThermalLevelByCaseName)
{
    // The round trip alone would pass with any set of distinct names, so the literals below pin
    // the actual spelling.
    for (ThermalLevel level : {ThermalLevel::nominal, ThermalLevel::fair, ThermalLevel::serious,
                               ThermalLevel::critical, ThermalLevel::unknown})
        EXPECT_EQ(DashboardValues::thermalLevelNamed(DashboardValues::thermalLevel(level)), level);
    EXPECT_EQ(DashboardValues::thermalLevelNamed(QStringLiteral("serious")), ThermalLevel::serious);
    EXPECT_EQ(DashboardValues::thermalLevelNamed(QStringLiteral("fair")), ThermalLevel::fair);
    EXPECT_EQ(DashboardValues::thermalLevelNamed(QStringLiteral("critical")), ThermalLevel::critical);
    // Matching is case-sensitive: the capitalised form is a display title, not a case name, and
    // falls back to unknown like any other unmatched text.
    EXPECT_EQ(DashboardValues::thermalLevelNamed(QStringLiteral("Fair")), ThermalLevel::unknown);
    EXPECT_EQ(DashboardValues::thermalLevelNamed(QStringLiteral("hot")), ThermalLevel::unknown);
}

TEST(DashboardRecordsTest, HistorySamplesOldestFirst)
{
    // With room for three samples, the fourth pushes out the oldest, 0.1, and the list starts at
    // 0.2.
    MetricHistory history(3);
    for (double v : {0.1, 0.2, 0.3, 0.4})
        history.record(v);
    EXPECT_EQ(DashboardValues::history(history), (QList<double>{0.2, 0.3, 0.4}));
    EXPECT_TRUE(DashboardValues::history(MetricHistory(3)).isEmpty());
}

TEST(DashboardRecordsTest, CardMapsCarryTheDrawnColours)
{
    CardPresenters presenters;
    MemoryStats stats;
    stats.totalBytes = 1000;
    // 74 of 1000 available leaves 926 in use, or 92.6%, which the ring label rounds to 93% and the
    // card draws in red.
    stats.availableBytes = 74;
    const UsageCardContent memory = presenters.memoryCard(DashboardMemoryItem(stats));
    EXPECT_EQ(memory.accentColor(), Tints::color(Tint::red));
    EXPECT_EQ(memory.ringLabel, QStringLiteral("93%"));
    // An item without a sample leaves the ring label empty, yet the header still shows the thermal
    // level, turned from its case name into a title.
    const CPUCardContent cpu = presenters.cpuCard(DashboardCPUItem(), QStringLiteral("fair"), qQNaN());
    EXPECT_TRUE(cpu.ringLabelValue().isEmpty());
    EXPECT_EQ(cpu.headerValue, QStringLiteral("Fair"));
}

#include "DashboardRecordsTest.moc"

TEST(DashboardRecordsTest, ThePublishedProcessorAndMemoryRecordsReadBackWhole)
{
    // What the dashboard publishes must reach the detail pages whole, also after a pass through
    // script, where 64-bit counts become reals.
    CPUStats cpu;
    // The fractions agree with each other: 0.3 user and 0.12 system make the load of 0.42, leaving
    // 0.58 idle.
    cpu.load = 0.42;
    cpu.userFraction = 0.3;
    cpu.systemFraction = 0.12;
    cpu.idleFraction = 0.58;
    cpu.coreCount = 8;
    cpu.performanceCores = 4;
    cpu.efficiencyCores = 4;
    cpu.brandString = QStringLiteral("Test Chip");
    cpu.loadAverages = {1.5, 1.25, 0.75};
    cpu.totalProcesses = 312;
    cpu.totalThreads = 1450;
    // Three loads against a core count of 8: the list must come back with its own length.
    cpu.coreLoads = {0.1, 0.9, 0.5};

    MemoryStats memory;
    // Script numbers are doubles, exact for whole numbers up to 2^53. 16 << 30 is 2^34, so the
    // byte counts survive the pass and can be compared for equality.
    memory.totalBytes = 16ULL << 30;
    memory.availableBytes = 6ULL << 30;
    memory.freeBytes = 2ULL << 30;
    memory.inactiveBytes = 3ULL << 30;
    memory.activeBytes = 5ULL << 30;
    memory.wiredBytes = 1ULL << 30;
    memory.compressedBytes = 512ULL << 20;
    memory.appMemoryBytes = 7ULL << 30;
    memory.swapUsedBytes = 256ULL << 20;
    memory.swapTotalBytes = 2ULL << 30;
    memory.pageIns = 1000;
    memory.pageOuts = 20;
    memory.pressureLevel = MemoryPressureLevel::warning;
    memory.fileCacheBytes = 4ULL << 30;
    memory.appHeapBytes = 40ULL << 20;
    memory.purgeableBytes = 8ULL << 20;
    // 1536 MiB held in 512 MiB gives the ratio 3.0 and the 1024 MiB saved.
    memory.compressionStats = HardwareCompressionStats{512ULL << 20, 1536ULL << 20, 3.0, 1024ULL << 20};

    QJSEngine engine;
    for (bool throughScript : {false, true}) {
        SCOPED_TRACE(throughScript ? "through script" : "as published");
        // Both variants are built anew in each round, so the script round starts from the
        // published item.
        QVariant cpuValue = QVariant::fromValue(DashboardCPUItem(cpu));
        QVariant memoryValue = QVariant::fromValue(DashboardMemoryItem(memory));
        if (throughScript) {
            cpuValue = QVariant::fromValue(engine.toScriptValue(cpuValue));
            memoryValue = QVariant::fromValue(engine.toScriptValue(memoryValue));
        }
        EXPECT_EQ(DashboardRecords::cpu(cpuValue), cpu);
        EXPECT_EQ(DashboardRecords::memory(memoryValue), memory);
    }
}

// Each record reaches QML as a value type whose properties QML and the presenters read; absent
// fields are null there, and the record comes back whole, also after a pass through script.
TEST(DashboardRecordsTest, TheOtherPublishedRecordsAreValueTypesThatReadBackWhole)
{
    const DiskStats disk{120'000'000'000, 500'000'000'000};
    const BatteryStats battery{57, true, std::nullopt};
    BatteryHealth health;
    health.health = QStringLiteral("Good");
    health.cycleCount = 312;
    health.designCycleCount = 1000;
    health.voltageMV = 12400;
    const NetworkThroughput network{2048, 153600};
    // The second fan reads 0, which must be kept as a reading and not dropped as absent.
    const std::vector<FanReading> fans{{QStringLiteral("Fan 1"), 3250}, {QStringLiteral("Fan 2"), 0}};

    QJSEngine engine;
    for (bool throughScript : {false, true}) {
        SCOPED_TRACE(throughScript ? "through script" : "as published");
        const auto pass = [&](const QVariant& value) {
            return throughScript ? QVariant::fromValue(engine.toScriptValue(value)) : value;
        };
        EXPECT_EQ(DashboardRecords::disk(pass(QVariant::fromValue(DashboardDiskItem(disk)))), disk);
        EXPECT_EQ(DashboardRecords::battery(pass(QVariant::fromValue(DashboardBatteryItem(battery)))), battery);
        EXPECT_EQ(DashboardRecords::batteryHealth(pass(QVariant::fromValue(DashboardBatteryHealthItem(health)))), health);
        EXPECT_EQ(DashboardRecords::network(pass(QVariant::fromValue(DashboardNetworkItem(network)))), network);
        std::vector<FanReading> readBack;
        // Fans are published as a list of items, so each is converted back by itself; the final
        // comparison then covers their number and order as well.
        for (const DashboardFanItem& fan : DashboardValues::fans(fans)) {
            readBack.push_back(throughScript ? engine.fromScriptValue<DashboardFanItem>(engine.toScriptValue(fan)).record()
                                             : fan.record());
        }
        EXPECT_EQ(readBack, fans);
    }
    const QVariant published = QVariant::fromValue(DashboardBatteryItem(battery));
    // The variant must hold the value type itself, not a map or a pointer, for its properties to
    // be readable by name.
    EXPECT_EQ(published.metaType(), QMetaType::fromType<DashboardBatteryItem>());
    const auto fields = DashboardRecords::fields(published);
    ASSERT_TRUE(fields);
    EXPECT_EQ(fields->value(QStringLiteral("percentage")).toInt(), 57);
    // The figure the sample lacks reads as absent.
    EXPECT_FALSE(fields->value(QStringLiteral("minutesRemaining")).value<OptionalNumber>().available);
    EXPECT_FALSE(DashboardDiskItem(std::optional<DiskStats>()).available());
    EXPECT_FALSE(DashboardRecords::disk(QVariant::fromValue(DashboardDiskItem(std::optional<DiskStats>()))));
}

// A process row reads back whole from the item the dashboard publishes and from the map of its
// fields; what a map leaves out keeps the row's default, an absent optional stays absent.
TEST(DashboardRecordsTest, AProcessRowReadsBackFromItsItemAndItsFields)
{
    ProcessInfoEntry row;
    row.id = 41;
    row.name = QStringLiteral("viewer");
    row.memoryBytes = 123'456'789;
    row.residentBytes = 99'000;
    row.cpuTime = QStringLiteral("1:02.50");
    row.isPaused = true;
    row.executablePath = QStringLiteral("/usr/bin/viewer");
    row.startTime = 987'654'321;
    row.ownerUid = 1000;
    EXPECT_EQ(DashboardRecords::process(QVariant::fromValue(DashboardProcessItem(row))), row);
    EXPECT_EQ(DashboardRecords::process(DashboardRecords::processFields(row)), row);

    // One field is given, one is present but holds an invalid variant, and the others are missing.
    // The invalid one must read as absent, not as user id 0.
    const ProcessInfoEntry partial = DashboardRecords::processFromMap(
        {{QStringLiteral("id"), 7}, {QStringLiteral("ownerUid"), QVariant()}});
    EXPECT_EQ(partial.id, 7);
    EXPECT_EQ(partial.cpuTime, ProcessInfoEntry().cpuTime);
    EXPECT_EQ(partial.threadCount, 1);
    EXPECT_FALSE(partial.ownerUid.has_value());
    EXPECT_FALSE(partial.executablePath.has_value());
}
