/*
 * Checks the network tile in two layers. The presenter's functions scale a history for drawing,
 * word a rate and choose the active interface. NetworkSectionState takes throughput samples, keeps
 * an upload and a download history, and offers lines and texts made from them, announcing changes
 * through signals. Interfaces come from a fake reader, so the machine's own network plays no part.
 */
#include "cards/NetworkSectionPresenter.h"
#include "NetworkSectionState.h"
#include "preferences/Settings.h"

#include "fake/FakeNetworkInterfaceReader.h"

#include <gtest/gtest.h>

using namespace zelvix;
using platform::InterfaceAddress;

namespace {

// The flags are given one by one because the choice of interface depends on their combination. The
// address family is the same for all entries.
InterfaceAddress entry(const QString& name, bool up, bool running, bool loopback = false)
{
    InterfaceAddress a;
    a.interfaceName = name;
    a.isUp = up;
    a.isRunning = running;
    a.isLoopback = loopback;
    a.family = InterfaceAddress::Family::ipv4;
    return a;
}

} // namespace

TEST(NetworkSectionPresenterTest, NormalisesAgainstTheFloorOrTheLargestValue)
{
    struct Case
    {
        QList<double> values;
        double floor;
        QList<double> expected;
    };
    // The divisor is the larger of the floor and the largest value. With a floor of 50000, 10000
    // becomes 0.2, while a peak of 200000 takes over as divisor and turns 100000 into 0.5. When
    // neither is above zero, the result is zeros, which avoids dividing by zero or flipping signs.
    const Case cases[] = {
        {{}, 50000, {}},
        {{10000, 20000, 5000}, 50000, {0.2, 0.4, 0.1}},
        {{100000, 200000, 50000}, 50000, {0.5, 1.0, 0.25}},
        {{50000, 25000}, 50000, {1.0, 0.5}},
        {{0, 0, 0}, 50000, {0, 0, 0}},
        {{0, 0}, 0, {0, 0}},
        {{-5, -10}, 0, {0, 0}},
        {{-5, -10}, -20, {0, 0}},
    };
    for (const Case& c : cases) {
        const QList<double> result = NetworkSectionPresenter::normalized(c.values, c.floor);
        // Has to stop the test on a mismatch, because the loop below indexes both lists with the
        // same counter.
        ASSERT_EQ(result.size(), c.expected.size());
        for (qsizetype i = 0; i < result.size(); ++i)
            EXPECT_DOUBLE_EQ(result[i], c.expected[i]) << i;
    }
}

TEST(NetworkSectionPresenterTest, RateTextInBinaryUnitsFromKilobytesOn)
{
    // Rates below 1 read "Zero", while 1 already counts as a figure and rounds to "0". Texts keep
    // about three significant digits and at most two decimals: 12345 / 1024 is 12.06 and reads
    // "12.1", 123456 / 1024 is 120.6 and reads "121". A figure that rounds up to 1024 moves to the
    // next unit, so 1048575 reads "1 MB/s". GB is the largest unit, hence "4096 GB/s".
    const std::pair<double, const char*> cases[] = {
        {0, "Zero KB/s"},
        {0.9, "Zero KB/s"},
        {1, "0 KB/s"},
        {60, "0.06 KB/s"},
        {500, "0.49 KB/s"},
        {1024, "1 KB/s"},
        {1536, "1.5 KB/s"},
        {12345, "12.1 KB/s"},
        {123456, "121 KB/s"},
        {1048575, "1 MB/s"},
        {1048576, "1 MB/s"},
        {5.5 * 1048576, "5.5 MB/s"},
        {1073741824.0 * 3.25, "3.25 GB/s"},
        {1073741824.0 * 4096, "4096 GB/s"},
        {2048.7, "2 KB/s"},
    };
    for (const auto& [rate, text] : cases)
        EXPECT_EQ(NetworkSectionPresenter::rateText(rate), QString::fromLatin1(text)) << rate;
}

