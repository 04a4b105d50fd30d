// The disk benchmark engine beside fio running the engine's own pattern, in one run and one
// folder (beside the build, not /tmp, which may be memory), every fio job matching the engine:
// - sequential 4 MiB blocks over the same file size: synchronous writes (O_SYNC) to a new file
//   that grows with each block, an fsync at the end; then direct-I/O reads (O_DIRECT);
// - 400 random 4 KiB writes (O_SYNC, an fsync at the end), then 400 random direct reads, at
//   fresh offsets each run (the engine draws them anew; fio would repeat its seed, and its
//   reads would meet the very pages its writes had just put in the host's cache), drawn
//   with replacement as the engine draws them;
// - one transfer at a time (fio's sync engine, iodepth 1: read(2) and write(2), each random
//   transfer after an lseek(2), as the engine's calls), the same bytes (the engine's 256-byte block
//   pattern and its 0x7E random pages, never fio's random fill: a disk that compresses or
//   deduplicates sees the same data from both), no access-pattern hints, and each phase
//   starting with the file's pages dropped from the page cache (POSIX_FADV_DONTNEED) before
//   its clock starts: the engine drops them as it opens the file, and so does this program
//   for fio, whose own invalidate would count the dropping (20-40 ms for 512 MiB, 5-13 % of a
//   sequential read) as transfer time.
// The goal is every figure within 10 % of fio's. fio comes from scripts/bootstrap. Nothing
// leaves the folder.
// A shared disk's speed drifts from one second to the next, so each of fio's jobs runs right
// beside the engine's phase it matches (from the engine's progress reports between its timed
// phases), just before it in one round and just after it in the next; each phase, on either
// side, starts from a settled disk (see `settle`). Each round gives the
// engine's share of fio's figure (the *_ratio counters); the script compares the medians. The
// 400 random transfers take 20-60 ms a side, so one burst of other traffic moves a round's
// ratio by a third: twenty rounds keep the medians steady where twelve swung by a tenth.
// Both sides' random phases run on one CPU, the one taking the disk's completions (fio's job
// through --cpus_allowed, the engine's thread pinned): each of their 4 KiB transfers waits on one
// completion, a lone reader lands on whichever CPU the scheduler picks, and on this virtual
// machine that alone moved a random read's latency by half. The sequential phases' 4 MiB
// transfers are left to the scheduler on both sides (fio's read ran 6 % slower pinned there).
// A 4 MiB direct transfer reaches the disk in one request only from a buffer whose pages lie side
// by side: the engine's buffer is asked for in huge pages, and fio's sequential read gets them too
// (see `fioHasHugePages`). Each side's sequential read counts the requests the disk completed for
// it (its /sys stat), which shows it.
// As a reference beside both, after fio's random-read job and a rest of its own the same 400
// calls run here in a plain loop on fio's file, from its pages dropped (randread_plain_ratio).

#include "BlockDevice.h"
#include "care/DiskBenchmarkService.h"
#include "DiskInterruptCpu.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

using namespace zelvix;

namespace {

constexpr int kSizeMB = 512;

const QString& folder()
{
    static QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/disk-benchmark-XXXXXX"));
    static const QString path = dir.path();
    return path;
}

/// The CPU both sides' random phases run on: the one taking the disk's completions, or, when
/// that is not to be found, the one this thread is on.
int sharedCpu()
{
    static const int cpu = [] {
        const int disks = bench::diskInterruptCpu(folder());
        return disks >= 0 ? disks : ::sched_getcpu();
    }();
    return cpu;
}

/// Keeps this thread on the shared CPU (`held`) or lets it run anywhere it could at first.
void holdSharedCpu(bool held)
{
    static const cpu_set_t anywhere = [] {
        cpu_set_t set;
        CPU_ZERO(&set);
        ::sched_getaffinity(0, sizeof set, &set);
        return set;
    }();
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sharedCpu(), &one);
    ::sched_setaffinity(0, sizeof(cpu_set_t), held ? &one : &anywhere);
}

