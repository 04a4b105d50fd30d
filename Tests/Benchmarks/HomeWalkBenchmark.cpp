// The five walks over a whole home (folder size, junk scan, storage lens, disk categories,
// large files) beside `gdu -n -a` over the same home, twice:
// - cold: a home of 200,000 files, the page, dentry and inode caches dropped before each
//   side (as root; otherwise the rows say they ran warm), gdu's own binary read back in
//   after the drop so that only the tree is cold for both; the sides alternate which goes
//   first from one round to the next. The disk's counters around each side say how busy the
//   disk was and how many requests it had in flight on average.
// - large: a home of 2,000,000 files, warm, each side a process of its own under
//   /usr/bin/time (our walk in HomeWalkRun), so both times start a process and both peaks
//   are whole processes'.
// The homes are sparse files (inodes, not disk) under $ZELVIX_BENCH_TREES (/var/tmp: the
// temporary folder may be memory, where nothing is ever cold) and removed at exit.
// ZELVIX_BENCH_HOME_FILES and ZELVIX_BENCH_LARGE_HOME_FILES change the two sizes.

#include "DiskCounters.h"
#include "HomeWalks.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

using namespace zelvix;
using bench::HomeWalk;

namespace {

using Clock = std::chrono::steady_clock;

int filesFromEnvironment(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

QString treesFolder()
{
    const QString chosen = qEnvironmentVariable("ZELVIX_BENCH_TREES");
    return chosen.isEmpty() ? QStringLiteral("/var/tmp") : chosen;
}

/// A home of `files` files in four parts of items of 1,000 files (ten folders of 100), every
/// item under the storage lens's cap; sizes up to 64 KiB, one file in a thousand over the
/// large-file threshold; every date a year old, past the junk scan's age limits. The files are
/// sparse, but the first of each folder holds a written byte, so the disk categories (which
/// count what files take on disk) find a block in each of their folders' hundred files
/// rather than nothing, without the home taking gigabytes.
struct GeneratedHome
{
    QTemporaryDir dir;
    std::int64_t fileBytes = 0;
    /// What the files take on disk, as `stat` gave it once each was made.
    std::int64_t allocatedBytes = 0;
    std::int64_t files = 0;

    explicit GeneratedHome(int wanted) : dir(treesFolder() + QStringLiteral("/zelvix-home-XXXXXX"))
    {
        const int items = std::max(1, wanted / 1000);
        const auto layout = bench::partFolders(HomeWalk::largeFiles);
        std::vector<std::thread> makers;
        std::vector<std::int64_t> bytes(layout.size()), made(layout.size()), allocated(layout.size());
        for (std::size_t part = 0; part < layout.size(); ++part) {
            makers.emplace_back([&, part] {
                std::mt19937_64 random(20261225 + part);
                std::uniform_int_distribution<int> size(0, 65536);
                std::uniform_int_distribution<int> rare(0, 999);
                const struct timespec old[2] = {{1'700'000'000, 0}, {1'700'000'000, 0}};
                const QString top = home() + QLatin1Char('/') + QLatin1String(layout[part]);
                QDir().mkpath(top);
                QFile(top + QStringLiteral("/.part%1").arg(part)).open(QIODevice::WriteOnly);
                for (int item = int(part); item < items; item += int(layout.size())) {
                    for (int folder = 0; folder < 10; ++folder) {
                        const QString leaf = top + QStringLiteral("/item%1/d%2").arg(item).arg(folder);
                        QDir().mkpath(leaf);
                        for (int i = 0; i < 100; ++i) {
                            const off_t length = rare(random) == 0 ? off_t(200'000'000) : off_t(size(random));
                            const QByteArray path = QFile::encodeName(leaf + QStringLiteral("/f%1.bin").arg(i));
                            const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
                            if (fd < 0)
                                continue;
                            const bool written = i != 0 || length == 0 || ::pwrite(fd, "z", 1, 0) == 1;
                            struct stat st
                            {
                            };
                            if (written && ::ftruncate(fd, length) == 0 && ::futimens(fd, old) == 0 &&
                                ::fstat(fd, &st) == 0) {
                                bytes[part] += length;
                                allocated[part] += std::int64_t(st.st_blocks) * 512;
                                ++made[part];
                            }
                            ::close(fd);
                        }
                        ::utimensat(AT_FDCWD, QFile::encodeName(leaf).constData(), old, 0);
                    }
                    ::utimensat(AT_FDCWD, QFile::encodeName(top + QStringLiteral("/item%1").arg(item)).constData(), old, 0);
                }
            });
        }
        for (std::thread& maker : makers)
            maker.join();
        for (std::size_t part = 0; part < layout.size(); ++part) {
            fileBytes += bytes[part];
            allocatedBytes += allocated[part];
            files += made[part];
        }
        QDir().mkpath(bench::benchSystemRoot(home()) + QStringLiteral("/Trash/files"));
        ::sync();
    }

    QString home() const { return dir.path() + QStringLiteral("/home"); }
};

GeneratedHome& coldHome()
{
    static GeneratedHome home(filesFromEnvironment("ZELVIX_BENCH_HOME_FILES", 200'000));
    return home;
}

GeneratedHome& largeHome()
{
    static GeneratedHome home(filesFromEnvironment("ZELVIX_BENCH_LARGE_HOME_FILES", 2'000'000));
    return home;
}

const QStringList& gduArguments()
{
    static const QStringList arguments{QStringLiteral("-n"), QStringLiteral("-p"), QStringLiteral("-a"),
                                       QStringLiteral("-s"), QStringLiteral("--no-prefix")};
    return arguments;
}

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// For the disk categories, which count what the files take on disk: that figure of the tree
/// and whether the walk found it.
QString blocksNote(HomeWalk walk, const GeneratedHome& generated, const QByteArray& found)
{
    if (walk != HomeWalk::diskCategories)
        return QString();
    return QStringLiteral("; on disk %1, %2")
        .arg(generated.allocatedBytes)
        .arg(found.toLongLong() == generated.allocatedBytes ? QStringLiteral("the walk's total")
                                                           : QStringLiteral("NOT the walk's total"));
}

/// One side of a cold round: its time, the disk's work meanwhile and what it found.
struct ColdSide
{
    double milliseconds = 0;
    bench::DiskWork disk;
    QByteArray found;
    bool dropped = false;
};

template <class Run>
ColdSide coldSide(const QString& statFile, Run run)
{
    ColdSide side;
    side.dropped = bench::dropCaches();
    const bench::DiskStat before = bench::DiskStat::read(statFile);
    const Clock::time_point start = Clock::now();
    side.found = run();
    side.milliseconds = millisecondsSince(start);
    side.disk = bench::DiskWork::between(before, bench::DiskStat::read(statFile), side.milliseconds);
    return side;
}

void addDisk(benchmark::State& state, const char* who, const ColdSide& side)
{
    const std::string prefix(who);
    state.counters[prefix + "_ms"] = side.milliseconds;
    state.counters[prefix + "_busy"] = side.disk.busyShare;
    state.counters[prefix + "_in_flight"] = side.disk.inFlight;
    state.counters[prefix + "_reads"] = double(side.disk.reads);
    state.counters[prefix + "_read_MB"] = side.disk.megabytesRead;
}

/// One round per repetition, each side after a cache drop; odd rounds run gdu first.
void BM_Cold(benchmark::State& state, HomeWalk walk)
{
    static int round = 0;
    GeneratedHome& generated = coldHome();
    const QString home = generated.home();
    if (!bench::arrangeHome(home, walk)) {
        state.SkipWithError("the home's parts could not be moved into place");
        return;
    }
    const QString statFile = bench::DiskStat::fileFor(home);
    ColdSide ours, gdu;
    for (auto _ : state) {
        const auto runOurs = [&] {
            return coldSide(statFile, [&] { return QByteArray::number(qlonglong(bench::runHomeWalk(walk, home))); });
        };
        const auto runGdu = [&] {
            bench::dropCaches();
            // gdu's own binary back in the cache: only the tree is cold, as for our walk,
            // whose code is mapped in this process.
            bench::runTool(QStringLiteral("/usr/bin/gdu"), {QStringLiteral("--version")});
            return coldSide(statFile, [&] {
                return bench::runTool(QStringLiteral("/usr/bin/gdu"), gduArguments() + QStringList{home})
                    .standardOutput.simplified()
                    .split(' ')
                    .value(0);
            });
        };
        if (round++ % 2 == 0) {
            ours = runOurs();
            gdu = runGdu();
        } else {
            gdu = runGdu();
            ours = runOurs();
        }
        state.SetIterationTime(ours.milliseconds / 1000.0);
    }
    addDisk(state, "ours", ours);
    addDisk(state, "gdu", gdu);
    state.counters["files"] = double(generated.files);
    state.SetLabel(QStringLiteral("ours found %1, gdu -a %2 bytes (files alone %3%4)%5")
                       .arg(QString::fromLatin1(ours.found), QString::fromLatin1(gdu.found))
                       .arg(generated.fileBytes)
                       .arg(blocksNote(walk, generated, ours.found))
                       .arg(ours.dropped && gdu.dropped ? QString() : QStringLiteral("; caches not dropped: warm"))
                       .toStdString());
}

/// What /usr/bin/time said of one process: its output's first word and its peak.
struct TimedProcess
{
    double milliseconds = 0;
    double peakMegabytes = 0;
    QByteArray firstWord;
};

TimedProcess timedProcess(const QStringList& command)
{
    TimedProcess run;
    const Clock::time_point start = Clock::now();
    const platform::ToolResult result =
        bench::runTool(QStringLiteral("/usr/bin/time"), QStringList{QStringLiteral("-f"), QStringLiteral("%M")} + command);
    run.milliseconds = millisecondsSince(start);
    run.peakMegabytes = result.standardError.trimmed().split('\n').last().trimmed().toDouble() / 1024.0;
    run.firstWord = result.standardOutput.simplified().split(' ').value(0);
    return run;
}

/// Warm: one round per repetition, each side a process under /usr/bin/time.
void BM_Large(benchmark::State& state, HomeWalk walk)
{
    static int round = 0;
    GeneratedHome& generated = largeHome();
    const QString home = generated.home();
    if (!bench::arrangeHome(home, walk)) {
        state.SkipWithError("the home's parts could not be moved into place");
        return;
    }
    const QString runner = QCoreApplication::applicationDirPath() + QStringLiteral("/HomeWalkRun");
    const QStringList oursCommand{runner, QString::fromLatin1(bench::homeWalkName(walk)), home};
    const QStringList gduCommand = QStringList{QStringLiteral("/usr/bin/gdu")} + gduArguments() + QStringList{home};
    static bool warmed = false;
    if (!warmed) {
        // The tree was just written; one walk first reads what the writing left out of the caches.
        timedProcess(gduCommand);
        warmed = true;
    }
    TimedProcess ours, gdu;
    for (auto _ : state) {
        if (round++ % 2 == 0) {
            ours = timedProcess(oursCommand);
            gdu = timedProcess(gduCommand);
        } else {
            gdu = timedProcess(gduCommand);
            ours = timedProcess(oursCommand);
        }
        state.SetIterationTime(ours.milliseconds / 1000.0);
    }
    state.counters["ours_ms"] = ours.milliseconds;
    state.counters["gdu_ms"] = gdu.milliseconds;
    state.counters["ours_peak_MB"] = ours.peakMegabytes;
    state.counters["gdu_peak_MB"] = gdu.peakMegabytes;
    state.counters["files"] = double(generated.files);
    state.SetLabel(QStringLiteral("ours found %1, gdu -a %2 bytes (files alone %3%4)")
                       .arg(QString::fromLatin1(ours.firstWord), QString::fromLatin1(gdu.firstWord))
                       .arg(generated.fileBytes)
                       .arg(blocksNote(walk, generated, ours.firstWord))
                       .toStdString());
}

const char* title(HomeWalk walk)
{
    switch (walk) {
    case HomeWalk::folderSize:
        return "FolderSize";
    case HomeWalk::junkScan:
        return "JunkScan";
    case HomeWalk::storageLens:
        return "StorageLens";
    case HomeWalk::diskCategories:
        return "DiskCategories";
    case HomeWalk::largeFiles:
        return "LargeFiles";
    }
    return "";
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    for (const HomeWalk walk : bench::kHomeWalks) {
        benchmark::RegisterBenchmark((std::string("BM_Cold") + title(walk)).c_str(),
                                     [walk](benchmark::State& state) { BM_Cold(state, walk); })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(3);
    }
    for (const HomeWalk walk : bench::kHomeWalks) {
        benchmark::RegisterBenchmark((std::string("BM_Large") + title(walk)).c_str(),
                                     [walk](benchmark::State& state) { BM_Large(state, walk); })
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(3);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
