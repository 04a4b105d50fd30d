/*
 * Checks when a DashboardViewModel samples its collectors, what it publishes from the answers and
 * which change signals it sends. A test scripts readings into the fakes, builds the model on their
 * environment, then starts the refreshing or asks for a single refresh. The timers run on a fake
 * clock, 3 s for the fast figures and 8 s for the slow ones, so the expected counts follow from
 * the seconds a test advances. Samples finish asynchronously: a test has to drain, settle or wait
 * before it reads sampled values, and has to script a reading before the sample that takes it.
 */
#include "DashboardFakes.h"
#include "DashboardProcessItem.h"
#include "dashboard/DashboardRules.h"
#include "RowChangeLog.h"

#include <QMetaProperty>

#include <gtest/gtest.h>

namespace zelvix::test {
namespace {

using namespace std::chrono_literals;

// The tests derive the used share from these two numbers: a total of 1000 with 250 available is
// (1000 - 250) / 1000 = 0.75 used.
MemoryStats memoryOf(std::uint64_t total, std::uint64_t available)
{
    MemoryStats m;
    m.totalBytes = total;
    m.availableBytes = available;
    return m;
}

// The model's network history works on the sum of both directions, so 200 up and 300 down count as
// 500.
NetworkThroughput networkOf(double up, double down)
{
    return {up, down};
}

// The load is given on its own and not summed from the two fractions, so a caller has to pass
// matching numbers, such as 0.5 with 0.3 and 0.2.
CPUStats cpuOf(double load, double user, double system)
{
    CPUStats c;
    c.load = load;
    c.userFraction = user;
    c.systemFraction = system;
    return c;
}

class RefreshLoopTest : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so scripts and counters start afresh. The
    // models are locals of the test bodies and are therefore destroyed before these fakes, which
    // they reach through environment().
    DashboardFakes fakes;

