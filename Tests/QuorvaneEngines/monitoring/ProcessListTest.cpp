/*
 * Drives ProcessList with queued samples, a fake process table and a hand-moved clock, and checks
 * what it caches, remembers and adds to each row. A sample passes through a detail pass that picks
 * some processes, reads their kernel figures and keeps a memory history for them; paths and
 * descriptors are read only when rows are handed out. Leak and hang verdicts grow out of several
 * samples, so those tests must advance the clock or invalidate the cache between calls to get a
 * new one. The last tests cover ProcessInfoEntry alone: which processes may be ended, and how an
 * architecture is named.
 */
#include "monitoring/ProcessList.h"
#include "MonitoringFakes.h"
#include "TestEnvironment.h"
#include "fake/FakeProcessTable.h"

#include <QFile>
#include <QSysInfo>

#include <algorithm>
#include <gtest/gtest.h>
#include <unistd.h>

namespace zelvix {
namespace {

using namespace std::chrono_literals;
// The unsigned 64-bit type keeps products such as 16384 * MiB from overflowing 32 bits.
constexpr std::uint64_t MiB = 1ull << 20;

// The name is built from the pid, as in "p42", and matches no protected name, so a test that needs
// a particular name, path or owner sets it afterwards.
ProcessInfoEntry entry(qint32 pid, std::uint64_t bytes, double memoryPercent = 0, double cpu = 0)
{
    ProcessInfoEntry e;
    e.id = pid;
    e.name = QStringLiteral("p%1").arg(pid);
    e.memoryBytes = bytes;
    e.memoryPercent = memoryPercent;
    e.cpuPercent = cpu;
    return e;
}

class ProcessListTest : public ::testing::Test
{
protected:
    /// One fresh sample with `pid` at `bytes`, 3 s after the previous one.
    ProcessInfoEntry sampleAt(qint32 pid, std::uint64_t bytes)
    {
        // Three seconds is exactly the age at which a cached sample is replaced, so every call
        // here leads to a new run of the source.
        clock.advance(3s);
        source.queue = {{entry(pid, bytes), entry(9999, 1 * MiB)}};
        for (const auto& e : list.currentEntries())
            if (e.id == pid)
                return e;
        // Records the failure without ending the test; the caller goes on with a default entry.
        ADD_FAILURE() << "pid " << pid << " missing";
        return {};
    }