TEST(NetworkSectionPresenterTest, ActiveInterfacePrefersTheFirstRunningOne)
{
    struct Case
    {
        std::vector<InterfaceAddress> entries;
        std::optional<QString> expected;
    };
    // The first interface that is both up and running wins, in list order. If none is running, the
    // first one that is up serves instead, as en0 does in the third case. Loopback and the tunnel,
    // bridge and peer-to-peer names of the fifth case are passed over even when running, but
    // docker0 is not, so it wins by coming first.
    const Case cases[] = {
        {{}, std::nullopt},
        {{entry("en0", true, false), entry("en1", true, true)}, QStringLiteral("en1")},
        {{entry("en0", true, false), entry("en1", true, false)}, QStringLiteral("en0")},
        {{entry("lo", true, true, true), entry("eth0", true, true)}, QStringLiteral("eth0")},
        {{entry("utun3", true, true), entry("awdl0", true, true), entry("llw0", true, true),
          entry("bridge0", true, true), entry("gif0", true, true), entry("stf0", true, true),
          entry("lo0", true, true, true)},
         std::nullopt},
        {{entry("eth0", false, true), entry("wlan0", true, true)}, QStringLiteral("wlan0")},
        {{entry("docker0", true, true), entry("eth0", true, true)}, QStringLiteral("docker0")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NetworkSectionPresenter::activeInterfaceName(c.entries), c.expected);

    platform::FakeNetworkInterfaceReader reader;
    // A fresh fake and one that returns an empty list both lead to no name.
    EXPECT_EQ(NetworkSectionPresenter::activeInterfaceName(reader), std::nullopt);
    reader.next = std::vector<InterfaceAddress>{};
    EXPECT_EQ(NetworkSectionPresenter::activeInterfaceName(reader), std::nullopt);
    reader.next = std::vector<InterfaceAddress>{entry("wlan0", true, true)};
    EXPECT_EQ(NetworkSectionPresenter::activeInterfaceName(reader), QStringLiteral("wlan0"));
}

TEST(NetworkSectionStateTest, RecordsEachNewSampleAndIgnoresRepeatsAndAbsence)
{
    platform::FakeNetworkInterfaceReader reader;
    NetworkSectionState state(reader);
    int histories = 0;
    QObject::connect(&state, &NetworkSectionState::historiesChanged, &state, [&] { ++histories; });
    EXPECT_FALSE(state.hasRates());

    // The first figure is the upload rate, the second the download rate. The identical second call
    // must add no sample.
    state.setThroughput(NetworkThroughput{100, 20000});
    state.setThroughput(NetworkThroughput{100, 20000});
    EXPECT_EQ(state.downloadHistory().samples(), QList<double>({20000}));
    EXPECT_EQ(state.uploadHistory().samples(), QList<double>({100}));

    // Absent rates leave the histories alone, so the graph keeps its last points.
    state.setThroughput(std::nullopt);
    EXPECT_EQ(state.downloadHistory().samples().size(), 1);
    state.setThroughput(NetworkThroughput{200, 10000});
    EXPECT_EQ(state.downloadHistory().samples(), QList<double>({20000, 10000}));
    // Four calls, but only two of them brought new rates.
    EXPECT_EQ(histories, 2);
    // Both samples lie under the floor of 50000, so 20000 becomes 0.4 and 10000 becomes 0.2.
    EXPECT_EQ(state.downloadLine(), QList<double>({0.4, 0.2}));
    EXPECT_EQ(state.downloadText(), QStringLiteral("9.77 KB/s"));
    EXPECT_EQ(state.uploadText(), QStringLiteral("0.2 KB/s"));
}

// Beside an open page the tile keeps what it shows; released, it records the latest rates it
// was handed meanwhile (and nothing when it was handed none).
TEST(NetworkSectionStateTest, AHeldTileTakesOnlyTheLatestRatesOnceReleased)
{
    platform::FakeNetworkInterfaceReader reader;
    NetworkSectionState state(reader);
    state.setThroughput(NetworkThroughput{100, 20000});
    int changes = 0;
    QObject::connect(&state, &NetworkSectionState::networkChanged, &state, [&] { ++changes; });
    state.setHeld(true);
    // While the tile is held, a later sample replaces the one waiting, so 30000 never reaches the
    // history.
    state.setThroughput(NetworkThroughput{200, 30000});
    state.setThroughput(NetworkThroughput{300, 40000});
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(state.downloadHistory().samples(), QList<double>({20000}));
    // Still the rate from before the hold: 20000 / 1024 is 19.53.
    EXPECT_EQ(state.downloadText(), QStringLiteral("19.5 KB/s"));

    state.setHeld(false);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(state.downloadHistory().samples(), QList<double>({20000, 40000}));
    EXPECT_EQ(state.uploadHistory().samples(), QList<double>({100, 300}));

    // Nothing arrived during this second hold, so releasing it must neither signal nor record the
    // last rates again.
    state.setHeld(true);
    state.setHeld(false);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(state.downloadHistory().samples().size(), 2);
}

TEST(NetworkSectionStateTest, RatesFollowTheInterfaceLanguage)
{
    platform::FakeNetworkInterfaceReader reader;
    NetworkSectionState state(reader);
    state.setThroughput(NetworkThroughput{0, 20000});
    int changes = 0;
    QObject::connect(&state, &NetworkSectionState::networkChanged, &state, [&] { ++changes; });

    // A change of language signals although no rates arrived, because the texts contain worded
    // units and have to be read again.
    Settings::shared().setLanguage(AppLanguage::russian);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(state.downloadText(), QString::fromUtf8("19.5 КБ/с"));
    EXPECT_EQ(state.uploadText(), QString::fromUtf8("Ноль КБ/с"));
    Settings::shared().setLanguage(AppLanguage::english);
    EXPECT_EQ(state.uploadText(), QStringLiteral("Zero KB/s"));
}

TEST(NetworkSectionStateTest, HistoriesKeepTheLatestTwentyFour)
{
    platform::FakeNetworkInterfaceReader reader;
    NetworkSectionState state(reader);
    // Each sample differs from the one before, since a repeat would not be recorded. Of the 30,
    // the first six fall out, so the oldest one left is number 7 with 7000.
    for (int i = 1; i <= 30; ++i)
        state.setThroughput(NetworkThroughput{double(i), double(1000 * i)});
    ASSERT_EQ(state.downloadHistory().samples().size(), 24);
    EXPECT_EQ(state.downloadHistory().samples().front(), 7000);
    EXPECT_EQ(state.uploadHistory().samples().back(), 30);
}

TEST(NetworkSectionStateTest, ReadsThePublishedValueAndLooksTheInterfaceUpOnAppearing)
{
    platform::FakeNetworkInterfaceReader reader;
    reader.next = std::vector<InterfaceAddress>{entry("wlan0", true, true)};
    NetworkSectionState state(reader);
    // Creating the state doesn't look up the interface; appear() does.
    EXPECT_TRUE(state.interfaceName().isEmpty());
    state.appear();
    EXPECT_EQ(state.interfaceName(), QStringLiteral("wlan0"));

    // Published items take another way in than setThroughput(), but the figures keep their order:
    // 2048 up, 1048576 down.
    state.setNetwork(DashboardNetworkItem(NetworkThroughput{2048, 1048576.0}));
    EXPECT_TRUE(state.hasRates());
    EXPECT_EQ(state.downloadText(), QStringLiteral("1 MB/s"));
    EXPECT_EQ(state.uploadText(), QStringLiteral("2 KB/s"));
}