    // Lets the refreshes started so far publish, and checks how many fast samples ran.
    void settle(DashboardViewModel&, int fastSamples)
    {
        // The drain has to come before the count, since a sample still under way may not have been
        // counted or published yet.
        drain();
        // A failed ASSERT in a helper leaves only the helper: the calling test goes on after a
        // wrong count and may report further failures that follow from it.
        ASSERT_EQ(fakes.collectors->fastSamples(), fastSamples);
    }
};

// A repeated start must neither add a second pair of timers nor take another first sample;
// otherwise the figures would be read twice as often for as long as the dashboard is open.
TEST_F(RefreshLoopTest, TwoStartsLeaveOneTimerPair)
{
    DashboardViewModel model(fakes.environment());
    model.startRefreshing();
    model.startRefreshing();
    EXPECT_EQ(fakes.clock->repeatingTimers(), 2);
    // The fast timer is expected first in the list, so the order in which the model creates its
    // timers is part of this check.
    EXPECT_EQ(fakes.clock->intervals(), (std::vector<std::chrono::milliseconds>{3000ms, 8000ms}));
    settle(model, 1); // the second start sampled nothing
    EXPECT_EQ(fakes.collectors->processSamples(), 1);

    fakes.clock->advance(9s); // fast ticks at 3, 6, 9 s; slow tick at 8 s
    // One sample at the start and three fast ticks make 4. The process samples go from 1 to 2 with
    // the single slow tick.
    settle(model, 4);
    EXPECT_EQ(fakes.collectors->processSamples(), 2);
}

/// How often each reading of the collectors ran.
struct Reads
{
    // The order matters: the expected counts below are brace lists matched by position, so {3, 8,
    // 3, ...} means 3 memory reads, 8 processor reads and 3 network reads.
    int memory, cpu, network, disk, power, processes, fans;
    friend bool operator==(const Reads&, const Reads&) = default;
    // GoogleTest finds this function by argument-dependent lookup and uses it in failure messages,
    // which then name the counts instead of dumping bytes.
    friend void PrintTo(const Reads& r, std::ostream* out)
    {
        *out << "memory " << r.memory << ", cpu " << r.cpu << ", network " << r.network << ", disk " << r.disk
             << ", power " << r.power << ", processes " << r.processes << ", fans " << r.fans;
    }
    // The counts after one requested refresh, which reads each figure once whatever page is open:
    // {3, 8, 3, 3, 3, 3, 3} becomes {4, 9, 4, 4, 4, 4, 4}.
    Reads plusOne() const { return {memory + 1, cpu + 1, network + 1, disk + 1, power + 1, processes + 1, fans + 1}; }
};

// While a detail page is open beside the dashboard the fast tick reads only that page's fast
// figures, and the slow tick every figure the dashboard shows, since it stays in view beside the
// page; back to every figure, the fast ones are read at once, and a refresh asked for reads all
// meanwhile too.
TEST_F(RefreshLoopTest, TheSampledFiguresDecideWhatIsRead)
{
    using Figures = DashboardState::SampledFigures;
    // Takes the running totals of the collectors. They are never reset here, so a period is
    // measured as the difference of two such snapshots. The memory count comes from fastSamples().
    const auto reads = [&] {
        const ScriptedCollectors& c = *fakes.collectors;
        return Reads{c.fastSamples(), c.cpuReads(),       c.networkReads(), c.diskReads(),
                     c.powerReads(),  c.processSamples(), c.fanReads()};
    };
    // Subtracts field by field, in the declaration order of Reads, because the result is again
    // built by position.
    const auto since = [](Reads now, Reads before) {
        return Reads{now.memory - before.memory, now.cpu - before.cpu,     now.network - before.network,
                     now.disk - before.disk,     now.power - before.power, now.processes - before.processes,
                     now.fans - before.fans};
    };
    // Over 24 s: fast ticks at 3, 6, ... 24 s (8), slow ones at 8, 16 and 24 s (3).
    const std::pair<Figures, Reads> cases[] = {
        {Figures::all, {8, 8, 8, 3, 3, 3, 3}},       {Figures::processor, {3, 8, 3, 3, 3, 3, 3}},
        {Figures::memory, {8, 3, 3, 3, 3, 3, 3}},    {Figures::power, {3, 3, 3, 3, 3, 3, 3}},
        {Figures::network, {3, 3, 8, 3, 3, 3, 3}},  {Figures::none, {3, 3, 3, 3, 3, 3, 3}},
    };
    // One model serves all the cases in turn, so the switch from one set of figures to the next is
    // exercised as well.
    DashboardViewModel model(fakes.environment());
    model.startRefreshing();
    drain();
    // A figure follows either the fast or the slow tick, not both. With the processor page open
    // its reads come to 8, from the fast ticks alone, while memory and network fall back to the 3
    // slow ticks. With all figures sampled, memory, processor and network each reach 8 and the
    // slow ticks add nothing to them.
    for (const auto& [figures, expected] : cases) {
        model.setSampledFigures(figures);
        drain();
        // Taken after the switch has drained, so reads that the switch itself sets off do not
        // count towards the 24 s.
        const Reads before = reads();
        // 24 s is the least common multiple of 3 s and 8 s. Both timers fire at its end, so the
        // next case starts in the same phase and can expect the same numbers of ticks.
        fakes.clock->advance(std::chrono::seconds(24));
        drain();
        EXPECT_EQ(since(reads(), before), expected) << int(figures);
        model.refreshNow();
        drain();
        // Still measured from the snapshot before the 24 s, hence the tick counts plus one and not
        // just one.
        EXPECT_EQ(since(reads(), before), expected.plusOne()) << int(figures);
    }
    // The loop ended with no page figures sampled fast, so going back to all has three fast
    // figures to catch up on. They are read once without the clock moving, and the slow ones are
    // left alone.
    const Reads before = reads();
    model.setSampledFigures(Figures::all);
    drain();
    EXPECT_EQ(since(reads(), before), (Reads{1, 1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(model.sampledFigures(), Figures::all);
}

// The dashboard stays in view beside an open page: its own rows take every slow sample's
// list, whatever page is open, as they do with none.
TEST_F(RefreshLoopTest, TheDashboardsRowsFollowTheSamplesBesideAnOpenPage)
{
    using Figures = DashboardState::SampledFigures;
    // Reduces rows to their pids in order, so that the published list and the row model can be
    // compared with the same expectation.
    const auto pids = [](const QList<DashboardProcessItem>& rows) {
        QList<qint32> ids;
        for (const DashboardProcessItem& row : rows)
            ids.append(row.entry().id);
        return ids;
    };
    fakes.collectors->setProcesses({row(10, QStringLiteral("alpha")), row(11, QStringLiteral("beta"))});
    DashboardViewModel model(fakes.environment());
    model.startRefreshing();
    drain();
    for (const Figures page : {Figures::processor, Figures::memory, Figures::power, Figures::network, Figures::none}) {
        model.setSampledFigures(page);
        // The pid differs for each page, 20 plus the page's number, so rows left over from the
        // previous round cannot pass for the new sample.
        fakes.collectors->setProcesses({row(20 + qint32(page), QStringLiteral("gamma"))});
        int announced = 0;
        // Connected anew in each round and disconnected before its end, because the lambda holds a
        // reference to a counter that lives only for that round.
        const auto connection =
            QObject::connect(&model, &DashboardState::topProcessesChanged, [&] { ++announced; });
        // Eight seconds hold exactly one slow tick, whatever fast ticks fall between, so one
        // announcement is expected.
        fakes.clock->advance(8s);
        drain();
        QObject::disconnect(connection);
        EXPECT_EQ(announced, 1) << int(page);
        EXPECT_EQ(pids(model.topProcessesValue()), QList<qint32>{20 + qint32(page)}) << int(page);
        EXPECT_EQ(pids(model.topProcessRows()->rows()), QList<qint32>{20 + qint32(page)}) << int(page);
        // Back to all figures before the next page, so each page is opened from the plain
        // dashboard and not from another page.
        model.setSampledFigures(Figures::all);
        drain();
    }
}

// Stopping must remove both timers, and stopping again must change nothing. The values shown and
// the histories survive the pause.
TEST_F(RefreshLoopTest, NothingIsSampledWhileTheWindowIsHidden)
{
    fakes.collectors->memories = {memoryOf(1000, 250), memoryOf(1000, 500)};
    DashboardViewModel model(fakes.environment());
    model.startRefreshing();
    settle(model, 1);
    model.stopRefreshing();
    model.stopRefreshing();
    EXPECT_EQ(fakes.clock->repeatingTimers(), 0);
    EXPECT_FALSE(model.isRefreshing());

    // With the timers running, 60 s would bring 20 fast ticks and 7 slow ones, so unchanged counts
    // show that both are gone.
    fakes.clock->advance(60s);
    settle(model, 1);
    EXPECT_EQ(fakes.collectors->processSamples(), 1);
    // The last samples stay shown, and reopening continues the histories.
    ASSERT_TRUE(model.memory());
    EXPECT_EQ(model.memoryHistory().samples(), QList<double>{0.75});
    // Starting again samples at once: the second scripted memory, half used, is appended as 0.5
    // behind the 0.75 from before the pause.
    model.startRefreshing();
    settle(model, 2);
    EXPECT_EQ(model.memoryHistory().samples(), (QList<double>{0.75, 0.5}));
}

// Each point is the total rate divided by the highest total seen up to then, that sample included.
// Points already stored are not rescaled when a higher total arrives.
TEST_F(RefreshLoopTest, NetworkPointsAreRelativeToTheHighestTotalSeen)
{
    fakes.collectors->networks = {std::nullopt, networkOf(200, 300), networkOf(100, 150), networkOf(1500, 500),
                                  networkOf(0, 250)};
    DashboardViewModel model(fakes.environment());
    model.startRefreshing();
    settle(model, 1);
    EXPECT_TRUE(model.networkHistory().samples().isEmpty()); // the collector's first call has no rate
    EXPECT_FALSE(model.network());
    for (int tick = 2; tick <= 5; ++tick) {
        fakes.clock->advance(3s);
        settle(model, tick);
    }
    // The totals are 500, 250, 2000 and 250 bytes per second. That gives 500/500 = 1, 250/500 =
    // 0.5, 2000/2000 = 1 as the new maximum, and 250/2000 = 0.125. The first 1.0 stays although
    // the maximum has since grown fourfold.
    EXPECT_EQ(model.networkHistory().samples(), (QList<double>{1.0, 0.5, 1.0, 0.125}));
    EXPECT_EQ(model.networkRollingMaxBytesPerSecond(), 2000.0);
    ASSERT_TRUE(model.network());
    EXPECT_EQ(*model.network(), networkOf(0, 250));
}

// Runs 70 fast samples, more than the longest history holds, so that each history has to drop its
// oldest points.
TEST_F(RefreshLoopTest, HistoriesKeepTheirCapacitiesAndAMissingSampleChangesNothing)
{
    for (int i = 0; i < 70; ++i) {
        fakes.collectors->memories.push_back(memoryOf(1000, 1000 - i));
        // Every tenth processor sample is missing (the sampler's minimum interval).
        fakes.collectors->cpus.push_back(i % 10 == 9 ? std::nullopt : std::optional(cpuOf(0.5, 0.3, 0.2)));
        fakes.collectors->networks.push_back(networkOf(i, 0));
    }
    DashboardViewModel model(fakes.environment());
    model.startRefreshing();
    settle(model, 1);
    // Advances one tick at a time and settles after it, so each sample is published before the
    // next one starts and the points keep the order of the script.
    for (int tick = 2; tick <= 70; ++tick) {
        fakes.clock->advance(3s);
        settle(model, tick);
        if (tick == 10) {
            // Tick 10 gave no processor sample: nine points, not ten.
            EXPECT_EQ(model.cpuHistory().samples().size(), 9);
            EXPECT_EQ(model.cpuUserHistory().samples().size(), 9);
        }
    }
    // Seven of the 70 processor samples are missing, which leaves 63, still enough to fill both
    // the histories of 24 points and those of 60.
    EXPECT_EQ(model.memoryHistory().samples().size(), 24);
    EXPECT_EQ(model.cpuHistory().samples().size(), 24);
    EXPECT_EQ(model.cpuUserHistory().samples().size(), 60);
    EXPECT_EQ(model.cpuSystemHistory().samples().size(), 60);
    EXPECT_EQ(model.networkHistory().samples().size(), 60);
    // The last points show that the newest end is kept: sample 70 has 931 of 1000 available, so
    // 69/1000 is used. The processor's last point comes from sample 69, as the 70th is one of the
    // missing ones.
    EXPECT_DOUBLE_EQ(model.memoryHistory().samples().last(), 69.0 / 1000.0);
    EXPECT_EQ(model.cpuSystemHistory().samples().last(), 0.2);
}

// Covers the two edges of the fraction: a total of zero must not lead to a division and counts as
// full, and more available than the total, 4000 of 1000, gives 0 and not a negative share.
TEST(DashboardRulesTest, UsedMemoryFractionCountsAnEmptyTotalAsFull)
{
    EXPECT_DOUBLE_EQ(DashboardRules::usedMemoryFraction(memoryOf(1000, 250)), 0.75);
    EXPECT_DOUBLE_EQ(DashboardRules::usedMemoryFraction(memoryOf(0, 0)), 1.0);
    EXPECT_DOUBLE_EQ(DashboardRules::usedMemoryFraction(memoryOf(1000, 4000)), 0.0);
}

// An empty process list leaves the rows and the memory diagnosis as they were, whereas an empty
// fan list is a valid answer and clears the fans.
TEST_F(RefreshLoopTest, AnEmptyProcessListKeepsTheRowsButReplacesTheFans)
{
    // The ull suffix makes the shift 64 bits wide; 16 << 30 does not fit a 32-bit int.
    fakes.collectors->memories = {memoryOf(16ull << 30, 8ull << 30)};
    fakes.collectors->setProcesses({row(100, QStringLiteral("editor")), row(101, QStringLiteral("player"))});
    fakes.collectors->fanReadings = {{QStringLiteral("Fan 1"), 1200}};
    DashboardViewModel model(fakes.environment());
    model.startRefreshing();
    drain();
    // The diagnosis needs a memory sample, which the first fast and slow samples may not
    // publish in that order.
    model.refreshNow();
    drain();
    ASSERT_EQ(model.topProcesses().size(), 2u);
    ASSERT_TRUE(model.ramPressureDiagnostics());
    ASSERT_EQ(model.fans().size(), 1u);
    const auto diagnostics = model.ramPressureDiagnostics();

    fakes.collectors->setProcesses({});
    fakes.collectors->fanReadings = {};
    int fans = 0;
    QObject::connect(&model, &DashboardViewModel::fansChanged, [&fans] { ++fans; });
    fakes.clock->advance(8s);
    // The fans' signal marks that the slow sample has been published. Without waiting for it, the
    // unchanged rows below would prove nothing.
    ASSERT_TRUE(waitUntil([&] { return fans > 0; }));
    EXPECT_TRUE(model.fans().empty());
    EXPECT_EQ(model.topProcesses().size(), 2u);
    EXPECT_EQ(model.ramPressureDiagnostics(), diagnostics);
}

TEST_F(RefreshLoopTest, TheSlowRefreshPublishesItsSingleReads)
{
    fakes.collectors->diskSample = DiskStats{100, 200};
    fakes.collectors->thermal = ThermalLevel::serious;
    fakes.collectors->uptimeSample = 3600.0;
    DashboardViewModel model(fakes.environment());
    int thermal = 0;
    QObject::connect(&model, &DashboardViewModel::thermalLevelChanged, [&thermal] { ++thermal; });
    model.refreshNow();
    // Nothing is drained between refreshNow and these checks, so the single reads must be
    // published before refreshNow returns, unlike the process list, for which the other tests
    // wait.
    EXPECT_EQ(model.disk(), (DiskStats{100, 200}));
    EXPECT_EQ(model.thermalLevel(), ThermalLevel::serious);
    EXPECT_EQ(model.uptimeSeconds(), 3600.0);
    // No battery on this machine: both stay absent.
    EXPECT_FALSE(model.battery());
    EXPECT_FALSE(model.batteryHealth());
    EXPECT_FALSE(model.cpuTemperatureCelsius());
    EXPECT_EQ(thermal, 1);
    // Through the property system the level reads as its name, and an absent battery as an item
    // whose available() is false, so a screen need not handle a missing value.
    EXPECT_EQ(model.property("thermalLevel").toString(), QStringLiteral("serious"));
    EXPECT_FALSE(model.property("battery").value<DashboardBatteryItem>().available());
}

// The window redraws what the model notifies. A sample that brings the values already shown
// notifies nothing; one where a row changed, however little, publishes the rows anew with the
// change, even when only the process behind a pid is another one.
TEST_F(RefreshLoopTest, ASampleNotifiesOnlyWhatChanged)
{
    ProcessInfoEntry editor = row(100, QStringLiteral("editor"));
    editor.cpuPercent = 12.5;
    const ProcessInfoEntry player = row(101, QStringLiteral("player"));
    fakes.collectors->diskSample = DiskStats{100, 200};
    fakes.collectors->uptimeSample = 3600.0;
    fakes.collectors->fanReadings = {{QStringLiteral("Fan 1"), 1200}};

    // The cases build on one another: each list is compared with the one shown by the case before
    // it, the first with the list set before the model was built. Reordering them changes which
    // ones should notify.
    struct Case
    {
        const char* name;
        std::vector<ProcessInfoEntry> rows;
        bool rowsNotified;
    };
    // Differs from the editor row in its start time alone, so a comparison by pid or by visible
    // figures would miss the change.
    ProcessInfoEntry reused = editor;
    reused.startTime = 2000; // the pid now names a process started later
    ProcessInfoEntry busier = player;
    busier.cpuPercent = 40;
    const Case cases[] = {
        {"the same rows", {editor, player}, false},
        {"another process under a shown pid", {reused, player}, true},
        {"a row's new figure", {reused, busier}, true},
        {"the rows in another order", {busier, reused}, true},
        {"the same rows again", {busier, reused}, false},
    };

    fakes.collectors->setProcesses({editor, player});
    DashboardViewModel model(fakes.environment());
    model.refreshNow();
    drain();
    ASSERT_EQ(model.topProcesses().size(), 2u);

    int rows = 0;
    int others = 0;
    QObject::connect(&model, &DashboardViewModel::topProcessesChanged, [&rows] { ++rows; });
    // The readings behind these signals stay the same in all the cases, so a single signal from
    // any of them counts as a needless redraw.
    for (auto signal : {&DashboardViewModel::diskChanged, &DashboardViewModel::thermalLevelChanged,
                        &DashboardViewModel::uptimeSecondsChanged, &DashboardViewModel::fansChanged,
                        &DashboardViewModel::ramPressureDiagnosticsChanged,
                        &DashboardViewModel::unresponsiveProcessIDsChanged,
                        &DashboardViewModel::unresponsiveProcessesChanged})
        QObject::connect(&model, signal, [&others] { ++others; });
    for (const Case& c : cases) {
        rows = 0;
        others = 0;
        fakes.collectors->setProcesses(c.rows);
        const int samples = fakes.collectors->processSamples();
        model.refreshNow();
        drain();
        // Makes sure a process sample really ran; otherwise the cases that expect no signal would
        // pass without testing anything.
        ASSERT_GT(fakes.collectors->processSamples(), samples) << c.name;
        EXPECT_EQ(rows, c.rowsNotified ? 1 : 0) << c.name;
        EXPECT_EQ(others, 0) << c.name;
        EXPECT_EQ(model.topProcesses(), c.rows) << c.name;
        // Reads the list once more through the property, the way a screen gets it, since the
        // property could lag behind the C++ getter.
        const QVariantList published = model.processes()->property("topProcesses").toList();
        ASSERT_EQ(published.size(), qsizetype(c.rows.size())) << c.name;
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            const ProcessInfoEntry shown = published.at(qsizetype(i)).value<DashboardProcessItem>().entry();
            EXPECT_EQ(shown.id, c.rows[i].id) << c.name;
            EXPECT_EQ(shown.startTime, c.rows[i].startTime) << c.name;
            EXPECT_EQ(shown.cpuPercent, c.rows[i].cpuPercent) << c.name;
        }
    }
}

// The row model behind the dashboard's list changes each row in place: a sample touches only
// the rows whose process or figures as shown changed (a figure moved within what the row
// rounds away is kept without a signal), and a new length adds or takes rows at the end.
TEST_F(RefreshLoopTest, TheRowModelChangesOnlyTheRowsASampleChanged)
{
    const ProcessInfoEntry a = row(11, QStringLiteral("a"));
    const ProcessInfoEntry b = row(12, QStringLiteral("b"));
    const ProcessInfoEntry c = row(13, QStringLiteral("c"));
    ProcessInfoEntry busierB = b;
    busierB.cpuPercent = 55;
    // Moved only in what the row rounds away or does not show.
    ProcessInfoEntry driftedA = a;
    driftedA.cpuPercent = 0.3;
    driftedA.memoryPercent = 0.04;
    driftedA.memoryBytes += 4096;
    driftedA.diskReadBytes += 512;
    const ProcessInfoEntry restartedA = row(11, QStringLiteral("a"), 2000);
    // The log gives the expected model signals: ~ for changed rows with their role, - for removed
    // and + for inserted ones, each with the first and last row. As above, a case starts from the
    // rows the previous one left.
    struct Case
    {
        const char* name;
        std::vector<ProcessInfoEntry> rows;
        QStringList log;
    };
    const Case cases[] = {
        {"the same rows", {a, b, c}, {}},
        {"figures the row rounds away", {driftedA, b, c}, {}},
        {"one row's figure", {a, busierB, c}, {QStringLiteral("~1..1 entry")}},
        {"two rows swapped", {a, c, busierB}, {QStringLiteral("~1..1 entry"), QStringLiteral("~2..2 entry")}},
        {"a shorter list", {a}, {QStringLiteral("-1..2")}},
        {"a longer list", {a, b, c}, {QStringLiteral("+1..2")}},
        {"another process under the same pid", {restartedA, b, c}, {QStringLiteral("~0..0 entry")}},
    };

    fakes.collectors->setProcesses({a, b, c});
    DashboardViewModel model(fakes.environment());
    model.refreshNow();
    drain();
    TopProcessListModel& rows = *model.topProcessRows();
    ASSERT_EQ(rows.count(), 3);
    // Attached after the first sample, so the insertion of the three initial rows is not logged.
    RowChangeLog changes(rows);
    for (const Case& sample : cases) {
        changes.log.clear();
        fakes.collectors->setProcesses(sample.rows);
        model.refreshNow();
        drain();
        // A swap is expected as two changed rows and not as a move: after {a, busierB, c}, the
        // list {a, c, busierB} rewrites rows 1 and 2 where they stand.
        EXPECT_EQ(changes.log, sample.log) << sample.name;
        ASSERT_EQ(rows.count(), int(sample.rows.size())) << sample.name;
        for (int i = 0; i < rows.count(); ++i) {
            const auto shown = rows.data(rows.index(i), TopProcessListModel::EntryRole).value<DashboardProcessItem>();
            // Compares the whole entry, so figures taken over without a signal must still be
            // stored in the model.
            EXPECT_EQ(shown.entry(), sample.rows[size_t(i)]) << sample.name << " row " << i;
        }
    }
}

// The refreshing is never started here, so the samples counted can only come from the two setters.
// Each must pass on the new setting and keep the other: the limit of 20 is still there when the
// order changes.
TEST_F(RefreshLoopTest, ChangingTheLimitOrOrderResamplesAtOnce)
{
    DashboardViewModel model(fakes.environment());
    model.setTopProcessesLimit(20);
    ASSERT_TRUE(waitUntil([&] { return fakes.collectors->processSamples() == 1; }));
    EXPECT_EQ(fakes.collectors->lastRequest(), std::make_pair(ProcessSortMode::memory, 20));
    // Set by name on the processes object, the route a screen takes, to check that it reaches the
    // model just as a direct setter call does.
    model.processes()->setProperty("processSortMode", QVariant::fromValue(DashboardState::SortMode::ByCPU));
    ASSERT_TRUE(waitUntil([&] { return fakes.collectors->processSamples() == 2; }));
    EXPECT_EQ(fakes.collectors->lastRequest(), std::make_pair(ProcessSortMode::cpu, 20));
    EXPECT_EQ(model.processSortMode(), ProcessSortMode::cpu);
}

// The model is destroyed right after the start, with no drain in between, so its first samples can
// finish when there is no model left to publish to. Their continuations must then end without
// touching it.
TEST_F(RefreshLoopTest, SamplesArrivingAfterTheModelIsGoneAreDropped)
{
    fakes.collectors->memories = {memoryOf(1000, 500)};
    {
        DashboardViewModel model(fakes.environment());
        EXPECT_EQ(DashboardViewModel::current(), &model);
        model.startRefreshing();
    }
    EXPECT_EQ(DashboardViewModel::current(), nullptr);
    spinFor(std::chrono::milliseconds(100)); // the pending continuations find no model and end
    EXPECT_EQ(fakes.collectors->fastSamples(), 1);
}

// Screens bind to these names as text, so a renamed property would fail only at run time. Without
// a notify signal a binding would read its value once and not follow later changes.
TEST_F(RefreshLoopTest, EveryPublishedFieldIsAPropertyWithANotifySignal)
{
    DashboardViewModel model(fakes.environment());
    // The figures are the model's own; the process lists' and the maintenance block's values are
    // its faces'.
    const struct
    {
        const QObject* owner;
        QStringList names;
    } cases[] = {
        {&model,
         {"memory", "disk", "battery", "batteryHealth", "fans", "cpu", "thermalLevel", "cpuTemperatureCelsius",
          "network", "uptimeSeconds", "ramPressureDiagnostics", "ignoredUnresponsivePIDs", "pausedProcessIDs",
          "memoryHistory", "cpuHistory", "cpuUserHistory", "cpuSystemHistory", "networkHistory"}},
        {model.processes(),
         {"topProcesses", "unresponsiveProcessIDs", "unresponsiveProcesses", "restartingProcessIDs",
          "isRejuvenatingProcesses", "processSortMode", "topProcessesLimit"}},
        {model.actions(),
         {"isPurgingManually", "runningActions", "lastActionMessage", "lastActionWasError", "lastPurgeFreedText"}},
    };
    for (const auto& c : cases) {
        const QMetaObject* meta = c.owner->metaObject();
        for (const QString& name : c.names) {
            // indexOfProperty gives -1 for an unknown name, and the ASSERT keeps that index from
            // being used on the next line.
            const int index = meta->indexOfProperty(name.toLatin1().constData());
            ASSERT_GE(index, 0) << name.toStdString();
            EXPECT_TRUE(meta->property(index).hasNotifySignal()) << name.toStdString();
        }
    }
    EXPECT_EQ(model.processes()->property("topProcessesLimit").toInt(), 12);
    EXPECT_EQ(model.processes()->property("processSortMode").value<DashboardState::SortMode>(),
              DashboardState::SortMode::ByMemory);
    // No message reads as an empty text.
    EXPECT_TRUE(model.actions()->property("lastActionMessage").toString().isEmpty());
    EXPECT_EQ(model.property("fastPollInterval").toDouble(), 3.0);
    EXPECT_EQ(model.property("slowPollInterval").toDouble(), 8.0);
    // The screens may clear the message.
    model.setLastActionMessage(QStringLiteral("x"));
    // An invalid QVariant is how a screen clears the message; it has to arrive as an absent value,
    // not as an empty text.
    model.actions()->setProperty("lastActionMessage", QVariant());
    EXPECT_FALSE(model.lastActionMessage());
}

} // namespace
} // namespace zelvix::test