    test::QueuedProcessSource source;
    platform::FakeProcessTable details;
    test::ManualClock clock;
    // Declared last because it is built from the three members above: they exist before it and
    // outlive it.
    ProcessList list{source, details, clock};
};

// The lifetime's limit is exact: at 2999 ms the first sample still serves, at 3000 ms the source
// runs again. Invalidating forces a third run though the clock has not moved.
TEST_F(ProcessListTest, TwoCallsWithinThreeSecondsShareOneSample)
{
    source.queue = {{entry(10, 100 * MiB)}};
    list.currentEntries();
    clock.advance(2999ms);
    list.currentEntries();
    EXPECT_EQ(source.runs, 1);
    clock.advance(1ms);
    list.currentEntries();
    EXPECT_EQ(source.runs, 2);
    list.invalidateCache();
    list.currentEntries();
    EXPECT_EQ(source.runs, 3) << "a caller that wants a fresh sample gets one";
}

// An empty sample is taken as a failed reading and not as the end of every process, so pid 10
// keeps its history. A sample that has entries but lacks a pid does end that pid's history, as a
// later test shows.
TEST_F(ProcessListTest, AnEmptySampleLeavesTheCacheAndHistoryAsTheyAre)
{
    sampleAt(10, 500 * MiB);
    source.queue = {{}};
    clock.advance(5s);
    EXPECT_TRUE(list.currentEntries().empty());
    EXPECT_TRUE(list.memoryHistory(10));
}

TEST_F(ProcessListTest, LeakStreakRules)
{
    struct Case
    {
        const char* what;
        std::vector<std::uint64_t> mib;
        int streak;
        bool suspect;
    };
    // A growth of 50 MiB adds one to the streak and one of 30 adds nothing. Two counted growths in
    // a row make a suspect, so 400, 450, 500 gives a streak of 2; a single jump of 200 MiB does so
    // at once with a streak of 1. Falling from 500 to 489 is a drop of 11 and clears the streak,
    // while 495 is a drop of 5 and keeps it. From 100 to 250 each step is 50 MiB, but the process
    // is too small to count.
    const Case cases[] = {
        {"a sudden 200 MiB growth", {300, 500}, 1, true},
        {"two large growths", {400, 450}, 1, false},
        {"three passes of 50 MiB", {400, 450, 500}, 2, true},
        {"30 MiB steps never count", {400, 430, 460}, 0, false},
        {"a drop of more than 10 MiB resets", {400, 450, 500, 489}, 0, false},
        {"a drop of 5 MiB keeps the streak", {400, 450, 500, 495}, 2, true},
        {"small processes never count", {100, 150, 200, 250}, 0, false},
    };
    // A pid of its own for each case keeps one case's history out of the next.
    qint32 pid = 100;
    for (const Case& c : cases) {
        ++pid;
        ProcessInfoEntry last;
        for (std::uint64_t m : c.mib)
            last = sampleAt(pid, m * MiB);
        const auto record = list.memoryHistory(pid);
        ASSERT_TRUE(record) << c.what;
        EXPECT_EQ(record->consecutiveIncreases, c.streak) << c.what;
        EXPECT_EQ(last.isLeakSuspect, c.suspect) << c.what;
        // The growth is signed and covers the last step only: 500 to 489 MiB gives minus 11 MiB.
        EXPECT_EQ(last.memoryGrowthBytes,
                  std::int64_t(c.mib.back() * MiB) - std::int64_t(c.mib[c.mib.size() - 2] * MiB))
            << c.what;
    }
}

TEST_F(ProcessListTest, AnEndedProcessLeavesTheHistorySoAReusedIdStartsAfresh)
{
    sampleAt(42, 500 * MiB);
    sampleAt(42, 700 * MiB);
    ASSERT_EQ(list.memoryHistory(42)->lastGrowth, std::int64_t(200 * MiB));
    // This sample has no pid 42, which is what drops its history.
    sampleAt(43, 10 * MiB);
    EXPECT_FALSE(list.memoryHistory(42));
    // Had the old record stayed, 900 after 700 MiB would read as a growth of 200 MiB and mark the
    // new process as a leak suspect at once.
    const auto reused = sampleAt(42, 900 * MiB);
    EXPECT_EQ(reused.memoryGrowthBytes, 0);
    EXPECT_FALSE(reused.isLeakSuspect);
}

TEST_F(ProcessListTest, TheDetailPassFillsKernelFiguresForTheChosenProcesses)
{
    std::vector<ProcessInfoEntry> sample;
    for (qint32 pid = 1; pid <= 100; ++pid)
        sample.push_back(entry(pid, std::uint64_t(pid) * 100'000, 0, pid == 3 ? 50.0 : 0.0));
    sample[34].isZombie = true;       // pid 35: small and idle, but a zombie
    // One sighting in the wait is enough to be chosen for details, although the entry is reported
    // as hung only after the wait has lasted.
    sample[35].isUnresponsive = true; // pid 36: small and idle, but hung
    source.queue = {sample};
    // One pid for each way of being chosen: zombie, hung, busy and large.
    for (qint32 pid : {35, 36, 3, 100}) {
        details.usage.insert(pid, platform::ProcessResourceUsage{64 * MiB, 4096, 8192});
        details.paths.insert(pid, QStringLiteral("/usr/bin/p%1").arg(pid));
        details.descriptors.insert(pid, platform::DescriptorCounts{3, 2, 9});
        details.priorities.insert(pid, 5);
    }
    const auto entries = list.currentEntries();
    ASSERT_EQ(entries.size(), 100u);
    EXPECT_EQ(entries[0].id, 1) << "the tool's order is kept";
    for (qint32 pid : {35, 36, 3, 100}) {
        const ProcessInfoEntry& e = entries[std::size_t(pid - 1)];
        // The footprint replaces the sampled size: pid 35 came in with 3,500,000 bytes.
        EXPECT_EQ(e.memoryBytes, 64 * MiB) << pid;
        EXPECT_EQ(e.physicalFootprintBytes, 64 * MiB);
        EXPECT_EQ(e.diskReadBytes, 4096u);
        EXPECT_EQ(e.diskWriteBytes, 8192u);
        EXPECT_EQ(e.executablePath, QStringLiteral("/usr/bin/p%1").arg(pid));
        EXPECT_EQ(e.openFileCount, 3);
        EXPECT_EQ(e.openSocketCount, 2);
        EXPECT_EQ(e.totalFdCount, 9);
        EXPECT_EQ(e.nicePriority, 5);
    }
    // The 30 busiest are pid 3 and, all idle alike, pids 1-30 in sample order; the 60
    // largest are pids 41-100.
    EXPECT_TRUE(list.memoryHistory(3));
    // The existence of a history record shows that the pass chose a pid. Pids 30 and 41 are the
    // last of the busiest and the smallest of the largest, and pid 40 falls just between the two
    // groups.
    EXPECT_TRUE(list.memoryHistory(30));
    EXPECT_TRUE(list.memoryHistory(41));
    EXPECT_FALSE(list.memoryHistory(40)) << "neither large, busy, hung nor a zombie";
}

TEST_F(ProcessListTest, TheDetailPassMakesTheResidentSizeExact)
{
    // The sample's resident figure trails the exact sum; the detail pass reads the exact one
    // and the share of memory follows it. A process read without one keeps the sample's.
    ProcessInfoEntry trailing = entry(7, 120 * MiB, 0.73, 0);
    trailing.residentBytes = 120 * MiB;
    ProcessInfoEntry unread = entry(8, 100 * MiB, 0.61, 0);
    unread.residentBytes = 100 * MiB;
    source.queue = {{trailing, unread}};
    // With this total the exact 128 MiB is 128 / 16384, or 0.78125 percent, in place of the
    // sampled 0.73.
    details.memory = 16384 * MiB;
    platform::ProcessResourceUsage usage{64 * MiB, 0, 0};
    usage.residentBytes = 128 * MiB;
    details.usage.insert(7, usage);
    // The resident size is left unset here, so pid 8 keeps both its sampled 100 MiB and its 0.61
    // percent.
    details.usage.insert(8, platform::ProcessResourceUsage{64 * MiB, 0, 0});
    const auto entries = list.currentEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].residentBytes, 128 * MiB);
    EXPECT_DOUBLE_EQ(entries[0].memoryPercent, 0.78125);
    EXPECT_EQ(entries[0].memoryBytes, 64 * MiB) << "the footprint, where there is one";
    EXPECT_EQ(entries[1].residentBytes, 100 * MiB);
    EXPECT_DOUBLE_EQ(entries[1].memoryPercent, 0.61);
}

TEST_F(ProcessListTest, ALeakSuspectsDescriptorsAreCountedNotSorted)
{
    // Above 350 descriptors the inspector shows the leak tag, not files and sockets, so
    // they are not read, except for pid 1, which is never tagged.
    source.queue = {{entry(1, 200 * MiB), entry(5, 200 * MiB), entry(6, 200 * MiB)}};
    // Pids 1 and 5 hold the same counts, so only the pid can explain why one shows its files and
    // sockets and the other just the total of 400.
    details.descriptors.insert(1, platform::DescriptorCounts{300, 60, 400});
    details.descriptors.insert(5, platform::DescriptorCounts{300, 60, 400});
    details.descriptors.insert(6, platform::DescriptorCounts{300, 50, 350});
    const auto entries = list.currentEntries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].openFileCount, 300);
    EXPECT_EQ(entries[0].openSocketCount, 60);
    EXPECT_EQ(entries[1].totalFdCount, 400);
    EXPECT_EQ(entries[1].openFileCount, 0);
    EXPECT_EQ(entries[1].openSocketCount, 0);
    EXPECT_EQ(entries[2].totalFdCount, 350);
    EXPECT_EQ(entries[2].openSocketCount, 50) << "at the limit, still sorted";
}

