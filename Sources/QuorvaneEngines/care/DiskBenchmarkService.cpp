/*
 * Times a sequential write, a sequential read and, on request, random 4 KiB writes and reads of
 * one scratch file, then adds the disk's SMART verdict and description. The order matters: the
 * later phases work on the file that the first one filled. Transfers, clock, random numbers and
 * cancellation come through the Environment, so a caller can replace them. A sequential phase that
 * fails ends the run with an exception, while a random phase that cannot open the file only leaves
 * its figures empty. Runs on this machine's environment share a quit flag that is never cleared.
 */
#include "care/DiskBenchmarkService.h"

#include "care/BenchmarkFileIO.h"
#include "care/DiskBenchmarkError.h"
#include "care/DiskInfoSource.h"
#include "NumberFormat.h"
#include "texts/Text.h"

#include <QDir>
#include <QStandardPaths>
#include <QUuid>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>
#include <sys/mman.h>
#include <sys/vfs.h>

#ifndef TMPFS_MAGIC
#define TMPFS_MAGIC 0x01021994
#endif

namespace zelvix::DiskBenchmarkService {
namespace {

constexpr std::int64_t kMegabyte = 1'048'576;
// Exactly two huge pages of 2,097,152 bytes, so alignedBuffer takes its huge-page path for this
// size but not for a 4096-byte page.
constexpr std::size_t kBlockSize = 4'194'304;
constexpr std::size_t kPageSize = 4096;
constexpr std::int64_t kRandomOperationCap = 400;
constexpr std::int64_t kRandomReportEvery = 80;

struct FreeDeleter
{
    void operator()(void* memory) const { std::free(memory); }
};
using Buffer = std::unique_ptr<unsigned char, FreeDeleter>;

constexpr std::size_t kHugePageSize = 2'097'152;

/// Page-aligned, as direct I/O needs. A buffer of whole huge pages asks for them: a direct
/// transfer goes to the disk in one request only while its pages lie side by side in memory
/// (a virtual disk here takes 254 separate pieces per request), and 4 KiB pages wherever the
/// allocator found them split each 4 MiB read into 2-8 requests, the sequential read's figure
/// swinging between 1.2 and 2.4 GB/s with them on a disk that reads 4.5 GB/s in one.
Buffer alignedBuffer(std::size_t size, unsigned char fill)
{
    const bool huge = size % kHugePageSize == 0;
    // aligned_alloc wants a size that is a multiple of the alignment. Both sizes used here,
    // kBlockSize and kPageSize, meet that; a new caller has to as well.
    Buffer buffer(static_cast<unsigned char*>(std::aligned_alloc(huge ? kHugePageSize : kPageSize, size)));
    if (!buffer)
        throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    if (huge)
        ::madvise(buffer.get(), size, MADV_HUGEPAGE); // only advice: 4 KiB pages still work
#endif
    // Touching every byte makes the kernel back the buffer with memory now, before a caller starts
    // its clock. It comes after the madvise so that the advice is in place at the first touch.
    std::memset(buffer.get(), fill, size);
    return buffer;
}

/// Removes the scratch file on every way out, once this run has made it, and holds it
/// locked in between, so no sweep of leftovers takes it.
class ScratchFile
{
public:
    ScratchFile(BenchmarkFileIO& io, QString path) : m_io(io), m_path(std::move(path)) {}
    ~ScratchFile()
    {
        // If creation failed, the name may belong to a file this run did not make, so it is left
        // alone. The lock is released only after the removal, which leaves no moment when a sweep
        // could find the file unlocked.
        if (m_created)
            m_io.remove(m_path);
        m_io.releaseLock(m_lock);
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const QString& path() const { return m_path; }
    void markCreated()
    {
        m_created = true;
        // This may yield -1; the run then goes on without a lock, and releaseLock ignores the
        // negative value.
        m_lock = m_io.holdLock(m_path);
    }

private:
    BenchmarkFileIO& m_io;
    QString m_path;
    bool m_created = false;
    int m_lock = -1;
};

std::atomic<bool>& quitting()
{
    static std::atomic<bool> flag{false};
    return flag;
}

// Leftovers are files written before this process began: a run of another instance that
// has just created its file, and not yet locked it, is newer than that.
const std::chrono::system_clock::time_point kProcessStart = std::chrono::system_clock::now();

double seconds(std::int64_t start, std::int64_t end)
{
    return double(end - start) / 1'000'000'000.0;
}

// The default value stands for a phase that did not run: no figures, and 0 seconds added to the
// total duration.
struct RandomPhase
{
    std::optional<double> iops;
    std::optional<double> megabytesPerSecond;
    double seconds = 0;
};

RandomPhase measured(std::int64_t operations, double interval)
{
    RandomPhase phase;
    phase.seconds = interval;
    // For example, 400 operations in 0.5 s give 800 operations per second and 400 × 4096 /
    // 1,048,576 / 0.5 = 3.125 MB/s. An interval of 0 or less leaves both figures empty instead of
    // dividing by it.
    if (interval > 0) {
        phase.iops = double(operations) / interval;
        phase.megabytesPerSecond = (double(operations) * double(kPageSize) / double(kMegabyte)) / interval;
    }
    return phase;
}

} // namespace

QString scratchFolder()
{
    const QString temporary = QDir::tempPath();
    struct statfs facts
    {
    };
    if (::statfs(QFile::encodeName(temporary).constData(), &facts) == 0 && facts.f_type == TMPFS_MAGIC) {
        const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                              QStringLiteral("/zelvix");
        // When the cache folder cannot be made, the temporary folder is used after all.
        if (QDir().mkpath(cache))
            return cache;
    }
    return temporary;
}

Environment Environment::system()
{
    // Static because the environment keeps only a pointer to it. The class has no data members, so
    // overlapping runs can share the object.
    static BenchmarkFileIO io;
    Environment environment;
    environment.io = &io;
    environment.folder = scratchFolder();
    environment.newIdentifier = [] { return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(); };
    environment.nanoseconds = [] {
        return std::int64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                std::chrono::steady_clock::now().time_since_epoch())
                                .count());
    };
    environment.uniform = [](std::uint32_t bound) { return ::arc4random_uniform(bound); };
    environment.diskInfo = &DiskInfoSource::system();
    environment.now = [] { return QDateTime::currentDateTime(); };
    environment.cancelled = [] { return quitting().load(); };
    return environment;
}

