/*
 * Checks the texts, colours and warning levels that the presenters give for processor, memory,
 * process list and memory pressure figures, mostly right at the limits where they change. Small
 * builders fill in only the figures a case needs, and the tests pass the results straight to the
 * presenter functions. The interface language is state shared through Settings: the fixture sets
 * English before each of its tests, some tests switch it as they go, and the plain test at the end
 * puts back the language it found.
 */
#include "CPUDetailPresenter.h"
#include "MemoryDetailPresenter.h"
#include "details/ProcessListRules.h"
#include "ProcessPagePresenters.h"
#include "RamPressurePresenter.h"
#include "preferences/Settings.h"
#include "design/Tint.h"
#include "TintColor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace zelvix;

namespace {

namespace Cpu = CPUDetailPresenter;
namespace Mem = MemoryDetailPresenter;
namespace Ram = RamPressurePresenter;

// The expected colours are written out as numbers, so a changed entry in the tint table makes a
// test fail instead of changing both sides of the comparison.
const QColor critical = QColor::fromRgbF(0.94f, 0.28f, 0.35f);
const QColor amber = QColor::fromRgbF(1.0f, 0.69f, 0.125f);

class ProcessorMemoryPresenterTest : public ::testing::Test
{
protected:
    // The language outlives a single test, so each one sets it afresh; a test that ended in Polish
    // would otherwise break the English texts expected by the next.
    void SetUp() override { Settings::shared().setLanguage(AppLanguage::english); }
};

// Only the one-minute average varies; the other two are fixed, which is why the load cards below
// end in "1.50 / 1.25". The counts of performance and efficiency cores keep their defaults, so
// such a processor shows no split.
CPUStats cpu(int coreCount, double one)
{
    CPUStats c;
    c.coreCount = coreCount;
    c.loadAverages = {one, 1.5, 1.25};
    c.brandString = QStringLiteral("Test Chip");
    return c;
}

TEST_F(ProcessorMemoryPresenterTest, ProcessorRingAndCoreColours)
{
    // The cases sit on either side of a limit, and the limit itself belongs to the calmer band:
    // the ring is still accent at 0.70 and warns at 0.71, while a core still warns at 0.85 and is
    // critical at 0.86.
    EXPECT_EQ(Cpu::loadColor(0.70), Tints::color(Tint::accent));
    EXPECT_EQ(Cpu::loadColor(0.71), Tints::color(Tint::detailWarning));
    EXPECT_EQ(Cpu::loadColor(0.91), Tints::color(Tint::detailCritical));
    EXPECT_EQ(Cpu::coreColor(0.85), Tints::color(Tint::detailWarning));
    EXPECT_EQ(Cpu::coreColor(0.86), Tints::color(Tint::detailCritical));
    EXPECT_EQ(Cpu::coreColor(0.65), Tints::color(Tint::accent));
    // rgb() compares eight bits per channel and ignores alpha, so small differences in how a
    // colour was built do not matter.
    EXPECT_EQ(Tints::color(Tint::detailCritical).rgb(), critical.rgb());
    EXPECT_EQ(Tints::color(Tint::detailWarning).rgb(), amber.rgb());
}

TEST_F(ProcessorMemoryPresenterTest, CoreNamesPutEfficiencyCoresFirst)
{
    CPUStats hybrid = cpu(12, 1);
    hybrid.performanceCores = 8;
    hybrid.efficiencyCores = 4;
    // All loads are equal, so the names can come only from position: indexes 0 to 3 are the four
    // efficiency cores and 4 to 11 the eight performance cores, each kind numbered from 1.
    hybrid.coreLoads = QList<double>(12, 0.25);
    QStringList names;
    for (const CoreCell& cell : Cpu::coreCells(hybrid))
        names << cell.name;
    EXPECT_EQ(names.join(' '), QStringLiteral("E1 E2 E3 E4 P1 P2 P3 P4 P5 P6 P7 P8"));
    EXPECT_TRUE(Cpu::coreCells(hybrid)[4].isPerformance);
    EXPECT_EQ(Cpu::coreCells(hybrid)[0].percentText, QStringLiteral("25%"));
    // When either count is zero there is no split to show, so cores get a plain C and a number
    // from 1: index 2 becomes C3.
    EXPECT_EQ(Cpu::coreName(2, 8, 0), QStringLiteral("C3"));
    EXPECT_EQ(Cpu::coreName(0, 0, 4), QStringLiteral("C1"));
    EXPECT_EQ(Cpu::coresLabel(12), QStringLiteral("12 cores"));
    EXPECT_EQ(Cpu::topologyCard(hybrid).value, QStringLiteral("8P + 4E cores"));
    EXPECT_EQ(Cpu::topologyCard(cpu(6, 1)).value, QStringLiteral("6 cores"));
    EXPECT_EQ(Cpu::topologyCard(cpu(6, 1)).caption, QStringLiteral("Test Chip"));
}

TEST_F(ProcessorMemoryPresenterTest, ProcessorCards)
{
    // Levels follow the unrounded figure: 74.9 is shown as 75°C yet stays Good. Uptime warns from
    // eleven full days, 11 × 86,400 = 950,400 s, and a value too large for 64 bits is treated like
    // NaN or infinity, because converting it to an integer would be undefined. For 8 cores, a load
    // of 6 (three quarters) is still Good, anything from there up to 8 is a Warning, and more than
    // 8 is Critical.
    const struct
    {
        const char* name;
        InsightCardContent card;
        const char* value;
        InsightCardLevel level;
    } cases[] = {
        {"74.9 °C", Cpu::temperatureCard(74.9), "75°C", InsightCardLevel::Good},
        {"75 °C", Cpu::temperatureCard(75.0), "75°C", InsightCardLevel::Warning},
        {"90 °C", Cpu::temperatureCard(90.0), "90°C", InsightCardLevel::Critical},
        {"no temperature", Cpu::temperatureCard(std::nullopt), "Unavailable", InsightCardLevel::Good},
        {"uptime 86,399 s", Cpu::uptimeCard(86399), "23h 59min", InsightCardLevel::Good},
        {"uptime 86,400 s", Cpu::uptimeCard(86400), "1d 0h", InsightCardLevel::Good},
        {"uptime 950,399 s", Cpu::uptimeCard(950399), "10d 23h", InsightCardLevel::Good},
        {"uptime 950,400 s", Cpu::uptimeCard(950400), "11d 0h", InsightCardLevel::Warning},
        {"uptime NaN", Cpu::uptimeCard(std::nan("")), "Unavailable", InsightCardLevel::Good},
        {"uptime beyond 64 bits", Cpu::uptimeCard(1e300), "Unavailable", InsightCardLevel::Good},
        {"uptime infinite", Cpu::uptimeCard(std::numeric_limits<double>::infinity()), "Unavailable",
         InsightCardLevel::Good},
        {"load 6 of 8 cores", Cpu::loadAverageCard(cpu(8, 6.0)), "6.00 / 1.50 / 1.25", InsightCardLevel::Good},
        {"load 6.01 of 8 cores", Cpu::loadAverageCard(cpu(8, 6.01)), "6.01 / 1.50 / 1.25", InsightCardLevel::Warning},
        {"load equal to cores", Cpu::loadAverageCard(cpu(8, 8.0)), "8.00 / 1.50 / 1.25", InsightCardLevel::Warning},
        {"load above cores", Cpu::loadAverageCard(cpu(8, 8.5)), "8.50 / 1.50 / 1.25", InsightCardLevel::Critical},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected texts hold a degree sign, which takes two bytes in UTF-8, so reading them
        // as Latin-1 would give a different string.
        EXPECT_EQ(c.card.value, QString::fromUtf8(c.value));
        EXPECT_EQ(c.card.level, c.level);
    }
    EXPECT_EQ(Cpu::uptimeCard(950400).caption, QStringLiteral("Been a while — a restart may help"));
    // At a load equal to the core count the level is already Warning but the caption still
    // explains the three figures; it changes to the overload text only above that count.
    EXPECT_EQ(Cpu::loadAverageCard(cpu(8, 8.0)).caption, QStringLiteral("1m / 5m / 15m (vs 8 cores)"));
    EXPECT_EQ(Cpu::loadAverageCard(cpu(8, 8.5)).caption, QStringLiteral("Overloaded (8 cores)"));
    EXPECT_EQ(Cpu::temperatureCard(90.0).caption,
              QStringLiteral("This computer's temperature is well above recommended. Act to avoid hardware damage."));
}

TEST_F(ProcessorMemoryPresenterTest, ProcessorFiguresChartAndName)
{
    // The number format comes from the locale passed in, not from the interface language, which
    // stays English for both lines.
    EXPECT_EQ(Cpu::percentFigure(0.125, QLocale(QLocale::English, QLocale::UnitedStates)), QStringLiteral("12.5 %"));
    EXPECT_EQ(Cpu::percentFigure(0.125, QLocale(QLocale::Polish, QLocale::Poland)), QStringLiteral("12,5 %"));
    const QList<double> total{0.1, 0.2};
    // The second list is used only when the first is empty. A first list with a single sample
    // still wins over a longer second one.
    EXPECT_EQ(Cpu::chartSamples({}, total), total);
    EXPECT_EQ(Cpu::chartSamples({0.3}, total), QList<double>{0.3});
    // A missing name and one made only of white space both fall back to the same generic word.
    EXPECT_EQ(Cpu::chipName(std::nullopt), QStringLiteral("CPU"));
    EXPECT_EQ(Cpu::chipName(QStringLiteral(" \n\t")), QStringLiteral("CPU"));
    EXPECT_EQ(Cpu::chipName(QStringLiteral("  Intel(R) Core(TM) i7\n")), QStringLiteral("Intel(R) Core(TM) i7"));
}

// The used share follows from these two figures alone: a total of 1000 with 200 available gives
// 0.8. The other fields keep their defaults until a test sets them.
MemoryStats memory(std::uint64_t total, std::uint64_t available)
{
    MemoryStats s;
    s.totalBytes = total;
    s.availableBytes = available;
    return s;
}

TEST_F(ProcessorMemoryPresenterTest, MemoryUsageThresholds)
{
    // A total of 0 counts as fully used, which avoids a division by zero and shows as 100% and
    // Critical. Shares of exactly 0.8 and 0.6 stay in the calmer band, while 190 available of 1000
    // gives 0.81 and turns critical.
    const struct
    {
        const char* name;
        MemoryStats stats;
        QColor color;
        InsightCardLevel level;
        const char* percent;
    } cases[] = {
        {"total 0", memory(0, 0), critical, InsightCardLevel::Critical, "100%"},
        {"f exactly 0.8", memory(1000, 200), amber, InsightCardLevel::Warning, "80%"},
        {"f exactly 0.6", memory(1000, 400), Tints::color(Tint::accent), InsightCardLevel::Good, "60%"},
        {"f 0.81", memory(1000, 190), critical, InsightCardLevel::Critical, "81%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double f = Mem::usedFraction(c.stats);
        EXPECT_EQ(Mem::usageColor(f).rgb(), c.color.rgb());
        EXPECT_EQ(Mem::usageCard(c.stats).level, c.level);
        EXPECT_EQ(Mem::usageCard(c.stats).value, QString::fromLatin1(c.percent));
    }
    EXPECT_EQ(Mem::usageCard(memory(0, 0)).caption,
              QStringLiteral("Close unused apps to reduce this computer's memory usage."));
}

TEST_F(ProcessorMemoryPresenterTest, MemoryBreakdownRowsAndPurgeChips)
{
    MemoryStats s = memory(8ULL << 30, 4ULL << 30);
    s.fileCacheBytes = 0;
    s.inactiveBytes = 0;
    // Without cached bytes there is no cache row, so the inactive row sits at index 3, and without
    // inactive bytes it offers no purge.
    QList<MemoryStructureRow> rows = Mem::structureRows(s);
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[3].title, QStringLiteral("Inactive / Buffers"));
    EXPECT_FALSE(rows[3].showsPurge);
    s.fileCacheBytes = 1;
    s.inactiveBytes = 1;
    rows = Mem::structureRows(s);
    // One cached byte is enough to add the cache row at index 1, which moves the rows after it
    // down by one.
    ASSERT_EQ(rows.size(), 6);
    EXPECT_TRUE(rows[1].showsPurge);
    EXPECT_TRUE(rows[4].showsPurge);
    EXPECT_FALSE(rows[0].showsPurge);
    // Cache that is all dirty or mapped: the row stays, but a purge would free none of it.
    s.reclaimableBytes = 0;
    EXPECT_FALSE(Mem::structureRows(s)[1].showsPurge);
    // The chip depends on the reclaimable bytes once they are known. While that figure was still
    // unset, as in the checks above, the cache size alone decided.
    s.reclaimableBytes = 1;
    EXPECT_TRUE(Mem::structureRows(s)[1].showsPurge);
}

ProcessInfoEntry holding(const char* name, std::uint64_t bytes)
{
    ProcessInfoEntry e;
    e.name = QString::fromLatin1(name);
    e.memoryBytes = bytes;
    return e;
}

TEST_F(ProcessorMemoryPresenterTest, ConsumerSegments)
{
    const MemoryStats s = memory(1000, 400); // 600 used
    QList<ChartSegment> segments =
        Mem::consumerSegments(s, {holding("zero", 0), holding("b", 100), holding("c", 50), holding("d", 50),
                                  holding("fifth", 300)});
    // Only the first four entries are considered and the one with zero bytes is then dropped, so
    // "fifth" does not move up to take its place. Its 300 bytes end up in "Other": 600 - 100 - 50
    // - 50 = 400.
    ASSERT_EQ(segments.size(), 4);
    EXPECT_EQ(segments[0].label, QStringLiteral("b"));
    EXPECT_EQ(segments[0].color.rgb(), QColor::fromRgbF(0.42f, 0.78f, 0.98f).rgb());
    EXPECT_EQ(segments[3].label, QStringLiteral("Other"));
    EXPECT_DOUBLE_EQ(segments[3].value, 400);
    // One process holding all used memory: one segment, no "Other".
    EXPECT_EQ(Mem::consumerSegments(s, {holding("all", 600)}).size(), 1);
    // More than the used memory: "Other" is left out.
    EXPECT_EQ(Mem::consumerSegments(s, {holding("a", 500), holding("b", 200)}).size(), 2);
    // Subtracting the largest 64-bit value from 600 would wrap around in unsigned arithmetic, so
    // this checks that no "Other" segment appears from such a result.
    EXPECT_TRUE(Mem::consumerSegments(s, {holding("huge", std::numeric_limits<std::uint64_t>::max())}).size() == 1);
}

TEST_F(ProcessorMemoryPresenterTest, MemoryCards)
{
    MemoryStats s = memory(16ULL << 30, 8ULL << 30);
    // The limit is decimal, 4,000,000,000 bytes and not 4 GiB, and belongs to Good; a single byte
    // more brings the warning.
    s.compressedBytes = 4000000000ULL;
    EXPECT_EQ(Mem::compressionCard(s).level, InsightCardLevel::Good);
    EXPECT_EQ(Mem::compressionCard(s).caption, QStringLiteral("In-RAM hardware compression"));
    s.compressedBytes = 4000000001ULL;
    EXPECT_EQ(Mem::compressionCard(s).level, InsightCardLevel::Warning);
    s.compressedBytes = 1ULL << 30;
    // A ratio as close to 1 as 1.05 is left out of the text, while 2.5 below is shown. The last
    // field holds the bytes saved: 1 << 29 is the 512 MB in the caption.
    s.compressionStats = HardwareCompressionStats{1ULL << 30, 0, 1.05, 0};
    EXPECT_EQ(Mem::compressionCard(s).value, QStringLiteral("1 GB"));
    s.compressionStats = HardwareCompressionStats{1ULL << 30, 0, 2.5, 1ULL << 29};
    EXPECT_EQ(Mem::compressionCard(s).value, QStringLiteral("1 GB (2.5×)"));
    EXPECT_EQ(Mem::compressionCard(s).caption, QStringLiteral("Reclaimed 512 MB RAM via compression"));

    // Swap use has not been set at this point, and that reads as unavailable rather than as zero.
    EXPECT_EQ(Mem::swapCard(s).value, QStringLiteral("Unavailable"));
    s.swapUsedBytes = 1000000000ULL;
    EXPECT_EQ(Mem::swapCard(s).level, InsightCardLevel::Good);
    // The swap limit is decimal but the text uses binary units: 1,000,000,000 / 1,048,576 is about
    // 953.7.
    EXPECT_EQ(Mem::swapCard(s).value, QStringLiteral("953.7 MB"));
    EXPECT_EQ(Mem::swapCard(s).caption, QStringLiteral("Disk space used to help this computer's memory performance."));
    s.swapUsedBytes = 1000000001ULL;
    s.swapTotalBytes = 2ULL << 30;
    s.pageOuts = 12;
    EXPECT_EQ(Mem::swapCard(s).level, InsightCardLevel::Warning);
    EXPECT_EQ(Mem::swapCard(s).value, QStringLiteral("953.7 MB / 2 GB"));
    // Once page counts exist they replace the general caption, and the direction that was not set
    // is shown as 0.
    EXPECT_EQ(Mem::swapCard(s).caption, QStringLiteral("In: 0 • Out: 12"));

    s.pressureLevel = MemoryPressureLevel::unknown;
    EXPECT_EQ(Mem::pressureCard(s).value, QStringLiteral("Unknown"));
    // An unknown pressure level is not treated as an alarm.
    EXPECT_EQ(Mem::pressureCard(s).level, InsightCardLevel::Good);
    s.pressureLevel = MemoryPressureLevel::critical;
    EXPECT_EQ(Mem::pressureCard(s).level, InsightCardLevel::Critical);

    const QLocale en(QLocale::English, QLocale::UnitedStates);
    // The third field is the load in percent, from 0 to 100, unlike the fractions the processor
    // functions take. Exactly 70 is still accent and 70.5 already orange.
    EXPECT_EQ(Mem::gpuFigures(GPUStats{0, 0, 70, 0, 0}, en).loadColor, Tints::color(Tint::accent));
    EXPECT_EQ(Mem::gpuFigures(GPUStats{0, 0, 70.5, 0, 0}, en).loadColor, Tints::color(Tint::orange));
    EXPECT_EQ(Mem::gpuFigures(GPUStats{0, 0, 20, 0, 0}, en).loadColor, Tints::color(Tint::green));
    EXPECT_EQ(Mem::gpuFigures(GPUStats{0, 0, 20, 0, 0}, en).loadText, QStringLiteral("20%"));
}

TEST_F(ProcessorMemoryPresenterTest, ProcessLevelsInBothTables)
{
    // Here the limit belongs to the higher level: 1 GiB itself warns and one byte less does not.
    // The processor limits of 20 and 90 percent work the same way.
    EXPECT_EQ(ProcessListRules::memoryLevel((1ULL << 30) - 1), InsightCardLevel::Good);
    EXPECT_EQ(ProcessListRules::memoryLevel(1ULL << 30), InsightCardLevel::Warning);
    EXPECT_EQ(ProcessListRules::memoryLevel(3ULL << 30), InsightCardLevel::Critical);
    EXPECT_EQ(ProcessListRules::cpuLevel(19.9), InsightCardLevel::Good);
    EXPECT_EQ(ProcessListRules::cpuLevel(20), InsightCardLevel::Warning);
    EXPECT_EQ(ProcessListRules::cpuLevel(90), InsightCardLevel::Critical);
    EXPECT_EQ(ProcessListRules::cpuValue(12.345, QLocale(QLocale::Polish, QLocale::Poland)), QStringLiteral("12,3"));
}

// Builds one usage for each of four categories, with zero processes and bytes. The order matters,
// because the tests look up rows by index.
RamPressureDiagnostics diagnostics(int score)
{
    RamPressureDiagnostics d;
    d.pressureScore = score;
    for (ProcessMemoryCategory category : {ProcessMemoryCategory::userApps, ProcessMemoryCategory::developerAndAI,
                                           ProcessMemoryCategory::backgroundDaemons, ProcessMemoryCategory::systemCore}) {
        CategorizedMemoryUsage usage;
        usage.category = category;
        d.categorizedUsages.push_back(usage);
    }
    // Two different texts, so a test can tell that the advice shown is the first one.
    d.recommendations = {QStringLiteral("Pierwsza rada"), QStringLiteral("Druga rada")};
    return d;
}

TEST_F(ProcessorMemoryPresenterTest, RamPressureScoreBadgeAndDividers)
{
    // The names, counts and sizes checked below depend on the language, so this replaces the
    // English that the fixture has set.
    Settings::shared().setLanguage(AppLanguage::polish);
    EXPECT_EQ(Ram::scoreColor(45), Tints::color(Tint::green));
    EXPECT_EQ(Ram::scoreColor(46), Tints::color(Tint::orange));
    EXPECT_EQ(Ram::scoreColor(75), Tints::color(Tint::orange));
    EXPECT_EQ(Ram::scoreColor(76), Tints::color(Tint::red));
    EXPECT_EQ(Ram::scoreText(64), QStringLiteral("64/100"));
    const QList<RamPressureRow> rows = Ram::rows(diagnostics(50));
    ASSERT_EQ(rows.size(), 4);
    // The developer and AI group carries the protected badge, and the user's applications do not.
    EXPECT_FALSE(rows[0].showsProtectedBadge);
    EXPECT_TRUE(rows[1].showsProtectedBadge);
    EXPECT_EQ(rows[1].name, QStringLiteral("Narzędzia Dev & Agenty AI"));
    EXPECT_EQ(rows[0].countText, QStringLiteral("0 procesów"));
    EXPECT_EQ(rows[0].bytesText, QStringLiteral("Zero KB"));
    EXPECT_TRUE(rows[0].hasDivider && rows[1].hasDivider && rows[2].hasDivider);
    // Dividers separate rows, so the last one has none.
    EXPECT_FALSE(rows[3].hasDivider);
    EXPECT_EQ(Ram::advice(diagnostics(50)), QStringLiteral("Pierwsza rada"));
    RamPressureDiagnostics none = diagnostics(50);
    none.recommendations.clear();
    // With no recommendations there is no advice at all, which the caller can tell apart from an
    // empty text.
    EXPECT_FALSE(Ram::advice(none).has_value());

    // As the dashboard state publishes the diagnosis and the section hands it to the presenter.
    RamPressureDiagnostics diagnosis;
    diagnosis.pressureScore = 80;
    diagnosis.recommendations = {QStringLiteral("Rada")};
    CategorizedMemoryUsage developer;
    developer.category = ProcessMemoryCategory::developerAndAI;
    developer.totalBytes = 2048;
    developer.processCount = 3;
    diagnosis.categorizedUsages.push_back(developer);
    const DashboardRamPressureItem published(diagnosis);
    // Reads the record back out of the dashboard item, so the category's count and bytes have to
    // survive being wrapped.
    const auto parsed = published.optionalRecord();
    ASSERT_TRUE(parsed.has_value());
    ASSERT_EQ(parsed->categorizedUsages.size(), 1u);
    EXPECT_EQ(parsed->categorizedUsages[0].processCount, 3);
    EXPECT_EQ(parsed->categorizedUsages[0].totalBytes, 2048u);
    EXPECT_FALSE(DashboardRamPressureItem().optionalRecord().has_value());
    ProcessPagePresenters presenters;
    EXPECT_EQ(presenters.ramPressure(published).advice, QStringLiteral("Rada"));
    // An item made without a diagnosis holds no record, and the presenter answers it with an empty
    // list of rows.
    EXPECT_TRUE(presenters.ramPressure(DashboardRamPressureItem()).rows.isEmpty());
}

TEST_F(ProcessorMemoryPresenterTest, RamPressureCountsTakeTheNounTheirNumberNeeds)
{
    struct Case
    {
        AppLanguage language;
        int processes;
        const char* text;
    };
    // Polish has three forms: one for 1, one for numbers ending in 2 to 4, and one for the rest.
    // The numbers 12 to 14 belong to the rest despite their ending, which is why 12 and 22 are
    // both tested.
    const Case cases[] = {
        {AppLanguage::polish, 0, "0 procesów"},  {AppLanguage::polish, 1, "1 proces"},
        {AppLanguage::polish, 3, "3 procesy"},   {AppLanguage::polish, 12, "12 procesów"},
        {AppLanguage::polish, 22, "22 procesy"}, {AppLanguage::english, 1, "1 process"},
        {AppLanguage::english, 22, "22 processes"},
    };
    for (const Case& c : cases) {
        Settings::shared().setLanguage(c.language);
        RamPressureDiagnostics d = diagnostics(50);
        d.categorizedUsages[0].processCount = c.processes;
        EXPECT_EQ(Ram::rows(d)[0].countText, QString::fromUtf8(c.text));
    }
}

TEST_F(ProcessorMemoryPresenterTest, RamPressureRowsNameTheirGroupsInTheInterfaceLanguage)
{
    struct Case
    {
        AppLanguage language;
        QStringList names;
    };
    const Case cases[] = {
        {AppLanguage::english,
         {"User Applications", "Dev Tools & AI Agents", "Background Services & Daemons", "Linux System Core"}},
        {AppLanguage::polish,
         {QString::fromUtf8("Aplikacje Użytkownika"), QString::fromUtf8("Narzędzia Dev & Agenty AI"),
          QString::fromUtf8("Usługi i Daemony w Tle"), QString::fromUtf8("Rdzeń Systemu Linux")}},
    };
    for (const Case& c : cases) {
        Settings::shared().setLanguage(c.language);
        QStringList names;
        for (const RamPressureRow& row : Ram::rows(diagnostics(50)))
            names.append(row.name);
        // The loop sets no trace, so the language is added to the message to show which case
        // failed.
        EXPECT_EQ(names, c.names) << AppLanguages::rawValue(c.language).toStdString();
    }
    // The record the dashboard passes on keeps naming each group by its raw value.
    EXPECT_EQ(ProcessMemoryCategories::fromRawValue(QString::fromUtf8("Rdzeń Systemu macOS")),
              ProcessMemoryCategory::systemCore);
}

} // namespace

