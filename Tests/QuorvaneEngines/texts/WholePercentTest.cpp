#include "CPUCardPresenter.h"
#include "DiskCardPresenter.h"
#include "HeroSummaryPresenter.h"
#include "MemoryCardPresenter.h"
#include "details/DetailFormat.h"
#include "texts/WholePercent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace zelvix;

namespace {

// A share shown on a card, in the hero line and on the flyout's page is rounded by one
// function: across every half the card's ring, its counting number and the page's ring agree.
// Totals of 2048 keep each share exact, so the halves are halves.
TEST(WholePercentTest, CardsHeroAndPagesRoundAShareOnceAcrossTheHalves)
{
    const struct
    {
        std::uint64_t usedOf2048;
        long long percent;
    } cases[] = {
        {0, 0},       // 0 %
        {10, 0},      // 0.488 %
        {11, 1},      // 0.537 %
        {256, 13},    // 12.5 %: a half goes up
        {911, 44},    // 44.482 %
        {912, 45},    // 44.531 %
        {1024, 50},   // 50 %
        {1791, 87},   // 87.451 %
        {1792, 88},   // 87.5 %
        {2037, 99},   // 99.463 %
        {2038, 100},  // 99.512 %
        {2048, 100},  // 100 %
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.usedOf2048);
        const double share = double(c.usedOf2048) / 2048.0;
        const QString text = QString::number(c.percent) + QLatin1Char('%');
        EXPECT_EQ(WholePercent::of(share), c.percent);
        EXPECT_EQ(WholePercent::text(share), text);

        MemoryStats memory;
        memory.totalBytes = 2048;
        memory.availableBytes = 2048 - c.usedOf2048;
        const MemoryCardContent memoryCard = MemoryCardPresenter::content(memory);
        EXPECT_EQ(memoryCard.ringLabel, text);
        EXPECT_EQ(memoryCard.usedPercent, double(c.percent));

        const DiskCardContent diskCard =
            DiskCardPresenter::content(DiskStats{std::int64_t(2048 - c.usedOf2048), 2048});
        EXPECT_EQ(diskCard.ringLabel, text);
        EXPECT_EQ(diskCard.usedPercent, double(c.percent));

        CPUStats cpu;
        cpu.load = share;
        const CPUCardContent cpuCard = CPUCardPresenter::content(cpu, ThermalLevel::nominal, std::nullopt);
        EXPECT_EQ(cpuCard.ringLabel, text);
        EXPECT_EQ(cpuCard.loadPercent, double(c.percent));
        EXPECT_EQ(HeroSummaryPresenter::figures(std::nullopt, std::nullopt, cpu, QStringLiteral("en"))[2].value, text);

        // The flyout's memory, processor and disk rings.
        EXPECT_EQ(DetailFormat::percentInt(share), text);
    }
}

TEST(WholePercentTest, AShareWithoutAWholePercentIsZero)
{
    const double inf = std::numeric_limits<double>::infinity();
    for (const double share : {std::nan(""), inf, -inf, 1e20, -1e20})
        EXPECT_EQ(WholePercent::of(share), 0) << share;
    EXPECT_EQ(WholePercent::of(-0.005), -1);
    EXPECT_EQ(WholePercent::of(-0.004), 0);
}

} // namespace