void cancelRunsForQuit()
{
    // Only environments that ask this flag are affected, as the one from system() does; a run
    // given another cancelled function follows that instead.
    quitting().store(true);
}

DiskBenchmarkResult runBenchmark(int fileSizeMB, bool includeRandom4K, const Progress& progress)
{
    return runBenchmark(fileSizeMB, includeRandom4K, progress, Environment::system());
}

DiskBenchmarkResult runBenchmark(int fileSizeMB, bool includeRandom4K, const Progress& progress,
                                 const Environment& environment)
{
    BenchmarkFileIO& io = *environment.io;
    const auto report = [&](double fraction, const QString& text) {
        if (progress)
            progress(fraction, text);
    };
    const auto stopIfCancelled = [&] {
        if (environment.cancelled && environment.cancelled())
            throw DiskBenchmarkCancelled();
    };
    const QString prefix = QString::fromLatin1(scratchPrefix);
    // This static call works on the real folder even when the environment brings its own io
    // object.
    BenchmarkFileIO::sweepLeftovers(environment.folder, prefix, kProcessStart);
    // Only fixes the name for now. Nothing is removed on the way out until markCreated has been
    // called.
    ScratchFile scratch(io, QDir(environment.folder)
                                .filePath(prefix + environment.newIdentifier() + QStringLiteral(".bin")));

    const std::int64_t bytes = std::int64_t(fileSizeMB) * kMegabyte;
    const std::int64_t blocks = bytes / std::int64_t(kBlockSize);
    Buffer block = alignedBuffer(kBlockSize, 0);
    // Fills the block with a repeating 256-byte pattern in which each byte value occurs once:
    // offset 0 gets 0x5A, offset 1 gets 0x5B and offset 255 gets 0xA5.
    for (std::size_t k = 0; k < kBlockSize; ++k)
        block.get()[k] = static_cast<unsigned char>((k % 256) ^ 0x5A);

    report(0.05, t("diskBenchmarkWriteStarting"_key));
    int fd = io.create(scratch.path());
    if (fd < 0)
        throw DiskBenchmarkError(DiskBenchmarkError::Code::cannotCreateFile);
    // Must follow the successful create directly: from here on, the destructor removes the file
    // whenever an exception ends the run.
    scratch.markCreated();
    std::int64_t start = environment.nanoseconds();
    for (std::int64_t i = 1; i <= blocks; ++i) {
        if (environment.cancelled && environment.cancelled()) {
            // The descriptor is a plain integer that nothing owns, so it is closed by hand before
            // the throw; the scratch file goes with its guard.
            io.close(fd);
            throw DiskBenchmarkCancelled();
        }
        if (io.write(fd, block.get(), kBlockSize) != std::int64_t(kBlockSize)) {
            io.close(fd);
            throw DiskBenchmarkError(DiskBenchmarkError::Code::shortWrite);
        }
        // Writing covers 0.05 to 0.30 of the progress: block 8 of 16 reports 0.175.
        report(0.05 + 0.25 * double(i) / double(blocks), t("diskBenchmarkWriting"_key, i, blocks));
    }
    // The flush and the close fall inside the timed interval, so the speed includes the time the
    // device needs to take the data.
    io.flush(fd);
    io.close(fd);
    const double writeSeconds = seconds(start, environment.nanoseconds());
    DiskBenchmarkResult result;
    result.writeSpeedMBs = writeSeconds > 0 ? double(fileSizeMB) / writeSeconds : 0;

    report(0.32, t("diskBenchmarkReadStarting"_key, platform::NumberFormat::fixed(result.writeSpeedMBs, 0)));
    fd = io.openForReading(scratch.path());
    if (fd < 0)
        throw DiskBenchmarkError(DiskBenchmarkError::Code::cannotOpenForReading);
    std::memset(block.get(), 0, kBlockSize);
    start = environment.nanoseconds();
    for (std::int64_t i = 1; i <= blocks; ++i) {
        if (environment.cancelled && environment.cancelled()) {
            io.close(fd);
            throw DiskBenchmarkCancelled();
        }
        if (io.read(fd, block.get(), kBlockSize) != std::int64_t(kBlockSize)) {
            io.close(fd);
            throw DiskBenchmarkError(DiskBenchmarkError::Code::shortRead);
        }
        report(0.32 + 0.25 * double(i) / double(blocks), t("diskBenchmarkReading"_key, i, blocks));
    }
    io.close(fd);
    const double readSeconds = seconds(start, environment.nanoseconds());
    result.readSpeedMBs = readSeconds > 0 ? double(fileSizeMB) / readSeconds : 0;
    block.reset();

    RandomPhase randomWrite;
    RandomPhase randomRead;
    if (includeRandom4K) {
        // A size of 0 would give 0 pages; the floor of 1 keeps the bound passed to uniform at its
        // required minimum.
        const std::int64_t pages = std::max<std::int64_t>(bytes / std::int64_t(kPageSize), 1);
        // A 1 MB file has 256 pages and gets 256 operations; from 2 MB (512 pages) on, the cap of
        // 400 applies.
        const std::int64_t operations = std::min(pages, kRandomOperationCap);
        const auto randomOffset = [&] {
            // Offsets are whole pages, as direct I/O needs: page 3 starts at byte 12,288. The same
            // page may be drawn more than once.
            return std::int64_t(environment.uniform(std::uint32_t(pages))) * std::int64_t(kPageSize);
        };

        // One random phase over an open descriptor: `operations` single-page transfers at
        // random pages, timed from the prepared buffer to the close (after the flush of writes).
        // The pages are drawn before the clock starts: each draw is a system call of its own
        // here (getrandom), a third of the calls of a transfer, which the transfers do not need.
        const auto randomPhase = [&](int phaseFd, bool writes, double base, LocalizedKey label) {
            Buffer page = alignedBuffer(kPageSize, writes ? 0x7E : 0);
            std::vector<std::int64_t> offsets(static_cast<std::size_t>(operations));
            for (std::int64_t& offset : offsets)
                offset = randomOffset();
            const std::int64_t phaseStart = environment.nanoseconds();
            for (std::int64_t j = 0; j < operations; ++j) {
                if (environment.cancelled && environment.cancelled()) {
                    io.close(phaseFd);
                    throw DiskBenchmarkCancelled();
                }
                io.seek(phaseFd, offsets[std::size_t(j)]);
                if (writes)
                    io.write(phaseFd, page.get(), kPageSize);
                else
                    io.read(phaseFd, page.get(), kPageSize);
                // With 400 operations this reports at j = 0, 80, 160, 240 and 320. The last adds
                // 0.12 to the base, so the write phase ends at 0.72, below the read phase's start
                // at 0.77.
                if (j % kRandomReportEvery == 0)
                    report(base + 0.15 * double(j) / double(operations), t(label, j, operations));
            }
            if (writes)
                io.flush(phaseFd);
            // The phase closes the descriptor it was given, so the calls below must not close it
            // again.
            io.close(phaseFd);
            return measured(operations, seconds(phaseStart, environment.nanoseconds()));
        };

        report(0.6, t("diskBenchmarkRandomWriteStarting"_key));
        fd = io.openForWriting(scratch.path());
        if (fd >= 0)
            randomWrite = randomPhase(fd, true, 0.6, "diskBenchmarkRandomWriting"_key);

        report(0.77, t("diskBenchmarkRandomReadStarting"_key));
        fd = io.openForReading(scratch.path());
        if (fd >= 0)
            randomRead = randomPhase(fd, false, 0.77, "diskBenchmarkRandomReading"_key);
    }

    // Catches a cancel that arrived during the last transfer. The hardware queries after it are
    // not interrupted, and the run then completes.
    stopIfCancelled();
    report(0.94, t("diskBenchmarkCheckingHardware"_key));
    result.smartStatus = checkSMARTStatus(*environment.diskInfo);
    const DiskHardwareInfo hardware = checkDiskHardwareInfo(*environment.diskInfo);
    report(1.0, t("diskBenchmarkFinished"_key));

    result.randomWriteIOPS = randomWrite.iops;
    result.randomWriteMBs = randomWrite.megabytesPerSecond;
    result.randomReadIOPS = randomRead.iops;
    result.randomReadMBs = randomRead.megabytesPerSecond;
    result.testFileSizeMB = fileSizeMB;
    result.durationSeconds = writeSeconds + readSeconds + randomWrite.seconds + randomRead.seconds;
    result.diskName = hardware.diskName;
    result.diskKind = hardware.diskKind;
    result.fileSystem = hardware.fileSystem;
    result.diskFacts = hardware.facts;
    // Taken after the disk queries, so it marks the end of the run and not its start.
    result.timestamp = environment.now();
    return result;
}

} // namespace zelvix::DiskBenchmarkService
