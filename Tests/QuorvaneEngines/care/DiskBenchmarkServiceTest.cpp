/*
 * Tests the disk benchmark from its progress reports and figures down to the files it leaves on
 * disk. Most runs use an environment with a fixed step clock, a chosen random source and a file
 * layer that discards, records or fails, so speeds can be stated exactly. Others work on real
 * files to check the written bytes, the clean-up after errors, the sweep of old scratch files and
 * the end of a run by a signal. The scratch file name is the common thread: its prefix is what the
 * sweep and the folder checks look for.
 */
#include "BenchmarkFakes.h"
#include "care/DiskBenchmarkError.h"
#include "FileFixture.h"
#include "InLanguage.h"
#include "preferences/Settings.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zelvix;
using namespace zelvix::test;

namespace {

// One progress report, with the two values the callback receives.
struct Step
{
    double fraction;
    QString text;
};

// Builds the reports a run should give, with Polish texts, so the caller has to set that language
// first. Each phase has its own slice of the bar: with 32 blocks, write block 16 stands at 0.05 +
// 0.25 * 16 / 32 = 0.175 and the last one at 0.30, just below the 0.32 that starts reading. A
// 32-block run with the random part gives 1 + 32 + 1 + 32 + 12 + 2 = 80 reports.
std::vector<Step> expectedSteps(int blocks, bool random, const QString& writeSpeed)
{
    std::vector<Step> steps{{0.05, QStringLiteral("Inicjalizacja testu zapisu sekwencyjnego...")}};
    for (int i = 1; i <= blocks; ++i)
        steps.push_back({0.05 + 0.25 * i / blocks,
                         QString::fromUtf8("Zapis sekwencyjny na nośnik (%1/%2)...").arg(i).arg(blocks)});
    steps.push_back(
        {0.32, QStringLiteral("Zapis: %1 MB/s. Rozpoczynanie odczytu sekwencyjnego...").arg(writeSpeed)});
    for (int i = 1; i <= blocks; ++i)
        steps.push_back({0.32 + 0.25 * i / blocks,
                         QString::fromUtf8("Odczyt sekwencyjny z nośnika (%1/%2)...").arg(i).arg(blocks)});
    if (random) {
        steps.push_back({0.6, QStringLiteral("Wykonywanie testu losowego zapisu 4K (IOPS)...")});
        // A report comes at every 80th operation, counted from 0, so five of them: 0, 80, 160, 240
        // and 320. The last stands at 0.6 + 0.15 * 320 / 400 = 0.72.
        for (int j = 0; j < 400; j += 80)
            steps.push_back(
                {0.6 + 0.15 * j / 400, QStringLiteral("Losowy zapis 4K: operacja %1/400...").arg(j)});
        steps.push_back({0.77, QStringLiteral("Wykonywanie testu losowego odczytu 4K (IOPS)...")});
        for (int j = 0; j < 400; j += 80)
            steps.push_back(
                {0.77 + 0.15 * j / 400, QStringLiteral("Losowy odczyt 4K: operacja %1/400...").arg(j)});
    }
    steps.push_back({0.94, QString::fromUtf8("Weryfikacja telemetrii S.M.A.R.T. oraz sprzętu...")});
    steps.push_back({1.0, QString::fromUtf8("Ukończono benchmark dysku")});
    return steps;
}

// Disk details as text. The result takes its name, file system and SMART status from these lines,
// and its kind, Apple Fabric SSD, from the protocol.
const QByteArray kHealthyMac = "   Volume Name:               Macintosh HD\n"
                               "   Protocol:                  Apple Fabric\n"
                               "   File System Personality:   APFS\n"
                               "   SMART Status:              Verified\n";

QStringList scratchFiles(const QString& folder)
{
    // QDir::System adds links whose target is gone, which QDir::Files alone passes over, so a
    // leftover of that sort is found too.
    return QDir(folder).entryList({QStringLiteral("zelvix_disk_speedtest_*")},
                                  QDir::Files | QDir::System | QDir::Hidden);
}

TEST(DiskBenchmarkServiceTest, ReportsProgressInOrderForEachShapeOfRun)
{
    const InLanguage polish(AppLanguage::polish);
    const struct
    {
        // The block count is the size divided by 4 MB: 128 gives 32 and 64 gives 16. The speed is
        // the size over one clock step, 128 / 0.001 = 128000.
        int sizeMB;
        bool random;
        int blocks;
        const char* writeSpeed;
    } cases[] = {
        {128, true, 32, "128000"},
        {64, true, 16, "64000"},
        {128, false, 32, "128000"},
    };
    for (const auto& c : cases) {
        NullFileIO io;
        FixedDiskInfo disk(kHealthyMac);
        std::vector<Step> steps;
        const DiskBenchmarkResult result = DiskBenchmarkService::runBenchmark(
            c.sizeMB, c.random,
            [&](double fraction, const QString& text) {
                steps.push_back({fraction, text});
            },
            testEnvironment(io, disk, QStringLiteral("/nowhere")));

        const std::vector<Step> expected = expectedSteps(c.blocks, c.random, QLatin1String(c.writeSpeed));
        // The sizes must agree before the loop below may index both lists, hence ASSERT.
        ASSERT_EQ(steps.size(), expected.size()) << c.sizeMB;
        for (std::size_t k = 0; k < steps.size(); ++k) {
            EXPECT_NEAR(steps[k].fraction, expected[k].fraction, 1e-12) << c.sizeMB << " step " << k;
            EXPECT_EQ(steps[k].text, expected[k].text) << c.sizeMB << " step " << k;
        }
        // The run has closed the descriptors it opened.
        EXPECT_TRUE(io.open_.empty());
        // Each timed interval spans one clock step of a millisecond.
        EXPECT_DOUBLE_EQ(result.writeSpeedMBs, c.sizeMB / 0.001);
        EXPECT_DOUBLE_EQ(result.readSpeedMBs, c.sizeMB / 0.001);
        // The duration adds up the timed intervals only: sequential write and read, plus random
        // write and read when asked for. That makes two or four steps of a millisecond.
        EXPECT_NEAR(result.durationSeconds, c.random ? 0.004 : 0.002, 1e-12);
        EXPECT_EQ(result.randomWriteIOPS.has_value(), c.random);
        EXPECT_EQ(result.randomReadMBs.has_value(), c.random);
        if (c.random) {
            EXPECT_DOUBLE_EQ(*result.randomWriteIOPS, 400 / 0.001);
            // 400 pages of 4096 bytes are 1.5625 MB, which in one millisecond gives 1562.5 MB/s.
            EXPECT_DOUBLE_EQ(*result.randomReadMBs, (400 * 4096.0 / 1048576.0) / 0.001);
        }
        EXPECT_EQ(result.testFileSizeMB, c.sizeMB);
        EXPECT_EQ(result.smartStatus, SmartStatus::verified());
        EXPECT_EQ(result.diskName, QStringLiteral("Macintosh HD"));
        EXPECT_EQ(result.diskKind, QStringLiteral("Apple Fabric SSD"));
        EXPECT_EQ(result.fileSystem, QStringLiteral("APFS"));
        EXPECT_EQ(result.timestamp, QDateTime(QDate(2025, 3, 7), QTime(14, 22, 5)));
    }
}

TEST(DiskBenchmarkServiceTest, DrawsTheRandomPagesBeforeTheClockStartsAndVisitsThemInOrder)
{
    // A random source that takes a whole second per draw: none of it may reach the figures.
    class SeekRecordingIO final : public NullFileIO
    {
    public:
        // Returns the offset asked for, as a successful lseek does, so the run carries on while
        // the order of the visits is kept.
        std::int64_t seek(int, std::int64_t offset) override
        {
            seeks.push_back(offset);
            return offset;
        }
        std::vector<std::int64_t> seeks;
    } io;
    FixedDiskInfo disk(kHealthyMac);
    DiskBenchmarkService::Environment environment = testEnvironment(io, disk, QStringLiteral("/nowhere"));
    // The counters are shared pointers, so copies of the environment's functions keep working on
    // the same numbers and the clock sees the time that drawing took.
    auto drawing = std::make_shared<std::int64_t>(0);
    auto draws = std::make_shared<std::uint32_t>(0);
    // The initialiser copies the old clock into the lambda before the assignment replaces it;
    // otherwise the new clock would call itself.
    environment.nanoseconds = [clock = environment.nanoseconds, drawing] { return clock() + *drawing; };
    // A draw moves the clock on by a second and returns 0, 7, 14 and so on, which makes the
    // sequence easy to predict.
    environment.uniform = [drawing, draws](std::uint32_t bound) {
        *drawing += 1'000'000'000;
        return (*draws)++ * 7 % bound;
    };

    const DiskBenchmarkResult result = DiskBenchmarkService::runBenchmark(64, true, {}, environment);

    // One draw inside the interval would bring this figure from 400000 down to about 400.
    EXPECT_DOUBLE_EQ(*result.randomWriteIOPS, 400 / 0.001);
    EXPECT_DOUBLE_EQ(*result.randomReadIOPS, 400 / 0.001);
    // 64 MiB hold 64 * 256 = 16384 pages of 4 KiB.
    const std::int64_t pages = 64 * 256;
    // 400 seeks for the random writes and 400 for the random reads, none from the sequential
    // phases. The reads go on with fresh draws: the last seek, number 799, goes to page 5593.
    ASSERT_EQ(io.seeks.size(), 800u);
    for (std::size_t k = 0; k < io.seeks.size(); ++k)
        EXPECT_EQ(io.seeks[k], std::int64_t(k) * 7 % pages * 4096) << k;
}

TEST(DiskBenchmarkServiceTest, WritesTheBlockPatternAndTheRandomPages)
{
    // A real file, kept by refusing its removal, to check what a run writes.
    class KeepingIO final : public BenchmarkFileIO
    {
    public:
        // Notes the path and leaves the file in place, so its content can be read after the run.
        void remove(const QString& path) override { removed = path; }
        QString removed;
    } io;
    FileFixture folder;
    FixedDiskInfo disk(std::nullopt);
    const DiskBenchmarkResult result =
        DiskBenchmarkService::runBenchmark(8, true, {}, testEnvironment(io, disk, folder.root()));

    // The name is the fixed prefix plus the environment's identifier. This is an ASSERT because
    // the path is opened next.
    ASSERT_EQ(io.removed,
              folder.path(QStringLiteral("zelvix_disk_speedtest_0A1B2C3D-0000-4000-8000-00000000CAFE.bin")));
    QFile file(io.removed);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The random writes fall inside the file and overwrite pages; they must not make it longer.
    ASSERT_EQ(bytes.size(), 8 * 1048576);
    // The counting random source writes pages 0 to 399 in turn; page 400 on keeps the pattern.
    EXPECT_EQ(bytes.left(4096), QByteArray(4096, char(0x7E)));
    EXPECT_EQ(bytes.mid(399 * 4096, 4096), QByteArray(4096, char(0x7E)));
    // Page 400 starts at byte 1,638,400. The byte 256 places further on equals the first one
    // again, so the pattern repeats within a page.
    EXPECT_EQ(bytes.mid(400 * 4096, 4), QByteArray("\x5A\x5B\x58\x59", 4));
    EXPECT_EQ(char(bytes[400 * 4096 + 256]), char(0x5A));
    // The run was kept from removing its file, so the test does it.
    QFile::remove(io.removed);
    // Nothing could be asked about the disk.
    EXPECT_EQ(result.smartStatus, SmartStatus::noData());
    EXPECT_EQ(result.diskName, std::nullopt) << "no made-up name";
}

/// The `VmFlags` of the mapping of this process holding `address` (from /proc/self/smaps).
QByteArray mappingFlags(const void* address)
{
    QFile maps(QStringLiteral("/proc/self/smaps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    const auto at = reinterpret_cast<quintptr>(address);
    bool inside = false;
    // The loop goes on until readLine returns nothing. Files under /proc report a size of zero, so
    // a loop that trusted the size would stop too early.
    for (QByteArray line = maps.readLine(); !line.isEmpty(); line = maps.readLine()) {
        // A mapping's first line starts with its range ("7f00-7f80 rw-p ..."), then come its
        // fields ("Size: ...", ..., "VmFlags: rd wr ...").
        const QList<QByteArray> range = line.left(line.indexOf(' ')).split('-');
        bool first = false;
        bool last = false;
        // A field line such as "Size:" has no dash, so the split gives one part and both numbers
        // stay unparsed.
        const quintptr start = range.size() == 2 ? range[0].toULongLong(&first, 16) : 0;
        const quintptr end = range.size() == 2 ? range[1].toULongLong(&last, 16) : 0;
        // The end address is outside the mapping, hence the strict comparison. The answer is
        // worked out anew at each header line, so a VmFlags line is taken only from the mapping
        // that holds the address.
        if (first && last)
            inside = start <= at && at < end;
        else if (inside && line.startsWith("VmFlags:"))
            return line.mid(8).simplified();
    }
    // Empty when the file cannot be read or no mapping holds the address.
    return {};
}

TEST(DiskBenchmarkServiceTest, TheSequentialTransfersUseABufferAskedForInHugePages)
{
    // A 4 MiB direct transfer reaches the disk in one request only from pages side by side in
    // memory; scattered 4 KiB pages split it into several and halved the figure on a fast disk.
    if (!QFile::exists(QStringLiteral("/sys/kernel/mm/transparent_hugepage")))
        GTEST_SKIP() << "this kernel has no transparent huge pages";
    class BufferRecordingIO final : public NullFileIO
    {
    public:
        std::int64_t read(int fd, void* buffer, std::size_t size) override
        {
            // Only the first read of a full 4 MiB block is examined. The flags must be read during
            // the call, while the buffer is certainly mapped; after the run it may be gone from
            // smaps.
            if (size == 4'194'304 && flags.isEmpty()) {
                address = reinterpret_cast<quintptr>(buffer);
                flags = mappingFlags(buffer);
            }
            return NullFileIO::read(fd, buffer, size);
        }
        quintptr address = 0;
        QByteArray flags;
    } io;
    FixedDiskInfo disk(kHealthyMac);
    DiskBenchmarkService::runBenchmark(8, false, {}, testEnvironment(io, disk, QStringLiteral("/nowhere")));

    EXPECT_EQ(io.address % 2'097'152, 0u) << "a huge page starts at a 2 MiB boundary";
    // The kernel shows hg for a mapping advised to use huge pages. It proves the request and not
    // that such pages were granted, which depends on free memory. With no 4 MiB read recorded the
    // flags would be empty and this check would fail.
    EXPECT_TRUE(io.flags.split(' ').contains("hg")) << io.flags.constData();
}

TEST(DiskBenchmarkServiceTest, EachFailureClosesItsFileAndLeavesNoScratchFile)
{
    using Fault = FaultyFileIO::Fault;
    using Code = DiskBenchmarkError::Code;
    FileFixture fixture;
    const QString regularFile = fixture.write(QStringLiteral("plain"), "not a folder");
    // Each row stops the run at a different stage: creating the file, writing, opening it again
    // for reading, and reading. The first row needs no injected fault because its folder is itself
    // impossible.
    const struct
    {
        const char* name;
        Fault fault;
        QString folder;
        Code code;
        const char* text;
        const char* englishText;
    } cases[] = {
        // A folder under a regular file cannot hold a file, whoever asks.
        {"folder under a file", Fault::none, regularFile + QStringLiteral("/tmp"), Code::cannotCreateFile,
         "Nie można utworzyć pliku testowego", "The test file cannot be created"},
        {"short write", Fault::shortWrite, fixture.root(), Code::shortWrite, "Błąd zapisu bloku danych",
         "A data block could not be written"},
        {"read refused", Fault::refuseRead, fixture.root(), Code::cannotOpenForReading,
         "Nie można otworzyć pliku do odczytu", "The file cannot be opened for reading"},
        {"short read", Fault::shortRead, fixture.root(), Code::shortRead, "Błąd odczytu bloku danych",
         "A data block could not be read"},
    };
    // The texts are read in the interface language when a run stops.
    for (const AppLanguage language : {AppLanguage::polish, AppLanguage::english}) {
        for (const auto& c : cases) {
            // The language is set in the shared settings and stays set after the pass, so it is
            // put back once the loops are done.
            Settings::shared().setLanguage(language);
            FaultyFileIO io(c.fault);
            FixedDiskInfo disk(std::nullopt);
            try {
                DiskBenchmarkService::runBenchmark(16, true, {}, testEnvironment(io, disk, c.folder));
                ADD_FAILURE() << c.name << ": no error";
            } catch (const DiskBenchmarkError& error) {
                EXPECT_EQ(error.code(), int(c.code)) << c.name;
                EXPECT_EQ(error.description(),
                          QString::fromUtf8(language == AppLanguage::polish ? c.text : c.englishText))
                    << c.name;
                EXPECT_EQ(DiskBenchmarkError::domain(), QStringLiteral("DiskBenchmarkService"));
            }
            // An error in the middle of a run must release its descriptor, and the scratch file
            // must go too, including the case where it was already written and only reading
            // failed.
            EXPECT_TRUE(io.openDescriptors().empty()) << c.name;
            EXPECT_TRUE(scratchFiles(fixture.root()).isEmpty()) << c.name;
        }
    }
    // The settings are shared by the whole process, so tests that run later would otherwise
    // inherit the last language.
    Settings::shared().setLanguage(AppLanguage::english);
}

TEST(DiskBenchmarkServiceTest, NeverWritesThroughALinkPlantedAtTheScratchName)
{
    FileFixture fixture;
    const QString target = fixture.write(QStringLiteral("victim"), "keep me");
    // A fixed identifier makes the scratch name known before the run, so the link can be put there
    // first.
    const QString identifier = QStringLiteral("11111111-2222-4333-8444-555555555555");
    const QString scratch =
        fixture.path(QStringLiteral("zelvix_disk_speedtest_") + identifier + QStringLiteral(".bin"));
    ASSERT_TRUE(QFile::link(target, scratch));

    FaultyFileIO io(FaultyFileIO::Fault::none);
    FixedDiskInfo disk(std::nullopt);
    // The name is already taken, so creating the file has to fail. Opening it the usual way would
    // follow the link and overwrite the target.
    EXPECT_THROW(DiskBenchmarkService::runBenchmark(8, false, {},
                                                    testEnvironment(io, disk, fixture.root(), identifier)),
                 DiskBenchmarkError);
    EXPECT_EQ(FileFixture::read(target), QByteArray("keep me"));
    // The link is someone else's: the run neither followed it nor removed it.
    EXPECT_EQ(QFileInfo(scratch).symLinkTarget(), target);
}

TEST(DiskBenchmarkServiceTest, ARealRunMeasuresTheDeviceAndCleansUp)
{
    FileFixture fixture;
    // The system environment brings the real clock and file access; only the folder and the source
    // of disk details are replaced. The figures depend on the machine, so they are only checked to
    // be above zero.
    DiskBenchmarkService::Environment environment = DiskBenchmarkService::Environment::system();
    FixedDiskInfo disk(std::nullopt);
    environment.folder = fixture.root();
    environment.diskInfo = &disk;
    const DiskBenchmarkResult result = DiskBenchmarkService::runBenchmark(64, false, {}, environment);
    // Kept in the test report, to set beside `dd iflag=direct` in the same folder.
    RecordProperty("writeMBs", std::to_string(result.writeSpeedMBs));
    RecordProperty("readMBs", std::to_string(result.readSpeedMBs));
    EXPECT_GT(result.writeSpeedMBs, 0);
    EXPECT_GT(result.readSpeedMBs, 0);
    EXPECT_GT(result.durationSeconds, 0);
    EXPECT_TRUE(scratchFiles(fixture.root()).isEmpty());
}

// Sets a file's modification time an hour back: written before this process began.
void ageByAnHour(const QString& path)
{
    // Access and modification time are both set. AT_SYMLINK_NOFOLLOW makes a link change its own
    // times instead of those of its target.
    const timespec times[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}

TEST(DiskBenchmarkServiceTest, ARunFirstSweepsOnlyUnlockedLeftoversOfItsOwnUser)
{
    FileFixture fixture;
    const QString left = fixture.write("zelvix_disk_speedtest_LEFT.bin", "x");
    const QString held = fixture.write("zelvix_disk_speedtest_HELD.bin", "x");
    // This one keeps its new modification time, so the sweep must spare it although nobody holds a
    // lock on it.
    const QString fresh = fixture.write("zelvix_disk_speedtest_FRESH.bin", "x");
    const QString other = fixture.write("zelvix_disk_speedtest_OTHER.bin", "x");
    // The prefix stands in the middle of this name, so it is no scratch file and must survive
    // despite its age.
    const QString mine = fixture.write("notes_zelvix_disk_speedtest_.bin", "x");
    ASSERT_EQ(::symlink(QFile::encodeName(held).constData(),
                        QFile::encodeName(fixture.path("zelvix_disk_speedtest_LINK.bin")).constData()),
              0);
    for (const QString& path : {left, held, other, mine})
        ageByAnHour(path);
    // Another user's file stays even when nobody holds it (only root can make one here).
    const bool canChown = ::geteuid() == 0 && ::chown(QFile::encodeName(other).constData(), 65534, 65534) == 0;
    // A run in progress holds its file locked.
    const int lock = ::open(QFile::encodeName(held).constData(), O_RDONLY | O_CLOEXEC);
    // A flock belongs to the open file description, so the sweep meets this lock even though it
    // runs in the same process and opens the file anew.
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);

    // The transfers go to a file layer without real files, while the sweep works on the real
    // folder. What is missing afterwards was therefore taken by the sweep.
    NullFileIO io;
    FixedDiskInfo disk(std::nullopt);
    DiskBenchmarkService::runBenchmark(8, false, {}, testEnvironment(io, disk, fixture.root()));
    ::close(lock);

    // LEFT is the one that has to go: old, unlocked and owned by this user. Without the change of
    // owner OTHER is just such a file too, so it is expected only when chown worked.
    QStringList expected = {"zelvix_disk_speedtest_FRESH.bin", "zelvix_disk_speedtest_HELD.bin",
                            "zelvix_disk_speedtest_LINK.bin"};
    if (canChown)
        expected << "zelvix_disk_speedtest_OTHER.bin";
    // The folder listing comes sorted by name, so the expected list has to be in that order as
    // well.
    expected.sort();
    EXPECT_EQ(scratchFiles(fixture.root()), expected);
    EXPECT_TRUE(QFileInfo::exists(mine));
}

TEST(DiskBenchmarkServiceTest, ASignalledRunRemovesItsScratchFileAndEndsAtOnce)
{
    // SIGTERM and SIGINT have to end a run in the same way; each gets a new folder and a new
    // child.
    for (const int signal : {SIGTERM, SIGINT}) {
        FileFixture fixture;
        QProcess child;
        // The run happens in a separate program, since the signal is meant to end the whole
        // process. Its path comes from the build, and its argument is the folder to write in.
        child.start(QStringLiteral(ZELVIX_BENCHMARK_SIGNAL_CHILD), {fixture.root()});
        ASSERT_TRUE(child.waitForStarted(60000));
        QByteArray output;
        // Output may arrive in pieces, so it is collected until a full line is there. The loop
        // also ends when a minute passes without output, and the next check then fails.
        while (!output.contains('\n') && child.waitForReadyRead(60000))
            output += child.readAllStandardOutput();
        ASSERT_TRUE(output.startsWith("writing zelvix_disk_speedtest_")) << output.constData();
        // Drops the eight characters of "writing " and the line end, which leaves the scratch
        // file's name.
        const QString scratch = QString::fromUtf8(output.mid(8).trimmed());
        // The file must be seen before the signal is sent; otherwise its absence at the end would
        // prove nothing.
        EXPECT_EQ(scratchFiles(fixture.root()), QStringList{scratch});

        ASSERT_EQ(::kill(pid_t(child.processId()), signal), 0);
        ASSERT_TRUE(child.waitForFinished(60000));
        output += child.readAllStandardOutput();
        // QProcess reports a process killed by a signal as crashed. A normal exit with code 0
        // therefore means the child handled the signal, cleaned up and left by itself.
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << signal;
        EXPECT_EQ(child.exitCode(), 0) << signal;
        EXPECT_TRUE(output.endsWith("cancelled\n")) << output.constData();
        EXPECT_TRUE(scratchFiles(fixture.root()).isEmpty()) << signal;
    }
}

} // namespace
