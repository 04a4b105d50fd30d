// The collectors on this machine, checked against /proc read independently. They print
// what they measure so a person can compare with top, free, df and ip.
#include "details/DiskCategoryScanner.h"
#include "monitoring/ProcessList.h"
#include "ProcessTable.h"
#include "monitoring/ProcfsProcessSampleSource.h"
#include "monitoring/SMCFanReader.h"
#include "monitoring/SMCReader.h"
#include "monitoring/SystemStats.h"

#include <QDir>
#include <QFile>
#include <QThreadPool>

#include <gtest/gtest.h>
#include <fcntl.h>
#include <iostream>
#include <thread>
#include <unistd.h>

namespace zelvix {
namespace {

using namespace std::chrono_literals;

// Reads one value from /proc/meminfo in the kernel's unit of 1024 bytes, so callers multiply by
// 1024. Returns nothing if the file cannot be opened or the key is absent.
std::optional<quint64> meminfoKiB(const char* key)
{
    QFile file(QStringLiteral("/proc/meminfo"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith(QByteArray(key) + ':'))
            return line.mid(qsizetype(std::strlen(key)) + 1).trimmed().split(' ').first().toULongLong();
    return std::nullopt;
}

// Counts processes independently of the collectors: each one has a folder in /proc named by its
// number, while entries such as "sys" fail the conversion and add nothing.
int procFolders()
{
    int n = 0;
    for (const QString& name : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numeric = false;
        name.toInt(&numeric);
        n += numeric ? 1 : 0;
    }
    return n;
}

// Shifting by 20 divides by 1048576 and rounds down, so anything below 1 MiB prints as 0.
std::string mib(std::uint64_t bytes)
{
    return std::to_string(bytes >> 20) + " MiB";
}

TEST(LiveMachineTest, ProcessorAndMemory)
{
    const auto cpu = SystemStats::cpuLoad();
    // Has to stop the test on failure, because everything below dereferences the result.
    ASSERT_TRUE(cpu) << "the first call measures over 0.05 s";
    std::cout << "CPUStats: load " << cpu->load << " user " << cpu->userFraction << " system "
              << cpu->systemFraction << " idle " << cpu->idleFraction << " cores " << cpu->coreCount << " (P "
              << cpu->performanceCores << ", E " << cpu->efficiencyCores << ") \""
              << cpu->brandString.toStdString() << "\" load averages " << cpu->loadAverages.one << "/"
              << cpu->loadAverages.five << "/" << cpu->loadAverages.fifteen << " processes "
              << cpu->totalProcesses << " threads " << cpu->totalThreads << " per core";
    for (double c : cpu->coreLoads)
        std::cout << " " << c;
    std::cout << std::endl;
    // The three fractions must cover the whole interval; the tolerance only absorbs floating-point
    // rounding.
    EXPECT_NEAR(cpu->userFraction + cpu->systemFraction + cpu->idleFraction, 1.0, 1e-9);
    EXPECT_EQ(cpu->coreLoads.size(), cpu->coreCount) << "every online processor";
    const int folders = procFolders();
    // The margin grows with the machine: with 300 folders it is 10 + 30 = 40 processes either way.
    EXPECT_NEAR(cpu->totalProcesses, folders, 10 + folders / 10) << "other programs start and end meanwhile";

    const auto memory = SystemStats::memory();
    ASSERT_TRUE(memory);
    std::cout << "MemoryStats: total " << mib(memory->totalBytes) << " available "
              << mib(memory->availableBytes) << " free " << mib(memory->freeBytes) << " active "
              << mib(memory->activeBytes) << " inactive " << mib(memory->inactiveBytes) << " wired "
              << mib(memory->wiredBytes) << " compressed " << mib(memory->compressedBytes) << " app "
              << mib(memory->appMemoryBytes) << " file cache " << mib(memory->fileCacheBytes) << " app heap "
              << mib(memory->appHeapBytes) << " swap " << mib(memory->swapUsedBytes.value_or(0)) << "/"
              << mib(memory->swapTotalBytes.value_or(0)) << " page-ins " << memory->pageIns << " page-outs "
              << memory->pageOuts << " pressure "
              << MemoryPressureLevels::rawValue(memory->pressureLevel).toStdString() << " gpu "
              << (memory->gpuStats ? "yes" : "none") << " compressor "
              << (memory->compressionStats ? "yes" : "none") << std::endl;
    // Compared exactly, since the total stays put between the two readings. Available memory moves
    // all the time, so the next check allows 512 MiB.
    EXPECT_EQ(memory->totalBytes, *meminfoKiB("MemTotal") * 1024);
    EXPECT_NEAR(double(memory->availableBytes), double(*meminfoKiB("MemAvailable") * 1024),
                512.0 * (1 << 20));
    EXPECT_EQ(memory->swapTotalBytes, *meminfoKiB("SwapTotal") * 1024);
    EXPECT_LE(memory->freeBytes, memory->totalBytes);
    // One reading of the counters: the breakdown's rows partition the total exactly.
    std::cout << "Breakdown in bytes: app " << memory->appMemoryBytes << " file cache "
              << memory->fileCacheBytes << " wired " << memory->wiredBytes << " compressed "
              << memory->compressedBytes << " inactive " << memory->inactiveBytes << " free "
              << memory->freeBytes << " reclaimable " << memory->reclaimableBytes.value_or(0) << " of "
              << memory->totalBytes << std::endl;
    EXPECT_EQ(memory->appMemoryBytes + memory->fileCacheBytes + memory->wiredBytes + memory->compressedBytes +
                  memory->inactiveBytes + memory->freeBytes,
              memory->totalBytes);
    // Kernels without pressure information lack this file, and there the level may stay unknown.
    if (QFile::exists(QStringLiteral("/proc/pressure/memory"))) {
        EXPECT_NE(memory->pressureLevel, MemoryPressureLevel::unknown);
    }
}

TEST(LiveMachineTest, DiskNetworkAndSensors)
{
    const auto disk = SystemStats::disk(QStringLiteral("/"));
    ASSERT_TRUE(disk);
    std::cout << "Disk /: " << mib(std::uint64_t(disk->availableBytes)) << " available of "
              << mib(std::uint64_t(disk->totalBytes)) << " (bytes: used "
              << disk->totalBytes - disk->availableBytes << ", available " << disk->availableBytes << ")"
              << std::endl;
    EXPECT_GT(disk->totalBytes, 0);
    // The size is optional, and a scan that gives none is printed as not measured rather than
    // failing the test.
    const std::optional<std::int64_t> apps =
        DiskCategoryScanner::scan(platform::HostPaths(), [] { return false; }).apps;
    std::cout << "Applications on disk: "
              << (apps ? std::to_string(*apps) + " bytes" : std::string("not measured")) << std::endl;

    // A rate needs two samples, so this relies on nothing in the same process having asked for the
    // throughput earlier.
    EXPECT_FALSE(SystemStats::networkThroughput()) << "the first sample only stores";
    // Lets time pass between the two samples, so that the second call has an interval to divide
    // by.
    std::this_thread::sleep_for(600ms);
    const auto rates = SystemStats::networkThroughput();
    ASSERT_TRUE(rates) << "0.6 s after the first";
    std::cout << "Network over 0.6 s: down " << rates->downloadBytesPerSecond << " B/s, up "
              << rates->uploadBytesPerSecond << " B/s" << std::endl;
    EXPECT_GE(rates->downloadBytesPerSecond, 0.0);

    // Only printed, because a machine may have no address, gateway or resolver; absent values show
    // as a dash.
    const NetworkInfo info = SystemStats::networkInfo();
    std::cout << "Network: address " << info.localIP.value_or(QStringLiteral("-")).toStdString()
              << " gateway " << info.gateway.value_or(QStringLiteral("-")).toStdString() << " resolvers "
              << info.dnsServers.join(QLatin1Char(' ')).toStdString() << std::endl;
    std::cout << "Listening ports:";
    for (const auto& p : SystemStats::listeningPorts())
        std::cout << " " << p.processName.toStdString() << "/" << p.pid << "@" << p.address.toStdString()
                  << ":" << p.port;
    std::cout << std::endl;

    // Battery and sensors are missing on many machines, so their values are shown without being
    // judged.
    const auto battery = SystemStats::battery();
    const auto temperature = SMCReader::experimentalCPUTemperatureCelsius();
    std::cout << "Battery: " << (battery ? std::to_string(battery->percentage) + "%" : std::string("none"))
              << ", processor temperature: "
              << (temperature ? std::to_string(*temperature) : std::string("none"))
              << ", fans: " << SMCFanReader::readAll().size() << std::endl;
}

TEST(LiveMachineTest, ProcessList)
{
    // Other programs start and end meanwhile: allow a few beyond what the two counts saw.
    // A burst of short-lived processes (other tests running in parallel) can pass between
    // the counts unseen, so a busy moment is sampled again a few times before judging.
    int before = 0;
    int after = 0;
    std::vector<ProcessInfoEntry> entries;
    // Captures by reference, so each call judges the latest sample. With 300 folders before and
    // 320 after, 290 to 330 entries are accepted.
    const auto withinMargin = [&] {
        return int(entries.size()) >= std::min(before, after) - 10 &&
               int(entries.size()) <= std::max(before, after) + 10;
    };
    // Stops at the first sample within the margin. After five tries the last one is kept and
    // judged below.
    for (int attempt = 0; attempt < 5; ++attempt) {
        // Without this, a retry could be given the cached list again, compared with newer folder
        // counts.
        ProcessList::shared().invalidateCache();
        // Counted directly before and after the listing, so the two numbers enclose the moment it
        // was taken.
        before = procFolders();
        entries = ProcessList::shared().currentEntries();
        after = procFolders();
        if (withinMargin())
            break;
    }
    ASSERT_FALSE(entries.empty());
    EXPECT_TRUE(withinMargin()) << entries.size() << " entries against " << before << " and " << after
                                << " /proc folders";
    const int folders = after;

    const qint32 self = qint32(::getpid());
    const auto me =
        std::find_if(entries.begin(), entries.end(), [self](const auto& e) { return e.id == self; });
    // Stops here if this process is missing, because the iterator is dereferenced from now on.
    ASSERT_NE(me, entries.end());
    EXPECT_FALSE(me->canTerminate()) << "never our own process";
    std::cout << "This process: resident " << me->residentBytes.value_or(0) << " bytes, footprint "
              << me->physicalFootprintBytes.value_or(0) << " bytes" << std::endl;
    // The footprint is filled only by the detail pass, so its presence tells whether the path and
    // descriptor checks below apply.
    if (me->physicalFootprintBytes) { // this process went through the detail pass
        EXPECT_EQ(me->executablePath, QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
        // Standard input, output and error alone normally make three.
        EXPECT_GT(me->totalFdCount, 2);
    }
    // The largest are measured in detail, unless they ended (or turned zombie) before
    // their turn came; on a machine busy with short-lived compilers that can be many,
    // so only require that the detail pass measured some of them.
    const auto largest = ProcessList::shared().top(ProcessSortMode::memory, 8);
    // Counts the entries that went through the detail pass, recognised by their footprint.
    const auto measured = std::count_if(largest.begin(), largest.end(),
                                        [](const ProcessInfoEntry& e) { return bool(e.physicalFootprintBytes); });
    // One that still runs now ran all through the pass, so the pass must have measured it.
    const auto stillRunning = std::count_if(largest.begin(), largest.end(), [](const ProcessInfoEntry& e) {
        // The file is gone once a process has ended and been collected, so failing to open it
        // counts as not running.
        QFile stat(QStringLiteral("/proc/%1/stat").arg(e.id));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        const QByteArray line = stat.readAll();
        // The second field is the program name in parentheses, and the name may itself contain
        // spaces or a closing parenthesis. Searching from the end finds the true end of the field:
        // in "12 (a) b) S 1" the state S stands two characters after the last parenthesis.
        const qsizetype afterName = line.lastIndexOf(')');
        // The length is checked before indexing. Z is a zombie and X a dead process; both still
        // have an entry but no longer run.
        return afterName >= 0 && afterName + 2 < line.size() && line[afterName + 2] != 'Z'
               && line[afterName + 2] != 'X';
    });
    // If all of the largest have ended by now, nothing can be concluded about the pass, so nothing
    // is checked.
    if (stillRunning > 0)
        EXPECT_GE(measured, 1) << stillRunning << " of the largest still run";

    std::cout << "Processes: " << entries.size() << " (/proc folders " << folders
              << "); top by memory:" << std::endl;
    for (const ProcessInfoEntry& e : ProcessList::shared().top(ProcessSortMode::memory, 8))
        std::cout << "  " << e.id << " " << e.name.toStdString() << " cpu " << e.cpuPercent << "% mem "
                  << e.memoryPercent << "% footprint " << mib(e.physicalFootprintBytes.value_or(0))
                  << " resident " << mib(e.residentBytes.value_or(0)) << " read " << e.diskReadBytes
                  << " written " << e.diskWriteBytes << " fds " << e.totalFdCount << " (" << e.openFileCount
                  << " files, " << e.openSocketCount << " sockets) "
                  << e.executablePath.value_or(QStringLiteral("?")).toStdString() << std::endl;
}

TEST(LiveMachineTest, RefreshFinishesWithOneThreadInTheSharedPool)
{
    // A machine with one core gives the shared pool one thread. This process holds
    // hundreds of descriptors, so its listing is split across threads inside the detail
    // pass, itself spread across threads: no part may wait for a thread that never comes.
    QThreadPool& pool = *QThreadPool::globalInstance();
    // The pool is shared by the whole process, so its size is kept here and put back after the
    // refresh.
    const int threads = pool.maxThreadCount();
    pool.setMaxThreadCount(1);
    std::vector<int> opened;
    // Each open gives a separate descriptor for the same device. A failed one is stored as -1 and
    // would show in the counts at the end.
    for (int i = 0; i < 300; ++i)
        opened.push_back(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    // Resident above the size that always earns the detail pass, so this process is read.
    std::vector<char> resident(std::size_t(ProcessList::largeProcessBytes) + (8u << 20), 1);

    // Separate objects instead of the shared list, so that this refresh does not use entries
    // cached by another test. The source is declared first and therefore outlives the list.
    ProcfsProcessSampleSource source(platform::ProcessTable::system());
    ProcessList list(source, platform::ProcessTable::system());
    // This call is the actual test: if a part waited for a second pool thread, it would never
    // return, and the test would hang instead of reporting a failure.
    const auto entries = list.currentEntries();
    // Closed only after the listing, which has to see all 300 descriptors open.
    for (int fd : opened)
        ::close(fd);
    // Restored before the first assertion, since a failing ASSERT leaves the function at once and
    // later tests would then run with a single pool thread.
    pool.setMaxThreadCount(threads);

    const qint32 self = qint32(::getpid());
    const auto me = std::find_if(entries.begin(), entries.end(), [self](const auto& e) { return e.id == self; });
    ASSERT_NE(me, entries.end());
    // A lower bound only, because the process holds other descriptors besides these 300.
    EXPECT_GE(me->totalFdCount, 300);
    EXPECT_GE(me->openFileCount, 300) << "/dev/null has a path";
    // Filling the vector with ones wrote to every page, which makes the memory resident and not
    // merely reserved. It is 8 MiB larger than the limit, which leaves some room in the
    // comparison.
    EXPECT_GE(me->residentBytes.value_or(0), std::uint64_t(ProcessList::largeProcessBytes)) << resident[0];
}

} // namespace
} // namespace zelvix