/// fio's job on the shared CPU.
QString sharedCpuArgument()
{
    return QStringLiteral("--cpus_allowed=%1").arg(sharedCpu());
}

const QString kHugePagePool = QStringLiteral("/proc/sys/vm/nr_hugepages");

/// The huge pages the kernel holds reserved; -1 when that cannot be read.
int hugePagePool()
{
    QFile pool(kHugePagePool);
    bool number = false;
    const int pages = pool.open(QIODevice::ReadOnly) ? pool.readAll().trimmed().toInt(&number) : -1;
    return number ? pages : -1;
}

bool setHugePagePool(int pages)
{
    QFile pool(kHugePagePool);
    return pool.open(QIODevice::WriteOnly) && pool.write(QByteArray::number(pages) + '\n') > 0;
}

/// Whether fio's sequential read takes its buffer from huge pages, as the engine's does. fio takes
/// them only from the kernel's reserved pool (`--iomem=shmhuge`), so this reserves four more
/// (8 MiB) for the run where it may (as root) and gives them back at exit. Without them fio's
/// scattered 4 KiB pages split each of its transfers into several requests: 6 against the
/// engine's 1 here, at 0.4 of the engine's throughput.
bool fioHasHugePages()
{
    static const int before = hugePagePool();
    static const bool reserved = [] {
        if (before < 0 || !setHugePagePool(before + 4))
            return false;
        std::atexit([] { setHugePagePool(before); });
        // The kernel reserves what it finds whole; fio's 4 MiB buffer needs three at most.
        return hugePagePool() >= before + 3;
    }();
    return reserved;
}

/// Drops the file's pages from the page cache, as the engine does before each phase's clock.
void dropCachedPages(const QString& file)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

/// The engine's sequential block, byte k being (k mod 256) xor 0x5A, as fio writes a pattern.
QString blockPattern()
{
    QByteArray bytes(256, 0);
    for (int k = 0; k < 256; ++k)
        bytes[k] = char(k ^ 0x5A);
    return QStringLiteral("0x") + QString::fromLatin1(bytes.toHex());
}

