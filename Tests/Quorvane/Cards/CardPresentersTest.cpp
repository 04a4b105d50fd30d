/*
 * Checks the step from hardware readings to what the memory, CPU, battery and disk cards show:
 * ring fill, percent label, colour and text lines. Small builders make a reading with just the
 * values a case needs, and the presenters are called without an object, so the tests share no
 * state and can run in any order. Tables of cases sit on both sides of the colour and symbol
 * limits. An absent reading is an empty optional and is tested apart from a reading whose total is
 * zero, since the memory and disk cards tell the two apart.
 */
#include "BatteryCardPresenter.h"
#include "CPUCardPresenter.h"
#include "dashboard/CardTexts.h"
#include "DiskCardPresenter.h"
#include "MemoryCardPresenter.h"

#include <gtest/gtest.h>

using namespace zelvix;

namespace {

constexpr std::uint64_t GiB = 1024ull * 1024 * 1024;

// The total comes first here, while the DiskStats initialisers further down put the available
// bytes first.
MemoryStats memory(std::uint64_t total, std::uint64_t available)
{
    MemoryStats stats;
    stats.totalBytes = total;
    stats.availableBytes = available;
    return stats;
}

CPUStats cpu(double load)
{
    CPUStats stats;
    stats.load = load;
    return stats;
}

BatteryStats battery(int percentage, bool charging = false, std::optional<int> minutes = std::nullopt)
{
    return BatteryStats{percentage, charging, minutes};
}

} // namespace

// The colour comes from the exact used share, not from the rounded label: 200 and 199 bytes free
// both read "80%", yet only 0.801 is over the limit and turns orange. In the same way 0.92 stays
// orange and 0.921 is red. A total of zero counts as fully used, whatever is available.
TEST(MemoryCardPresenterTest, ColourByUsedShareWithStrictLimits)
{
    struct Case
    {
        std::optional<MemoryStats> stats;
        Tint tint;
        const char* ringLabel;
    };
    // Totals of 1000 bytes keep the shares exact: available 200 is u = 0.80 exactly.
    const Case cases[] = {
        {std::nullopt, Tint::accent, "0%"},
        {memory(1000, 200), Tint::accent, "80%"},
        {memory(1000, 199), Tint::orange, "80%"},
        {memory(1000, 80), Tint::orange, "92%"},
        {memory(1000, 79), Tint::red, "92%"},
        {memory(1000, 74), Tint::red, "93%"},
        {memory(0, 0), Tint::red, "100%"},
        {memory(0, 5), Tint::red, "100%"},
        {memory(16 * GiB, 16 * GiB), Tint::accent, "0%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stats ? std::to_string(c.stats->availableBytes) + "/" + std::to_string(c.stats->totalBytes)
                             : std::string("absent"));
        EXPECT_STREQ(Tints::name(MemoryCardPresenter::accent(c.stats)), Tints::name(c.tint));
        EXPECT_EQ(MemoryCardPresenter::ringLabel(c.stats), QString::fromLatin1(c.ringLabel));
    }
}

TEST(MemoryCardPresenterTest, RingAndCountingNumberShowOneWholePercent)
{
    const MemoryCardContent c = MemoryCardPresenter::content(memory(1000, 74));
    EXPECT_DOUBLE_EQ(c.ringValue, 0.926);
    EXPECT_EQ(c.ringLabel, QStringLiteral("93%"));
    EXPECT_EQ(CardTexts::roundedPercent(c.usedPercent), QStringLiteral("93%"));
    EXPECT_TRUE(c.hasStats);
}

TEST(MemoryCardPresenterTest, TotalOfZeroIsAFullRedRingButStillShowsAvailableBytes)
{
    const MemoryCardContent c = MemoryCardPresenter::content(memory(0, 2 * GiB));
    EXPECT_DOUBLE_EQ(c.ringValue, 1.0);
    EXPECT_EQ(c.ringLabel, QStringLiteral("100%"));
    EXPECT_EQ(c.accent, Tint::red);
    EXPECT_EQ(c.availableText, QStringLiteral("Available: 2 GB"));
}

TEST(MemoryCardPresenterTest, NoSampleIsAnEmptyAccentRingWithoutTexts)
{
    const MemoryCardContent c = MemoryCardPresenter::content(std::nullopt);
    // The braces fill the card by position, so reordering its fields changes what is expected
    // here. The memory ring keeps the label "0%" without a sample, unlike the CPU and battery
    // rings, which then have none.
    EXPECT_EQ(c, (MemoryCardContent{Tint::accent, 0, QStringLiteral("0%"), false, 0, QString()}));
}