// This test does not use the fixture, so it saves the language before the loop and has to restore
// it itself.
TEST(ProcessListRulesTest, TheDetailLinesAbbreviationsComeFromTheScreensLanguage)
{
    ProcessInfoEntry entry;
    entry.id = 42;
    entry.threadCount = 7;
    entry.diskReadBytes = 20ull * 1024 * 1024;
    entry.diskWriteBytes = 11ull * 1024 * 1024;
    // The processor table's line begins with the processor time, here unset and shown as 0:00.00,
    // and the memory table's with the process id. English and Polish share the thread
    // abbreviation; German has its own.
    const struct
    {
        AppLanguage language;
        const char* cpu;
        const char* memory;
    } cases[] = {
        {AppLanguage::english, "⏱ 0:00.00 • 7 th • 💾 ↓20M ↑11M", "PID 42 • 7 th • 💾 ↓20M ↑11M"},
        {AppLanguage::polish, "⏱ 0:00.00 • 7 th • 💾 ↓20M ↑11M", "PID 42 • 7 th • 💾 ↓20M ↑11M"},
        {AppLanguage::german, "⏱ 0:00.00 • 7 Thr. • 💾 ↓20M ↑11M", "PID 42 • 7 Thr. • 💾 ↓20M ↑11M"},
    };
    const AppLanguage before = Settings::shared().language();
    for (const auto& c : cases) {
        Settings::shared().setLanguage(c.language);
        EXPECT_EQ(ProcessListRules::subDetail(entry, true), QString::fromUtf8(c.cpu));
        EXPECT_EQ(ProcessListRules::subDetail(entry, false), QString::fromUtf8(c.memory));
        // The processor table's rows draw the lead apart from the figures; the memory table's have none.
        EXPECT_EQ(ProcessListRules::subDetailLead(true), QStringLiteral("⏱ "));
        // The stopwatch is one UTF-16 unit and the space another, so mid(2) cuts off exactly the
        // lead.
        EXPECT_EQ(ProcessListRules::subDetailFigures(entry, true), QString::fromUtf8(c.cpu).mid(2));
        EXPECT_EQ(ProcessListRules::subDetailLead(false), QString());
        EXPECT_EQ(ProcessListRules::subDetailFigures(entry, false), QString::fromUtf8(c.memory));
        // The traffic's symbol is drawn apart too: the figures before it, the symbol, its figures.
        for (bool cpu : {true, false}) {
            const ProcessListRules::SubDetailParts parts = ProcessListRules::subDetailParts(entry, cpu);
            // Joined again, the three parts must give the whole text, or a row drawn in pieces
            // would differ from the plain line.
            EXPECT_EQ(parts.head + parts.symbol + parts.traffic, ProcessListRules::subDetailFigures(entry, cpu));
            EXPECT_TRUE(parts.head.endsWith(QStringLiteral(" • "))) << parts.head.toStdString();
            EXPECT_EQ(parts.symbol, QStringLiteral("💾 "));
            EXPECT_EQ(parts.traffic, QStringLiteral("↓20M ↑11M"));
        }
    }
    // Without traffic the head is the whole line.
    entry.diskReadBytes = entry.diskWriteBytes = 5ull * 1024 * 1024;
    const ProcessListRules::SubDetailParts quiet = ProcessListRules::subDetailParts(entry, false);
    EXPECT_EQ(quiet, (ProcessListRules::SubDetailParts{ProcessListRules::subDetailFigures(entry, false), {}, {}}));
    EXPECT_FALSE(quiet.head.contains(QStringLiteral("💾")));
    // The checks above use EXPECT, which does not leave the function on failure, so the language
    // is put back even when one of them fails.
    Settings::shared().setLanguage(before);
}
