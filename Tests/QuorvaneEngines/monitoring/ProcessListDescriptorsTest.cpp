#include "MonitoringFakes.h"
#include "monitoring/ProcessList.h"
#include "monitoring/ProcfsProcessSampleSource.h"
#include "fake/FakeProcessTable.h"
#include "linux/ProcfsProcessTable.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zelvix {
namespace {

using namespace std::chrono_literals;

// The descriptors of a row that stays on screen: listed when their count moves, or when the
// last listing is older than its lifetime; otherwise the count alone is asked for.
TEST(ProcessListDescriptorsTest, ARowIsListedAgainWhenItsCountMovesOrItsListingIsOld)
{
    test::QueuedProcessSource source;
    platform::FakeProcessTable details;
    details.countsDescriptors = true;
    test::ManualClock clock;
    ProcessList list{source, details, clock};
    ProcessInfoEntry row;
    row.id = 40;
    row.name = QStringLiteral("editor");
    row.startTime = 4000;
    row.memoryBytes = 80ull << 20;

    struct Step
    {
        const char* name;
        platform::DescriptorCounts held;
        std::uint64_t startTime;
        std::chrono::seconds after;
        int listings;
        platform::DescriptorCounts shown;
    };
    const Step steps[] = {
        {"first sight", {10, 2, 20}, 4000, 0s, 1, {10, 2, 20}},
        {"same count", {10, 2, 20}, 4000, 3s, 0, {10, 2, 20}},
        {"one more file", {11, 2, 21}, 4000, 3s, 1, {11, 2, 21}},
        // A file swapped for a socket leaves the count: the kinds wait for the listing's lifetime.
        {"a file became a socket", {10, 3, 21}, 4000, 3s, 0, {11, 2, 21}},
        {"the listing's lifetime ended", {10, 3, 21}, 4000, ProcessList::descriptorKindsLifetime, 1, {10, 3, 21}},
        {"the pid names another process", {10, 3, 21}, 5000, 3s, 1, {10, 3, 21}},
        // Past the leak count only the total is shown, and the system gives it without a listing.
        {"hundreds opened", {300, 100, 400}, 5000, 3s, 0, {0, 0, 400}},
        {"still hundreds", {300, 100, 450}, 5000, 3s, 0, {0, 0, 450}},
    };
    for (const Step& step : steps) {
        clock.advance(step.after + 1ms);
        row.startTime = step.startTime;
        source.queue = {{row}};
        details.descriptors.insert(row.id, step.held);
        const int before = details.descriptorListings;
        const auto rows = list.top(ProcessSortMode::memory, 1);
        ASSERT_EQ(rows.size(), 1u) << step.name;
        EXPECT_EQ(details.descriptorListings - before, step.listings) << step.name;
        EXPECT_EQ(rows[0].openFileCount, step.shown.files) << step.name;
        EXPECT_EQ(rows[0].openSocketCount, step.shown.sockets) << step.name;
        EXPECT_EQ(rows[0].totalFdCount, step.shown.total) << step.name;
    }
}

// Rows for a caller that shows no descriptors list none; a caller of the same sample that
// shows them still gets them, and the executable is read once for both.
TEST(ProcessListDescriptorsTest, RowsWithoutDescriptorsListNoneAndALaterCallerStillGetsThem)
{
    test::QueuedProcessSource source;
    platform::FakeProcessTable details;
    details.countsDescriptors = true;
    test::ManualClock clock;
    ProcessList list{source, details, clock};
    ProcessInfoEntry row;
    row.id = 40;
    row.name = QStringLiteral("editor");
    row.startTime = 4000;
    row.memoryBytes = 80ull << 20;
    details.descriptors.insert(row.id, platform::DescriptorCounts{10, 2, 20});
    details.paths.insert(row.id, QStringLiteral("/usr/bin/editor"));
    source.queue = {{row}};
    const auto bare = list.top(ProcessSortMode::memory, 1, ProcessList::RowFigures::withoutDescriptors);
    ASSERT_EQ(bare.size(), 1u);
    EXPECT_EQ(bare[0].executablePath, QStringLiteral("/usr/bin/editor"));
    EXPECT_EQ(bare[0].totalFdCount, 0);
    EXPECT_EQ(bare[0].openFileCount, 0);
    EXPECT_EQ(details.descriptorListings, 0);
    EXPECT_EQ(details.pathLookups, 1);

    // The same sample, for a caller that shows them.
    const auto rows = list.top(ProcessSortMode::memory, 1);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].totalFdCount, 20);
    EXPECT_EQ(rows[0].openFileCount, 10);
    EXPECT_EQ(rows[0].openSocketCount, 2);
    EXPECT_EQ(details.descriptorListings, 1);
    EXPECT_EQ(details.pathLookups, 1) << "the executable was read for the first caller";

    // A bare caller's next sample again lists nothing.
    clock.advance(ProcessList::cacheTTL);
    details.descriptors.insert(row.id, platform::DescriptorCounts{11, 2, 21});
    source.queue = {{row}};
    const auto again = list.top(ProcessSortMode::memory, 1, ProcessList::RowFigures::withoutDescriptors);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].totalFdCount, 0);
    EXPECT_EQ(details.descriptorListings, 1);
}