/// Lets a measured phase start from a settled disk: writes out what the file system holds
/// pending (other programs' files too) and gives the virtual disk time to drain the fast cache
/// below its flushes. Without it the side writing second met the half gigabyte the first had
/// just left there and wrote at the disk's sustained pace (about 400 MB/s here), while the first
/// wrote at the cache's (about 1,300 MB/s), whichever side it was: 10 rounds out of 10. The
/// other phases get a shorter rest before them, on both sides alike, so that neither meets the
/// other's flushes still draining below: the side reading right after the random writes read
/// slower, whichever it was.
void settle(std::chrono::milliseconds rest)
{
    const int fd = ::open(QFile::encodeName(folder()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::syncfs(fd);
        ::close(fd);
    }
    std::this_thread::sleep_for(rest);
}

constexpr std::chrono::milliseconds kRestBeforeWrite{2000};
constexpr std::chrono::milliseconds kRestBeforeOthers{1000};

/// One fio job over `file`; answers its JSON "jobs"[0] entry, empty when fio failed.
QJsonObject fio(const QString& file, const QString& mode, const QString& blockSize, const QStringList& extra)
{
    QProcess process;
    QStringList arguments{QStringLiteral("--name=zelvix"),
                          QStringLiteral("--filename=") + file,
                          QStringLiteral("--rw=") + mode,
                          QStringLiteral("--bs=") + blockSize,
                          QStringLiteral("--size=%1M").arg(kSizeMB),
                          // read(2)/write(2), with an lseek(2) before each random transfer, as
                          // the engine moves (psync's pread/pwrite is one call fewer each).
                          QStringLiteral("--ioengine=sync"),
                          QStringLiteral("--iodepth=1"),
                          QStringLiteral("--invalidate=0"),
                          QStringLiteral("--fadvise_hint=0"),
                          QStringLiteral("--scramble_buffers=0"),
                          QStringLiteral("--output-format=json")};
    arguments += extra;
    // Started from a free thread, so that only fio's job, not its parent, shares a random
    // phase's CPU.
    holdSharedCpu(false);
    process.start(QStringLiteral("/usr/bin/fio"), arguments);
    if (!process.waitForFinished(600'000) || process.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(process.readAllStandardOutput())
        .object()
        .value(QStringLiteral("jobs"))
        .toArray()
        .first()
        .toObject();
}

double megabytesPerSecond(const QJsonObject& job, const char* side)
{
    return job.value(QLatin1String(side)).toObject().value(QStringLiteral("bw_bytes")).toDouble() / 1048576.0;
}

double iops(const QJsonObject& job, const char* side)
{
    return job.value(QLatin1String(side)).toObject().value(QStringLiteral("iops")).toDouble();
}

/// 400 random 4 KiB direct reads of `file` as fio's sync engine makes them (an lseek(2), then a
/// read(2), into one page-aligned page), at offsets drawn before the clock starts, as the
/// engine draws them; answers the reads per second, 0 when the file could not be read.
double plainRandomReads(const QString& file)
{
    constexpr int kReads = 400;
    constexpr off_t kPage = 4096;
    const off_t pages = off_t(kSizeMB) * 1024 * 1024 / kPage;
    std::mt19937_64 generator{std::random_device{}()};
    std::uniform_int_distribution<off_t> page(0, pages - 1);
    std::vector<off_t> offsets(kReads);
    for (off_t& offset : offsets)
        offset = page(generator) * kPage;
    void* buffer = nullptr;
    if (::posix_memalign(&buffer, kPage, kPage) != 0)
        return 0;
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_DIRECT | O_CLOEXEC);
    double perSecond = 0;
    if (fd >= 0) {
        bool whole = true;
        const auto start = std::chrono::steady_clock::now();
        for (const off_t offset : offsets)
            whole = whole && ::lseek(fd, offset, SEEK_SET) == offset && ::read(fd, buffer, kPage) == kPage;
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        ::close(fd);
        if (whole && spent.count() > 0)
            perSecond = kReads / spent.count();
    }
    std::free(buffer);
    return perSecond;
}

/// fio's job for one of the engine's four timed phases, in the engine's order: sequential
/// write, sequential read, random write, random read.
QJsonObject fioPhase(int phase, const QString& file)
{
    switch (phase) {
    case 0:
        // A new file, as the engine's (a removal's discards go out in the settling).
        QFile::remove(file);
        settle(kRestBeforeWrite);
        // fio would otherwise reserve the whole file before it starts the clock; the engine's
        // file grows with each block.
        return fio(file, QStringLiteral("write"), QStringLiteral("4M"),
                   {"--sync=1", "--end_fsync=1", "--fallocate=none", "--buffer_pattern=" + blockPattern()});
    case 1:
        settle(kRestBeforeOthers);
        dropCachedPages(file);
        return fio(file, QStringLiteral("read"), QStringLiteral("4M"),
                   fioHasHugePages() ? QStringList{"--direct=1", "--iomem=shmhuge"} : QStringList{"--direct=1"});
    case 2:
        settle(kRestBeforeOthers);
        dropCachedPages(file);
        return fio(file, QStringLiteral("randwrite"), QStringLiteral("4k"),
                   {"--sync=1", "--end_fsync=1", "--number_ios=400", "--buffer_pattern=0x7E",
                    "--randrepeat=0", "--norandommap", sharedCpuArgument()});
    default:
        settle(kRestBeforeOthers);
        dropCachedPages(file);
        return fio(file, QStringLiteral("randread"), QStringLiteral("4k"),
                   {"--direct=1", "--number_ios=400", "--randrepeat=0", "--norandommap",
                    sharedCpuArgument()});
    }
}

/// The engine's progress reports that fall between its timed phases, in order: before the
/// sequential write, after it, before the random write, before the random read, after it.
/// fio's job for a phase runs at the report just before the engine's phase or just after it,
/// so both sides of a pair meet the disk within seconds of each other.
constexpr double kBetweenPhases[] = {0.05, 0.32, 0.6, 0.77, 0.94};

void BM_EngineBesideFio(benchmark::State& state)
{
    DiskBenchmarkService::Environment environment = DiskBenchmarkService::Environment::system();
    environment.folder = folder();
    const QString fioFile = folder() + QStringLiteral("/fio.bin");
    static int round = 0;
    const bool engineFirst = round++ % 2 == 0;
    state.SetLabel("CPU " + std::to_string(sharedCpu()));
    const QString disk = bench::blockDeviceFolder(folder());
    for (auto _ : state) {
        QJsonObject jobs[4];
        double plainReads = 0;
        // Requests the disk completed during each side's sequential read.
        qint64 engineReadRequests = 0;
        qint64 fioReadRequests = 0;
        int ran = 0;
        std::size_t next = 0;
        // The random phases report their first operation at the fraction they start with, but
        // by then `next` has moved past it.
        const auto betweenPhases = [&](double fraction, const QString&) {
            if (next == std::size(kBetweenPhases) || fraction != kBetweenPhases[next])
                return;
            const std::size_t report = next++;
            if (report == 2)
                engineReadRequests += bench::completedReads(disk);
            const int phase = int(report) - (engineFirst ? 1 : 0);
            if (phase >= 0 && phase < 4) {
                const qint64 readsBefore = bench::completedReads(disk);
                jobs[phase] = fioPhase(phase, fioFile);
                if (phase == 1)
                    fioReadRequests = bench::completedReads(disk) - readsBefore;
                if (phase == 3) {
                    // Run right after fio's job, the loop met the disk still warm from fio's
                    // reads and read faster than either side (fio 0.87 of it, the engine 0.95).
                    settle(kRestBeforeOthers);
                    dropCachedPages(fioFile);
                    holdSharedCpu(true);
                    plainReads = plainRandomReads(fioFile);
                }
                ++ran;
            }
            // One of the engine's phases comes next, after every report but the last: the
            // engine's phase `report`, on the shared CPU when it is a random one.
            if (report + 1 < std::size(kBetweenPhases))
                settle(report == 0 ? kRestBeforeWrite : kRestBeforeOthers);
            holdSharedCpu(report == 2 || report == 3);
            if (report == 1)
                engineReadRequests -= bench::completedReads(disk);
        };
        const DiskBenchmarkResult engine =
            DiskBenchmarkService::runBenchmark(kSizeMB, true, betweenPhases, environment);
        QFile::remove(fioFile);
        if (ran != 4) {
            state.SkipWithError("the engine's progress reports no longer mark its phases");
            return;
        }

        const auto pair = [&](const char* name, double ours, double theirs) {
            state.counters[std::string("engine_") + name] = ours;
            state.counters[std::string("fio_") + name] = theirs;
            state.counters[std::string(name) + "_ratio"] = theirs > 0 ? ours / theirs : 0;
        };
        pair("write_MBs", engine.writeSpeedMBs, megabytesPerSecond(jobs[0], "write"));
        pair("read_MBs", engine.readSpeedMBs, megabytesPerSecond(jobs[1], "read"));
        pair("randwrite_IOPS", engine.randomWriteIOPS.value_or(0), iops(jobs[2], "write"));
        pair("randread_IOPS", engine.randomReadIOPS.value_or(0), iops(jobs[3], "read"));
        // fio's count takes in the rest before its job and its own start too (a few requests
        // at most: its program and libraries are in the page cache by then).
        const double transfers = kSizeMB / 4.0;
        state.counters["engine_read_requests_per_transfer"] = double(engineReadRequests) / transfers;
        state.counters["fio_read_requests_per_transfer"] = double(fioReadRequests) / transfers;
        state.counters["fio_read_huge_pages"] = fioHasHugePages() ? 1 : 0;
        state.counters["plain_randread_IOPS"] = plainReads;
        state.counters["randread_plain_ratio"] = plainReads > 0 ? engine.randomReadIOPS.value_or(0) / plainReads : 0;
        state.counters["fio_randread_plain_ratio"] = plainReads > 0 ? iops(jobs[3], "read") / plainReads : 0;
    }
}
BENCHMARK(BM_EngineBesideFio)->Iterations(1)->Repetitions(20)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