TEST(MemoryCardPresenterTest, AvailableTextUsesTheMemoryStyle)
{
    // Units step by 1024 though they read GB and MB, and the unit follows the size: 1536 * 1024
    // bytes are 1.5 MB.
    EXPECT_EQ(MemoryCardPresenter::availableText(memory(16 * GiB, 5 * GiB + GiB / 4)),
              QStringLiteral("Available: 5.25 GB"));
    EXPECT_EQ(MemoryCardPresenter::availableText(memory(16 * GiB, 1536ull * 1024)),
              QStringLiteral("Available: 1.5 MB"));
}

TEST(CPUCardPresenterTest, ThermalColourAndHeader)
{
    struct Case
    {
        ThermalLevel level;
        std::optional<double> temperature;
        Tint tint;
        const char* header;
    };
    const Case cases[] = {
        {ThermalLevel::nominal, std::nullopt, Tint::accent, "Nominal"},
        {ThermalLevel::fair, std::nullopt, Tint::orange, "Fair"},
        {ThermalLevel::serious, std::nullopt, Tint::red, "Serious"},
        {ThermalLevel::critical, std::nullopt, Tint::red, "Critical"},
        {ThermalLevel::unknown, std::nullopt, Tint::accent, "Unknown"},
        {ThermalLevel::serious, 71.6, Tint::red, "72°C"},
        {ThermalLevel::nominal, 45.5, Tint::accent, "46°C"},
        {ThermalLevel::nominal, 44.5, Tint::accent, "44°C"},
        {ThermalLevel::unknown, 0.0, Tint::accent, "0°C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        const CPUCardContent content = CPUCardPresenter::content(cpu(0.3), c.level, c.temperature);
        EXPECT_EQ(content.accent, c.tint);
        // The degree sign takes two bytes in UTF-8, which Latin-1 decoding would turn into two
        // characters.
        EXPECT_EQ(content.headerValue, QString::fromUtf8(c.header));
    }
}

TEST(CPUCardPresenterTest, LoadNeverChangesTheColour)
{
    EXPECT_EQ(CPUCardPresenter::content(cpu(0.99), ThermalLevel::nominal, std::nullopt).accent, Tint::accent);
}

TEST(CPUCardPresenterTest, RingLoadLineAndCountingNumberShowOneWholePercent)
{
    const CPUCardContent c = CPUCardPresenter::content(cpu(0.999), ThermalLevel::nominal, std::nullopt);
    EXPECT_EQ(c.ringLabel, QStringLiteral("100%"));
    EXPECT_EQ(c.loadText, QStringLiteral("Load: 100%"));
    EXPECT_EQ(CardTexts::roundedPercent(c.loadPercent), QStringLiteral("100%"));
    EXPECT_DOUBLE_EQ(c.ringValue, 0.999);
}

TEST(CPUCardPresenterTest, NoSampleKeepsHeaderButHasNoRingLabel)
{
    // The header and colour come from the thermal level, which is passed apart from the load, so
    // they survive a missing sample.
    const CPUCardContent c = CPUCardPresenter::content(std::nullopt, ThermalLevel::fair, std::nullopt);
    EXPECT_FALSE(c.hasStats);
    EXPECT_FALSE(c.ringLabel.has_value());
    EXPECT_EQ(c.ringValue, 0);
    EXPECT_EQ(c.headerValue, QStringLiteral("Fair"));
    EXPECT_EQ(c.accent, Tint::orange);
}

// Symbol and colour have separate limits. The symbol steps up at 15, 40, 70 and 95, while red ends
// at 20, so 15 to 19 show the next symbol still in red. Charging swaps the symbol for the bolt but
// leaves the colour to the level. For the status, charging comes before a time estimate, an
// estimate before "Fully charged", and "Calculating…" is what remains: 100 with 30 minutes left
// reads "30min remaining".
TEST(BatteryCardPresenterTest, SymbolColourAndStatusByLevel)
{
    struct Case
    {
        std::optional<BatteryStats> stats;
        const char* symbol;
        Tint tint;
        const char* status;
    };
    const Case cases[] = {
        {std::nullopt, "battery.0", Tint::secondary, "No battery"},
        {battery(14), "battery.0", Tint::red, "Calculating…"},
        {battery(15), "battery.25", Tint::red, "Calculating…"},
        {battery(19), "battery.25", Tint::red, "Calculating…"},
        {battery(20), "battery.25", Tint::accent, "Calculating…"},
        {battery(39), "battery.25", Tint::accent, "Calculating…"},
        {battery(40), "battery.50", Tint::accent, "Calculating…"},
        {battery(69), "battery.50", Tint::accent, "Calculating…"},
        {battery(70), "battery.75", Tint::accent, "Calculating…"},
        {battery(94), "battery.75", Tint::accent, "Calculating…"},
        {battery(95), "battery.100", Tint::accent, "Calculating…"},
        {battery(99), "battery.100", Tint::accent, "Calculating…"},
        {battery(100), "battery.100", Tint::accent, "Fully charged"},
        {battery(10, true), "battery.100.bolt", Tint::red, "Charging"},
        {battery(10, true, 45), "battery.100.bolt", Tint::red, "Charging"},
        {battery(100, false, 30), "battery.100", Tint::accent, "30min remaining"},
        {battery(0), "battery.0", Tint::red, "Calculating…"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stats ? std::to_string(c.stats->percentage) : std::string("none"));
        EXPECT_EQ(BatteryCardPresenter::symbol(c.stats), QString::fromLatin1(c.symbol));
        EXPECT_STREQ(Tints::name(BatteryCardPresenter::tint(c.stats)), Tints::name(c.tint));
        EXPECT_EQ(BatteryCardPresenter::statusText(c.stats), QString::fromUtf8(c.status));
    }
}

TEST(BatteryCardPresenterTest, TimeRemaining)
{
    // From 60 minutes on the text splits into hours and the rest, 125 giving 2 and 5, and a rest
    // of zero is still written out.
    const std::pair<int, const char*> cases[] = {
        {59, "59min remaining"}, {60, "1h 0min remaining"}, {125, "2h 5min remaining"},
        {0, "0min remaining"},   {1, "1min remaining"},     {600, "10h 0min remaining"},
    };
    for (const auto& [minutes, text] : cases)
        EXPECT_EQ(BatteryCardPresenter::timeRemainingText(minutes), QString::fromLatin1(text)) << minutes;
}

TEST(BatteryCardPresenterTest, WithoutBatteryTheRingIsEmptyAndUnlabelled)
{
    const BatteryCardContent none = BatteryCardPresenter::content(std::nullopt);
    EXPECT_FALSE(none.hasBattery);
    EXPECT_EQ(none.ringValue, 0);
    EXPECT_FALSE(none.ringLabel.has_value());
    EXPECT_EQ(none.accent, Tint::secondary);

    const BatteryCardContent some = BatteryCardPresenter::content(battery(57));
    EXPECT_DOUBLE_EQ(some.ringValue, 0.57);
    EXPECT_EQ(some.ringLabel, QStringLiteral("57%"));
    // integerPercent cuts the fraction off, where rounding would give 57.
    EXPECT_EQ(CardTexts::integerPercent(56.9), QStringLiteral("56%"));
}

// The limit is strict on the exact free share: 149 of 1000 is 14.9 % and orange, 150 is 15 % and
// not, though both labels read "85%". A total of zero gives an empty accent ring, the reverse of
// the memory card's full red one.
TEST(DiskCardPresenterTest, OrangeBelowFifteenPercentFree)
{
    struct Case
    {
        std::optional<DiskStats> stats;
        Tint tint;
        const char* ringLabel;
    };
    const Case cases[] = {
        {DiskStats{149, 1000}, Tint::orange, "85%"},
        {DiskStats{150, 1000}, Tint::accent, "85%"},
        {DiskStats{0, 1000}, Tint::orange, "100%"},
        {DiskStats{500, 0}, Tint::accent, "0%"},
        {std::nullopt, Tint::accent, "0%"},
        {DiskStats{124, 1000}, Tint::orange, "88%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ringLabel);
        EXPECT_EQ(DiskCardPresenter::accent(c.stats), c.tint);
        EXPECT_EQ(DiskCardPresenter::content(c.stats).ringLabel, QString::fromLatin1(c.ringLabel));
    }
}

TEST(DiskCardPresenterTest, RingAndCountingNumberShowOneWholePercent)
{
    // 44.6 % used: one rounding gives 45 % to the ring and the text alike, never 44 beside 45.
    for (const DiskStats& stats : {DiskStats{124, 1000}, DiskStats{554, 1000}, DiskStats{0, 1000}, DiskStats{1000, 1000}}) {
        const DiskCardContent c = DiskCardPresenter::content(stats);
        EXPECT_EQ(CardTexts::roundedPercent(c.usedPercent), c.ringLabel) << stats.availableBytes;
    }
    EXPECT_EQ(DiskCardPresenter::content(DiskStats{554, 1000}).ringLabel, QStringLiteral("45%"));
}

TEST(DiskCardPresenterTest, TotalOfZeroStillShowsTheAvailableSpace)
{
    // Disk sizes use decimal units, 2'500'000'000 bytes being 2.5 GB, whereas the memory texts
    // step by 1024. The zero total still counts as a sample, which sets it apart from the absent
    // reading at the end.
    const DiskCardContent c = DiskCardPresenter::content(DiskStats{2'500'000'000, 0});
    EXPECT_EQ(c.ringValue, 0);
    EXPECT_EQ(c.ringLabel, QStringLiteral("0%"));
    EXPECT_EQ(c.accent, Tint::accent);
    EXPECT_TRUE(c.hasStats);
    EXPECT_EQ(c.availableText, QStringLiteral("Available: 2.5 GB"));
    EXPECT_FALSE(DiskCardPresenter::content(std::nullopt).hasStats);
}