// Descriptors read for one row as it is inspected belong to that very process: one that
// ended, or a new one under its pid, lends it none.
TEST(ProcessListDescriptorsTest, DescriptorsReadNowAreOnlyThoseOfTheRowsOwnProcess)
{
    struct Case
    {
        const char* name;
        qint32 pid;
        std::optional<std::uint64_t> runningSince; // the start time the pid has now
        std::optional<platform::DescriptorCounts> held;
        std::optional<platform::DescriptorCounts> shown;
    };
    const platform::DescriptorCounts some{10, 2, 20};
    const platform::DescriptorCounts hundreds{300, 100, 400};
    const Case cases[] = {
        {"the same process", 40, 4000, some, some},
        {"ended", 40, std::nullopt, some, std::nullopt},
        {"a new process under the pid", 40, 5000, platform::DescriptorCounts{1, 0, 3}, std::nullopt},
        {"refuses its listing", 40, 4000, std::nullopt, std::nullopt},
        {"past the leak count", 40, 4000, hundreds, platform::DescriptorCounts{0, 0, 400, false}},
        {"pid 1 past the leak count", 1, 4000, hundreds, hundreds},
    };
    for (const Case& c : cases) {
        platform::FakeProcessTable table;
        table.records = std::vector<platform::ProcessStatRecord>{};
        if (c.runningSince) {
            platform::ProcessStatRecord record = platform::FakeProcessTable::record(c.pid, QStringLiteral("editor"));
            record.startTime = *c.runningSince;
            table.records->push_back(record);
        }
        if (c.held)
            table.descriptors.insert(c.pid, *c.held);
        ProcessInfoEntry row;
        row.id = c.pid;
        row.name = QStringLiteral("editor");
        row.startTime = 4000;
        const auto read = ProcessList::descriptorsNow(table, row);
        ASSERT_EQ(read.has_value(), c.shown.has_value()) << c.name;
        if (!read)
            continue;
        EXPECT_EQ(read->files, c.shown->files) << c.name;
        EXPECT_EQ(read->sockets, c.shown->sockets) << c.name;
        EXPECT_EQ(read->total, c.shown->total) << c.name;
        EXPECT_EQ(read->kindsRead, c.shown->kindsRead) << c.name;
    }
}