TEST_F(ProcessListTest, PathsAndDescriptorsAreReadForTheRowsHandedOut)
{
    // As above: pid 3 the busiest, pids 41-100 the largest, pid 40 never chosen.
    std::vector<ProcessInfoEntry> sample;
    // The memory share rises with the pid, so the memory order starts with pids 100 and 99.
    for (qint32 pid = 1; pid <= 100; ++pid)
        sample.push_back(entry(pid, std::uint64_t(pid) * 100'000, double(pid) / 100, pid == 3 ? 50.0 : 0.0));
    for (qint32 pid = 1; pid <= 100; ++pid) {
        details.paths.insert(pid, QStringLiteral("/usr/bin/p%1").arg(pid));
        details.descriptors.insert(pid, platform::DescriptorCounts{1, 1, pid});
        details.usage.insert(pid, platform::ProcessResourceUsage{64 * MiB, 4096, 8192});
    }
    source.queue = {sample};

    const auto busiest = list.top(ProcessSortMode::cpu, 1);
    ASSERT_EQ(busiest.size(), 1u);
    EXPECT_EQ(busiest[0].executablePath, QStringLiteral("/usr/bin/p3"));
    EXPECT_EQ(busiest[0].totalFdCount, 3);
    EXPECT_EQ(details.pathLookups, 1) << "only the row handed out";
    // Index 99 is pid 100. The detail pass has already given it a footprint, but its path waits
    // until a caller receives the row.
    const ProcessInfoEntry kept = list.lastSample()[99];
    EXPECT_EQ(kept.memoryBytes, 64 * MiB) << "the sample keeps its footprints";
    EXPECT_FALSE(kept.executablePath) << "chosen, but not handed out yet";

    list.top(ProcessSortMode::memory, 2);
    list.top(ProcessSortMode::memory, 2);
    // One lookup for pid 3 and one each for pids 100 and 99 make three; the repeated call adds
    // none.
    EXPECT_EQ(details.pathLookups, 3) << "each row is read once per sample";

    const auto all = list.top(ProcessSortMode::memory, 100);
    ASSERT_EQ(all.size(), 100u);
    const auto unchosen = std::find_if(all.begin(), all.end(), [](const auto& e) { return e.id == 40; });
    EXPECT_FALSE(unchosen->executablePath) << "outside the detail pass, as before";
    EXPECT_EQ(unchosen->totalFdCount, 0);
    // Index 40 is pid 41, the smallest of the sixty largest, so it was chosen.
    EXPECT_EQ(list.currentEntries()[40].executablePath, QStringLiteral("/usr/bin/p41"));

    // The busiest pid now names another program: the next sample reads its own path.
    sample[2].startTime = 12345;
    details.paths.insert(3, QStringLiteral("/usr/bin/other"));
    details.descriptors.insert(3, platform::DescriptorCounts{0, 0, 1});
    source.queue = {sample};
    // The clock has not moved in this test, so without this the cached sample would still answer
    // with the old program's path.
    list.invalidateCache();
    const auto reused = list.top(ProcessSortMode::cpu, 1);
    EXPECT_EQ(reused[0].executablePath, QStringLiteral("/usr/bin/other"));
    EXPECT_EQ(reused[0].totalFdCount, 1);
}

TEST_F(ProcessListTest, OnlyAWaitKeptForTenSecondsOfSamplesIsAHang)
{
    struct Sample
    {
        int second;
        bool inWait;
        // The same default throughout makes the samples of a case one process unless a case says
        // otherwise.
        std::uint64_t startTime = 7;
    };
    struct Case
    {
        const char* what;
        std::vector<Sample> samples;
        bool hungAtTheEnd;
    };
    // Ten seconds exactly is already a hang. Leaving the wait starts the count again: after the
    // sample at 4 s the wait runs from 8 to 12, only 4 s. A new start time does the same, so the
    // reused id's wait begins at 11 s and becomes a hang at 22 s, 11 s later.
    const Case cases[] = {
        {"in the wait once", {{0, true}}, false},
        {"in the wait for 9 s", {{0, true}, {3, true}, {6, true}, {9, true}}, false},
        {"in the wait for 11 s", {{0, true}, {4, true}, {8, true}, {11, true}}, true},
        {"two samples 10 s apart", {{0, true}, {10, true}}, true},
        {"out of the wait in between", {{0, true}, {4, false}, {8, true}, {12, true}}, false},
        {"the id reused by another process", {{0, true, 7}, {6, true, 7}, {11, true, 8}}, false},
        {"the reused id's own wait", {{0, true, 7}, {11, true, 8}, {22, true, 8}}, true},
    };
    for (const Case& c : cases) {
        test::QueuedProcessSource samples;
        test::ManualClock time;
        // A new list for each case, as a wait remembered from the case before would count towards
        // this one.
        ProcessList fresh(samples, details, time);
        int at = 0;
        bool hung = false;
        for (const Sample& s : c.samples) {
            // The table gives seconds from the start of the case, while the clock takes steps.
            time.advance(std::chrono::seconds(s.second - at));
            at = s.second;
            ProcessInfoEntry e = entry(42, 1 * MiB);
            e.isUnresponsive = s.inWait; // what the source saw: in the wait now
            e.startTime = s.startTime;
            samples.queue = {{e}};
            // Each listed second must reach the list as a sample of its own, whatever the cache's
            // lifetime.
            fresh.invalidateCache();
            hung = fresh.currentEntries().front().isUnresponsive;
        }
        EXPECT_EQ(hung, c.hungAtTheEnd) << c.what;
    }
}

TEST_F(ProcessListTest, TopSortsAStableCopy)
{
    source.queue = {{entry(1, 0, 5.0, 1.0), entry(2, 0, 9.0, 1.0), entry(3, 0, 5.0, 7.0)}};
    auto ids = [](const std::vector<ProcessInfoEntry>& v) {
        std::vector<qint32> out;
        for (const auto& e : v)
            out.push_back(e.id);
        return out;
    };
    // Sizes are all 0 here, so the memory share decides: 9.0 first, then the two at 5.0 in sample
    // order.
    EXPECT_EQ(ids(list.top(ProcessSortMode::memory, 5)), (std::vector<qint32>{2, 1, 3}));
    // Pids 1 and 2 tie at 1.0. Had the memory call sorted the sample in place, pid 2 would now
    // stand before pid 1 and the answer would be 3, 2.
    EXPECT_EQ(ids(list.top(ProcessSortMode::cpu, 2)), (std::vector<qint32>{3, 1}));
    EXPECT_TRUE(list.top(ProcessSortMode::cpu, 0).empty());
}

TEST(ProcessInfoEntryTest, WhoMayBeTerminated)
{
    struct Case
    {
        qint32 pid;
        const char* name;
        bool expected;
    };
    // Pids 0 and 1 are refused whatever their name. Our own names count inside a longer one, as in
    // MyZelvixTool and QuorvaneHelper, while launchd-helper may be ended although it begins like a
    // system process.
    const Case cases[] = {
        {0, "anything", false},       {1, "init", false},
        {500, "WindowServer", false}, {501, "kernel_task", false},
        {502, "MyZelvixTool", false}, {503, "gnome-shell", false},
        {504, "Xwayland", false},     {505, "pipewire", false},
        {506, "dbus-daemon", false},  {507, "systemd", false},
        {508, "Quorvane", false},     {509, "QuorvaneHelper", false},
        {510, "firefox", true},       {511, "launchd-helper", true},
    };
    for (const Case& c : cases) {
        ProcessInfoEntry e = entry(c.pid, 0);
        e.name = QString::fromUtf8(c.name);
        EXPECT_EQ(e.canTerminate(), c.expected) << c.name;
    }
    ProcessInfoEntry self = entry(qint32(::getpid()), 0);
    // This name is not a protected one, so the refusal has to come from the pid.
    self.name = QStringLiteral("MonitoringTests");
    EXPECT_FALSE(self.canTerminate()) << "our own process";
    ProcessInfoEntry renamed = entry(600, 0);
    // The entry is still named "p600", so only the path can give it away.
    renamed.executablePath = QStringLiteral("/opt/Quorvane.app/Contents/MacOS/Quorvane");
    EXPECT_FALSE(renamed.canTerminate()) << "our executable under any name";
    ProcessInfoEntry kernel = entry(601, 0);
    kernel.isKernelThread = true;
    EXPECT_FALSE(kernel.canTerminate());
    ProcessInfoEntry foreign = entry(602, 0);
    foreign.ownerUid = ::getuid() + 1;
    EXPECT_FALSE(foreign.canTerminate()) << "another user's process";
}

TEST(ProcessInfoEntryTest, DescribesThisMachinesArchitecture)
{
    // An architecture without a name of its own in the table, such as sparcv9, comes back
    // unchanged; an empty one becomes "unknown".
    const std::pair<const char*, const char*> cases[] = {
        {"x86_64", "x86-64"},     {"i386", "x86"},        {"arm64", "ARM64"},
        {"riscv64", "RISC-V 64"}, {"sparcv9", "sparcv9"}, {"", "unknown"},
    };
    for (const auto& [architecture, expected] : cases)
        EXPECT_EQ(ProcessInfoEntry::architectureDescription(QString::fromLatin1(architecture)),
                  QString::fromLatin1(expected));
    const ProcessInfoEntry any = entry(602, 0);
    // The member form describes the machine, not the process, so any entry gives the same answer.
    EXPECT_EQ(any.architectureDescription(),
              ProcessInfoEntry::architectureDescription(QSysInfo::currentCpuArchitecture()));
#if defined(__x86_64__)
    EXPECT_EQ(any.architectureDescription(), QStringLiteral("x86-64")) << "no maker named: it may be AMD's";
#endif
}

} // namespace
} // namespace zelvix
