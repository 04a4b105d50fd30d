/*
 * Checks the Linux readers of processes, sockets, network settings, memory and graphics figures,
 * mostly against a fixture tree that takes the place of the file system's root, so the expected
 * numbers can be exact. Where the behaviour needs a real kernel, as with descriptor counts, the
 * age of a listing or signals, a test looks at its own process or at a child it starts. The test
 * of processor use instead edits records in a fake table and moves a clock by hand between
 * samples, so the order of its steps matters.
 */
#include "MonitoringFakes.h"
#include "monitoring/ProcfsProcessSampleSource.h"
#include "TestEnvironment.h"
#include "fake/FakeProcessTable.h"
#include "linux/DrmGraphicsAcceleratorReader.h"
#include "linux/LinuxHostInformation.h"
#include "linux/LinuxMemoryCompressorReader.h"
#include "linux/LinuxNetworkConfigurationReader.h"
#include "linux/PidfdProcessSignaller.h"
#include "linux/ProcNetListeningSocketReader.h"
#include "linux/ProcfsProcessTable.h"
#include "linux/PsiMemoryPressureReader.h"
#include "linux/VmstatPagingReader.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zelvix {
namespace {

using namespace std::chrono_literals;

// Points the readers at the fixture tree, while the home folder stays the user's own. The clock
// tick rate and the page size are still those of the running machine, so the tests ask sysconf for
// them or pass in a fixed value.
platform::HostPaths fixtureHost()
{
    return platform::HostPaths(test::fixturePath(QStringLiteral("Monitoring/host")), QDir::homePath());
}

// Gives null when no record has the pid. The pointer leads into the vector passed in, so it is
// good only while that vector lives unchanged.
const platform::ProcessStatRecord* find(const std::vector<platform::ProcessStatRecord>& records, qint32 pid)
{
    for (const auto& r : records)
        if (r.pid == pid)
            return &r;
    return nullptr;
}

TEST(ProcfsProcessTableTest, ReadsTheFixtureTable)
{
    platform::ProcfsProcessTable table(fixtureHost());
    const auto records = table.snapshot();
    ASSERT_TRUE(records);
    std::vector<qint32> pids;
    for (const auto& r : *records)
        pids.push_back(r.pid);
    // The vectors are compared element by element, so the listing has to come out by rising pid,
    // not merely hold the right members.
    EXPECT_EQ(pids, (std::vector<qint32>{1, 2, 57, 100, 150, 200, 300}));

    // The kernel counts processor time and start times in clock ticks, so the expected seconds use
    // the machine's own rate. At 100 ticks a second, 300 ticks are 3 s of processor time, and a
    // start at tick 500000 under an uptime of 10000.5 s gives an age of 5000.5 s.
    const double hz = double(::sysconf(_SC_CLK_TCK));
    const auto* tricky = find(*records, 100);
    // A name may hold parentheses and spaces itself; splitting at the first closing parenthesis
    // would shift the fields that follow.
    EXPECT_EQ(tricky->name, QStringLiteral("tricky) name")) << "the last parenthesis ends the name";
    EXPECT_EQ(tricky->state, 'R');
    EXPECT_EQ(tricky->parentPid, 1);
    EXPECT_DOUBLE_EQ(tricky->cpuSeconds, 300.0 / hz);
    EXPECT_DOUBLE_EQ(tricky->elapsedSeconds, 10000.5 - 500000.0 / hz);
    // The stat line gives resident memory in pages: 2560 pages of 4096 bytes are 10 MiB, the size
    // VmRSS gives in the usage check below.
    EXPECT_EQ(tricky->residentBytes, 2560u * std::uint64_t(::sysconf(_SC_PAGESIZE)));
    EXPECT_EQ(tricky->threadCount, 4);
    EXPECT_EQ(tricky->nice, 5);
    // Compared with the current user and not with a fixed number, so the fixture's entry has to
    // belong to whoever runs the tests.
    EXPECT_EQ(tricky->ownerUid, ::getuid());
    EXPECT_FALSE(tricky->isKernelThread);

    EXPECT_TRUE(find(*records, 2)->isKernelThread);
    EXPECT_TRUE(find(*records, 57)->isKernelThread);
    EXPECT_FALSE(find(*records, 1)->isKernelThread);
    // The kernel cuts the name in stat to 15 bytes, and this one has 21 characters.
    EXPECT_EQ(find(*records, 150)->name, QStringLiteral("averyveryverylongname")) << "completed from argv[0]";
    EXPECT_EQ(find(*records, 200)->state, 'Z');

    const auto usage = table.resourceUsage(100);
    ASSERT_TRUE(usage);
    EXPECT_EQ(usage->physicalFootprintBytes, 3u << 20) << "anonymous pages plus swap";
    EXPECT_EQ(usage->residentBytes, 10u << 20) << "VmRSS";
    EXPECT_EQ(usage->diskReadBytes, 4096u);
    EXPECT_EQ(usage->diskWriteBytes, 8192u);
    EXPECT_FALSE(table.resourceUsage(4242)) << "no such process";

    EXPECT_EQ(table.executablePath(100), QStringLiteral("/usr/bin/python3.11"));
    EXPECT_FALSE(table.executablePath(2));
    const auto fds = table.descriptorCounts(100);
    ASSERT_TRUE(fds);
    EXPECT_EQ(fds->files, 2);
    EXPECT_EQ(fds->sockets, 2);
    // The total takes in other kinds too: 2 files and 2 sockets leave 2 descriptors that are
    // neither.
    EXPECT_EQ(fds->total, 6);
    EXPECT_FALSE(table.descriptorCounts(2));
    // This is the nice value, as in the record, and not the kernel's own priority field, which
    // would be 25 for nice 5.
    EXPECT_EQ(table.priority(100), 5);
    EXPECT_EQ(table.process(150)->nice, -5);
    EXPECT_EQ(table.parentPid(100), 1);
    EXPECT_FALSE(table.parentPid(4242));
}

TEST(ProcfsProcessTableTest, AnonymousPagesFromStatm)
{
    struct Case
    {
        const char* content;
        // Empty where the line can't be read, which is not the same as a known size of 0.
        std::optional<std::uint64_t> bytes;
    };
    // Anonymous memory is the second field less the third: 1200 resident pages less 200 shared
    // ones leave 1000. With 100 resident and 200 shared the result stops at 0, where a plain
    // unsigned subtraction would wrap round to a huge size. Fields after the third aren't needed.
    const Case cases[] = {
        {"5000 1200 200 10 0 900 0\n", 1000u * 4096},
        {"5000 1200 200", 1000u * 4096},
        {"5000 100 200 10 0 900 0\n", 0u},
        {"5000 1200\n", std::nullopt},
        {"", std::nullopt},
        {"5000 x 200 10 0 900 0\n", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::ProcfsProcessTable::anonymousBytesFromStatm(c.content, 4096), c.bytes)
            << c.content;
}

TEST(ProcfsProcessTableTest, ResidentPagesFromStatm)
{
    struct Case
    {
        const char* content;
        std::optional<std::uint64_t> bytes;
    };
    // The size comes from the second field alone, but the third must be there and be a number as
    // well, or the line is rejected. Zero resident pages are a valid reading of 0 bytes.
    const Case cases[] = {
        {"5000 1200 200 10 0 900 0\n", 1200u * 4096},
        {"5000 0 0", 0u},
        {"5000 1200\n", std::nullopt},
        {"", std::nullopt},
        {"5000 1200 x 10 0 900 0\n", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::ProcfsProcessTable::residentBytesFromStatm(c.content, 4096), c.bytes) << c.content;
}

TEST(ProcfsProcessTableTest, TheLiveResidentSizeIsTheExactSum)
{
    // The kernel's exact sum of this process's resident pages, as statm (and ps) give it.
    std::vector<char> touched(32u << 20, 1);
    platform::ProcfsProcessTable table;
    const auto usage = table.resourceUsage(qint32(::getpid()));
    QFile statm(QStringLiteral("/proc/self/statm"));
    ASSERT_TRUE(statm.open(QIODevice::ReadOnly));
    const auto expected = platform::ProcfsProcessTable::residentBytesFromStatm(statm.readAll(), std::uint64_t(::sysconf(_SC_PAGESIZE)));
    ASSERT_TRUE(usage);
    ASSERT_TRUE(usage->residentBytes);
    ASSERT_TRUE(expected);
    // Reading allocates a little between the two reads, never as much as the touched block.
    EXPECT_NEAR(double(*usage->residentBytes), double(*expected), double(4u << 20)) << touched[0];
    // The block was filled with ones, so its pages have been written to and count as resident; a
    // reading that left out anonymous memory would fall below its 32 MiB.
    EXPECT_GE(*usage->residentBytes, std::uint64_t(touched.size()));
}

TEST(ProcfsProcessTableTest, SortsDescriptorsIntoKindsOnlyUpToTheLimit)
{
    platform::ProcfsProcessTable table;
    const qint32 self = qint32(::getpid());
    std::vector<int> opened;
    // Twenty known files keep the file count well away from 0, so sorted and unsorted results
    // can't be mistaken for each other.
    for (int i = 0; i < 20; ++i)
        opened.push_back(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    const auto every = table.descriptorCounts(self);
    ASSERT_TRUE(every);
    // The limits come from a first count, since the number of descriptors the test program already
    // holds isn't known beforehand. If that count were 30, a limit of 29 would give the total
    // without the kinds, and a limit of 30 would still sort them.
    const auto counted = table.descriptorCounts(self, every->total - 1);
    const auto sorted = table.descriptorCounts(self, every->total);
    // Closed before the assertions, since a failing ASSERT returns at once and would leave the
    // descriptors open for later tests.
    for (int fd : opened)
        ::close(fd);
    ASSERT_TRUE(counted);
    ASSERT_TRUE(sorted);
    EXPECT_TRUE(every->kindsRead);
    EXPECT_GE(every->files, 20);
    EXPECT_EQ(counted->total, every->total);
    EXPECT_FALSE(counted->kindsRead);
    // Zero here means not looked at, so kindsRead has to be asked before the kinds are used.
    EXPECT_EQ(counted->files, 0);
    EXPECT_EQ(counted->sockets, 0);
    EXPECT_TRUE(sorted->kindsRead) << "at the limit";
    EXPECT_EQ(sorted->files, every->files);
}

TEST(ProcfsProcessTableTest, CountsTheDescriptorsOfAProcessHoldingHundreds)
{
    platform::ProcfsProcessTable table;
    // What the test program holds already is counted first, so that the checks below can compare
    // differences alone.
    const auto before = table.descriptorCounts(qint32(::getpid()));
    ASSERT_TRUE(before);
    std::vector<int> opened;
    for (int i = 0; i < 150; ++i)
        opened.push_back(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    for (int i = 0; i < 40; ++i) {
        int pair[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
        opened.insert(opened.end(), {pair[0], pair[1]});
    }
    const auto after = table.descriptorCounts(qint32(::getpid()));
    for (int fd : opened)
        ::close(fd);
    ASSERT_TRUE(after);
    // 150 opened files and 40 pairs of 2 sockets make 230. The device file counts among the files,
    // and both ends of a pair count as sockets.
    EXPECT_EQ(after->total - before->total, 230);
    EXPECT_EQ(after->files - before->files, 150);
    EXPECT_EQ(after->sockets - before->sockets, 80);
}

TEST(ProcfsProcessTableTest, MalformedStatLinesAreRejected)
{
    using T = platform::ProcfsProcessTable;
    EXPECT_FALSE(T::parseStat("", 100, 4096, 0));
    EXPECT_FALSE(T::parseStat("12 (short) S 1 2 3", 100, 4096, 0));
    EXPECT_FALSE(T::parseStat("x (name) S 1 1 1 0 -1 0 0 0 0 0 1 1 0 0 20 0 1 0 5 100 3", 100, 4096, 0));
    // The shortest line accepted here ends with the resident page count, the 24th field of stat.
    // The rejected ones above are empty, stop too early or have a pid that is not a number.
    EXPECT_TRUE(T::parseStat("12 (ok) S 1 1 1 0 -1 0 0 0 0 0 1 1 0 0 20 0 1 0 5 100 3", 100, 4096, 0));
}

TEST(ProcfsProcessSampleSourceTest, StatesAndUnresponsiveRulesOnTheFixture)
{
    platform::ProcfsProcessTable table(fixtureHost());
    ProcfsProcessSampleSource source(table);
    const auto entries = source.sample();
    ASSERT_EQ(entries.size(), 7u);
    // Takes the match without comparing it with the end, so ask only for pids the fixture holds.
    // The entry is returned as a copy.
    auto byPid = [&](qint32 pid) {
        return *std::find_if(entries.begin(), entries.end(), [pid](const auto& e) { return e.id == pid; });
    };
    EXPECT_TRUE(byPid(100).isEfficiencyMode) << "nice 5";
    EXPECT_FALSE(byPid(150).isEfficiencyMode) << "nice -5";
    EXPECT_TRUE(byPid(200).isZombie);
    // Uninterruptible wait is not enough: the process must also belong to this user and not be a
    // kernel thread. Pid 57 fails the last condition, and the test after this one covers another
    // user's process.
    EXPECT_TRUE(byPid(300).isUnresponsive) << "this user's process in uninterruptible wait";
    EXPECT_FALSE(byPid(57).isUnresponsive) << "a kernel thread's wait is ordinary";
    EXPECT_TRUE(byPid(57).isKernelThread);
    EXPECT_EQ(byPid(100).threadCount, 4);
    // Passed on in clock ticks as read, not turned into seconds.
    EXPECT_EQ(byPid(100).startTime, 500000u);
    EXPECT_EQ(byPid(100).cpuTime,
              ProcfsProcessSampleSource::formatCpuTime(300.0 / double(::sysconf(_SC_CLK_TCK))));
}

TEST(ProcfsProcessSampleSourceTest, ProcessorUseIsMeasuredBetweenSamples)
{
    platform::FakeProcessTable table;
    test::ManualClock clock;
    auto busy = platform::FakeProcessTable::record(10, QStringLiteral("busy"));
    busy.cpuSeconds = 50;
    busy.elapsedSeconds = 100;
    auto other = platform::FakeProcessTable::record(11, QStringLiteral("theirs"));
    other.state = 'D';
    // State D alone would make this process look stuck; the foreign uid is what has to clear it.
    other.ownerUid = ::getuid() + 1;
    table.records = std::vector{busy, other};
    ProcfsProcessSampleSource source(table, clock);

    // With no earlier sample to compare with, processor time is divided by age: 50 s over 100 s.
    auto first = source.sample();
    EXPECT_DOUBLE_EQ(first[0].cpuPercent, 50.0) << "first sight: the lifetime average";
    EXPECT_FALSE(first[1].isUnresponsive) << "another user's process";

    clock.advance(2s);
    table.records->at(0).cpuSeconds = 53; // 3 s of processor time in 2 s: 1.5 cores
    EXPECT_DOUBLE_EQ(source.sample()[0].cpuPercent, 150.0);

    clock.advance(2s);
    // Without the changed start time, processor time would seem to fall from 53 s to 1 s. Instead
    // the process counts as seen for the first time: 1 s over an age of 4 s is 25 %.
    table.records->at(0).startTime += 1; // the pid now names another process
    table.records->at(0).cpuSeconds = 1;
    table.records->at(0).elapsedSeconds = 4;
    EXPECT_DOUBLE_EQ(source.sample()[0].cpuPercent, 25.0);
}

TEST(ProcfsProcessSampleSourceTest, CpuTimeLooksLikeTheBsdTool)
{
    EXPECT_EQ(ProcfsProcessSampleSource::formatCpuTime(0), QStringLiteral("0:00.00"));
    EXPECT_EQ(ProcfsProcessSampleSource::formatCpuTime(62.031), QStringLiteral("1:02.03"));
    // Minutes are not carried into hours: 7384.5 s are 123 minutes and 4.5 s.
    EXPECT_EQ(ProcfsProcessSampleSource::formatCpuTime(7384.5), QStringLiteral("123:04.50"));
}

TEST(ProcNetListeningSocketReaderTest, MatchesListeningInodesToProcesses)
{
    platform::ProcNetListeningSocketReader reader(fixtureHost());
    auto rows = *reader.listeningSockets();
    // Sorting frees the checks by index from the order in which the reader finds the sockets;
    // where pid and port are equal, the protocol puts IPv4 before IPv6.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return std::tie(a.pid, a.port, a.protocolName) < std::tie(b.pid, b.port, b.protocolName);
    });
    ASSERT_EQ(rows.size(), 3u) << "the nobody-owned listener and the connected socket are not listed";
    EXPECT_EQ(rows[0].pid, 100);
    EXPECT_EQ(rows[0].command, QStringLiteral("tricky) name"));
    EXPECT_EQ(rows[0].port, 631);
    EXPECT_EQ(rows[0].protocolName, QStringLiteral("IPv4"));
    EXPECT_EQ(rows[0].address, QStringLiteral("*"));
    EXPECT_EQ(rows[1].protocolName, QStringLiteral("IPv6"));
    EXPECT_EQ(rows[1].address, QStringLiteral("*"));
    EXPECT_EQ(rows[2].pid, 300);
    EXPECT_EQ(rows[2].port, 8081);
    EXPECT_EQ(rows[2].address, QStringLiteral("[::1]"));

    const auto table = platform::ProcNetListeningSocketReader::parseTable(
        "header\n 1: 0100007F:1F90 00000000:0000 0A 0:0 0:0 0 1000 0 777 1\n", false);
    EXPECT_EQ(table.value(777).address, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(table.value(777).port, 8080);

    EXPECT_EQ(reader.isListening(100), true);
    // A process without a listener gives a definite false, while a missing /proc gives no answer
    // at all. Comparing with false keeps the two apart, since an empty optional is not equal to
    // it.
    EXPECT_EQ(reader.isListening(150), false);
    platform::ProcNetListeningSocketReader nowhere(
        platform::HostPaths(QStringLiteral("/nonexistent"), QDir::homePath()));
    EXPECT_FALSE(nowhere.isListening(100));
    EXPECT_FALSE(nowhere.listeningSockets());
}

TEST(LinuxNetworkConfigurationReaderTest, GatewayFromTheRouteTableAndResolversPastTheLocalStub)
{
    platform::LinuxNetworkConfigurationReader reader(fixtureHost());
    EXPECT_EQ(reader.defaultGateway(), QStringLiteral("192.168.1.254")) << "the lowest metric";
    EXPECT_EQ(reader.dnsServers(), (QStringList{"127.0.0.2", "fe80::1%wlan0"}));
}

TEST(LinuxHostInformationTest, ReadsTheFixtureHost)
{
    platform::LinuxHostInformation host(fixtureHost());
    EXPECT_EQ(host.processorBrand()->trimmed(), QStringLiteral("Intel(R) Core(TM) i7-1260P"));
    const auto topology = host.coreTopology();
    EXPECT_EQ(topology.performance, 2) << "hyper-threads share a core";
    EXPECT_EQ(topology.efficiency, 4);
    EXPECT_EQ(host.loadAverages(), (std::array<double, 3>{0.52, 0.61, 0.70}));
    EXPECT_EQ(host.processCount(), 7);
    EXPECT_EQ(host.threadCount(), 345);
    // Boot time is the present less the fixture's uptime, so subtracting it from now gives the
    // uptime back. The margin of 5 s covers what passes between the two clock readings.
    const auto uptime = std::chrono::system_clock::now() - *host.bootTime();
    EXPECT_NEAR(std::chrono::duration<double>(uptime).count(), 10000.5, 5.0);
    EXPECT_EQ(platform::LinuxHostInformation::parseProcessorList(QStringLiteral("0-2,5,7-8")),
              (QSet<int>{0, 1, 2, 5, 7, 8}));
    EXPECT_TRUE(platform::LinuxHostInformation::parseProcessorList(QStringLiteral("3-1")).isEmpty());
}

// The processor sample's process count is the one of the table's listing moments before,
// or a walk of /proc of its own when there is none.
TEST(LinuxHostInformationTest, CountsTheProcessesTheTableListedMomentsBefore)
{
    platform::ProcfsProcessTable table;
    platform::LinuxHostInformation host(platform::HostPaths(), &table);
    // Asked before the table has made a listing, so the host has to count for itself; a snapshot
    // taken earlier would leave that path untested.
    const auto walked = host.processCount();
    ASSERT_TRUE(walked);
    EXPECT_GT(*walked, 1);
    const auto listing = table.snapshot();
    ASSERT_TRUE(listing);
    EXPECT_TRUE(find(*listing, qint32(::getpid())));
    // Holds even if processes have come or gone since, because the listing's size is taken over
    // and nothing is counted anew.
    EXPECT_EQ(host.processCount(), std::int64_t(listing->size()));
}

TEST(KernelCountersTest, PagingPressureCompressorAndGraphicsFromTheFixture)
{
    // The page size is handed in, so the expected counts stay the same on machines with larger
    // pages.
    EXPECT_EQ(platform::VmstatPagingReader(fixtureHost(), 4096).paging()->pageIns, 10240u);
    EXPECT_EQ(platform::VmstatPagingReader(fixtureHost(), 4096).paging()->pageOuts, 2048u);
    EXPECT_EQ(platform::PsiMemoryPressureReader(fixtureHost()).pressureLevel(),
              platform::MemoryPressureReader::warning);
    const platform::HostPaths nowhere(QStringLiteral("/nonexistent"), QDir::homePath());
    EXPECT_FALSE(platform::PsiMemoryPressureReader(nowhere).pressureLevel())
        << "no stall information: unknown";

    platform::LinuxMemoryCompressorReader zram(fixtureHost(), {}, 4096);
    const auto figures = zram.compressor();
    ASSERT_TRUE(figures);
    // Zram alone: 25,600 pages of 4096 bytes are 100 MiB, held in 28 MiB.
    EXPECT_EQ(figures->bytesUsed, 29'360'128u);
    EXPECT_EQ(figures->pagesCompressed, 25'600u);
    // Both byte counts are added to the zram figures: 29,360,128 + 640,000 = 30,000,128 bytes
    // used, and 4,096,000 / 4096 = 1000 pages on top of 25,600.
    zram.setZswapFigures([] {
        return std::make_optional(std::pair<std::uint64_t, std::uint64_t>{640'000, 4'096'000});
    });
    EXPECT_EQ(zram.compressor()->bytesUsed, 30'000'128u);
    EXPECT_EQ(zram.compressor()->pagesCompressed, 26'600u);
    EXPECT_FALSE(platform::LinuxMemoryCompressorReader(nowhere).compressor());

    const auto cards = platform::DrmGraphicsAcceleratorReader(fixtureHost()).performanceStatistics();
    ASSERT_EQ(cards.size(), 2u);
    // A card without figures keeps its place as an empty entry, so the position still tells the
    // cards apart.
    EXPECT_FALSE(cards[0]);
    EXPECT_EQ(cards[1]->deviceUtilizationPercent, 37.0);
    EXPECT_EQ(cards[1]->allocatedSystemMemoryBytes, 4294967296ull);
}

// A listing that may follow another by moments takes that one over; any other lists anew.
TEST(ProcfsProcessTableTest, ARecentSnapshotIsTheLastOneWhileItIsYoungEnough)
{
    platform::ProcfsProcessTable table;
    const auto before = table.snapshot();
    ASSERT_TRUE(before);
    QProcess child;
    // Started after the first listing, so the child's presence tells a new listing from the old
    // one.
    child.start(QStringLiteral("/bin/sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(child.waitForStarted());
    const auto pid = qint32(child.processId());
    ASSERT_FALSE(find(*before, pid));

    // These three calls depend on their order: an hour accepts the earlier listing, 0 ms refuses
    // it and makes a new one, and that one then answers the last call.
    EXPECT_FALSE(find(*table.recentSnapshot(std::chrono::hours(1)), pid)) << "the listing before it started";
    EXPECT_TRUE(find(*table.recentSnapshot(0ms), pid)) << "listed anew";
    EXPECT_TRUE(find(*table.recentSnapshot(std::chrono::hours(1)), pid)) << "the new listing is the last one";
    child.kill();
    child.waitForFinished();
}

TEST(PidfdProcessSignallerTest, SignalsOnlyTheProcessThatWasShown)
{
    QProcess child;
    child.start(QStringLiteral("/bin/sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(child.waitForStarted());
    const auto pid = qint32(child.processId());
    platform::ProcfsProcessTable table;
    // A pid can be given out again, so the start time and name are noted here and handed back to
    // send, which compares them with the process it finds.
    const auto record = table.process(pid);
    ASSERT_TRUE(record);
    platform::PidfdProcessSignaller signaller(table);
    using Outcome = platform::ProcessSignaller::Outcome;

    EXPECT_EQ(signaller.send(1, 0, QStringLiteral("init"), SIGTERM), Outcome::refused);
    EXPECT_EQ(signaller.send(pid, record->startTime + 1, record->name, SIGTERM), Outcome::gone)
        << "a reused pid has another start time";
    EXPECT_EQ(signaller.send(pid, record->startTime, QStringLiteral("other"), SIGTERM), Outcome::gone);
    EXPECT_EQ(child.state(), QProcess::Running);
    EXPECT_EQ(signaller.send(pid, record->startTime, record->name, SIGTERM), Outcome::sent);
    // The child must have ended and been collected before the last send; until then a zombie with
    // the same pid, start time and name would remain in /proc.
    EXPECT_TRUE(child.waitForFinished(5000));
    EXPECT_EQ(signaller.send(pid, record->startTime, record->name, SIGTERM), Outcome::gone);
}

} // namespace
} // namespace zelvix