/// A child of this test that opens and closes descriptors when told ('f' opens a file, 's'
/// a socket pair, 'c' closes the newest file) and answers each command once it is done.
class DescriptorChild
{
public:
    DescriptorChild()
    {
        int toChild[2];
        int fromChild[2];
        if (::pipe2(toChild, O_CLOEXEC) != 0 || ::pipe2(fromChild, O_CLOEXEC) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(toChild[1]);
            ::close(fromChild[0]);
            int files[64];
            int count = 0;
            char command = 0;
            while (::read(toChild[0], &command, 1) == 1) {
                if (command == 'f' && count < 64)
                    files[count++] = ::open("/dev/null", O_RDONLY);
                else if (command == 's') {
                    int pair[2];
                    [[maybe_unused]] const int made = ::socketpair(AF_UNIX, SOCK_STREAM, 0, pair);
                } else if (command == 'c' && count > 0)
                    ::close(files[--count]);
                if (::write(fromChild[1], &command, 1) != 1)
                    break;
            }
            ::_exit(0);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        m_to = toChild[1];
        m_from = fromChild[0];
    }
    ~DescriptorChild()
    {
        ::close(m_to); // the child ends at the end of its commands
        ::close(m_from);
        if (m_pid > 0)
            ::waitpid(m_pid, nullptr, 0);
    }
    DescriptorChild(const DescriptorChild&) = delete;
    DescriptorChild& operator=(const DescriptorChild&) = delete;

    qint32 pid() const { return m_pid; }
    bool tell(const char* commands)
    {
        for (const char* c = commands; *c; ++c) {
            char answer = 0;
            if (::write(m_to, c, 1) != 1 || ::read(m_from, &answer, 1) != 1 || answer != *c)
                return false;
        }
        return true;
    }

private:
    pid_t m_pid = -1;
    int m_to = -1;
    int m_from = -1;
};

/// The machine's process table, of which only one process is sampled.
class OneProcessSource final : public ProcessSampleSource
{
public:
    OneProcessSource(platform::ProcessTable& table, MonitorClock& clock, qint32 pid) : m_all(table, clock), m_pid(pid)
    {
    }
    std::vector<ProcessInfoEntry> sample() override
    {
        std::vector<ProcessInfoEntry> one;
        for (ProcessInfoEntry& entry : m_all.sample())
            if (entry.id == m_pid)
                one.push_back(std::move(entry));
        return one;
    }

private:
    ProcfsProcessSampleSource m_all;
    qint32 m_pid;
};

TEST(ProcessListDescriptorsTest, ALiveProcessesRowFollowsTheDescriptorsItOpensAndCloses)
{
    DescriptorChild child;
    ASSERT_GT(child.pid(), 0);
    platform::ProcfsProcessTable table;
    test::ManualClock clock;
    OneProcessSource source(table, clock, child.pid());
    ProcessList list{source, table, clock};

    struct Step
    {
        const char* name;
        const char* commands;
        std::chrono::seconds after;
        bool kindsAsListed;
    };
    const Step steps[] = {
        {"as forked", "", 0s, true},
        {"three files opened", "fff", 3s, true},
        {"a socket pair", "s", 3s, true},
        {"a file closed", "c", 3s, true},
        // Two files for a socket pair: the count stays, the kinds are listed again later.
        {"two files swapped for a socket pair", "ccs", 3s, false},
        {"the listing's lifetime ended", "", ProcessList::descriptorKindsLifetime, true},
    };
    for (const Step& step : steps) {
        ASSERT_TRUE(child.tell(step.commands)) << step.name;
        clock.advance(step.after + 1ms);
        const auto rows = list.top(ProcessSortMode::memory, 1);
        const auto truth = table.descriptorCounts(child.pid());
        ASSERT_EQ(rows.size(), 1u) << step.name;
        ASSERT_TRUE(truth) << step.name;
        EXPECT_EQ(rows[0].totalFdCount, truth->total) << step.name;
        if (step.kindsAsListed) {
            EXPECT_EQ(rows[0].openFileCount, truth->files) << step.name;
            EXPECT_EQ(rows[0].openSocketCount, truth->sockets) << step.name;
        }
    }
}

// The inspector's reading of a live child: its own descriptors while it runs, none for a row
// of another process under its pid (another start time) or once it has ended.
TEST(ProcessListDescriptorsTest, ALiveChildsDescriptorsAreReadOnlyForItsOwnRow)
{
    platform::ProcfsProcessTable table;
    ProcessInfoEntry row;
    {
        DescriptorChild child;
        ASSERT_GT(child.pid(), 0);
        ASSERT_TRUE(child.tell("ffs"));
        const auto record = table.process(child.pid());
        ASSERT_TRUE(record);
        row.id = child.pid();
        row.name = record->name;
        row.startTime = record->startTime;
        const auto read = ProcessList::descriptorsNow(table, row);
        const auto truth = table.descriptorCounts(child.pid());
        ASSERT_TRUE(read);
        ASSERT_TRUE(truth);
        EXPECT_EQ(read->total, truth->total);
        EXPECT_EQ(read->files, truth->files);
        EXPECT_EQ(read->sockets, truth->sockets);
        EXPECT_GE(read->sockets, 2) << "the socket pair";

        ProcessInfoEntry other = row;
        other.startTime = row.startTime + 1;
        EXPECT_FALSE(ProcessList::descriptorsNow(table, other));
    }
    // The child has ended and been reaped.
    EXPECT_FALSE(ProcessList::descriptorsNow(table, row));
}

} // namespace
} // namespace zelvix
