// The folder size and the junk scan over a cold home shaped like a user's (ShapedTree.h:
// irregular fan-out, a folder of 20,000 entries, depth 7, hidden folders, Unicode names, hard
// links, a folder link loop, lognormal sizes) of 200,000 files (ZELVIX_BENCH_SHAPED_HOME_FILES),
// beside `gdu -n -a` over the same home, idle and beside `stress-ng --cpu 8`. Before every side
// the page, dentry and inode caches are dropped (as root; otherwise the rows say they ran warm)
// and the side's own program read back in whole (ours with its libraries), so only the tree
// is cold, as for the walk inside this process, whose code stays mapped. Each walk is timed two
// ways, in rounds whose order alternates:
//
// - the first call of a new process: HomeWalkRun (one walk of the application's code) under
//   /usr/bin/time, as gdu runs, so both peaks are whole processes';
// - the repeated call inside this running process.
//
// The tree lies in the home's cache folder, which the junk scan reads whole, so both walks
// count every file gdu counts. Its labels set the walks' totals beside gdu's less what gdu adds
// on its own (4,096 bytes a folder, the links' own lengths): the two must be equal. Made under
// $ZELVIX_BENCH_TREES (/var/tmp: the temporary folder may be memory, where nothing is cold),
// removed at exit.

#include "AlternatingRounds.h"
#include "DiskCounters.h"
#include "HomeWalks.h"
#include "ShapedTree.h"
#include "StressLoad.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>
#include <vector>

#include <ftw.h>

using namespace zelvix;
using bench::HomeWalk;

namespace {

using Clock = std::chrono::steady_clock;

/// What gdu -a counts beside the files, from a walk of the tree's own (nftw, lstat).
struct TreeFacts
{
    std::int64_t folders = 0;
    std::int64_t linkBytes = 0;
    /// Regular files, each inode once.
    std::int64_t fileBytes = 0;
};

TreeFacts* countedFacts = nullptr;
std::vector<std::pair<dev_t, ino_t>>* countedLinks = nullptr;

int countEntry(const char*, const struct stat* st, int type, struct FTW*)
{
    if (type == FTW_D || type == FTW_DP) {
        ++countedFacts->folders;
    } else if (type == FTW_SL || type == FTW_SLN) {
        countedFacts->linkBytes += st->st_size;
    } else if (type == FTW_F && S_ISREG(st->st_mode)) {
        if (st->st_nlink > 1) {
            const std::pair<dev_t, ino_t> key{st->st_dev, st->st_ino};
            if (std::find(countedLinks->begin(), countedLinks->end(), key) != countedLinks->end())
                return 0;
            countedLinks->push_back(key);
        }
        countedFacts->fileBytes += st->st_size;
    }
    return 0;
}

struct Home
{
    QTemporaryDir dir{[] {
        const QString chosen = qEnvironmentVariable("ZELVIX_BENCH_TREES");
        return (chosen.isEmpty() ? QStringLiteral("/var/tmp") : chosen) + QStringLiteral("/zelvix-shaped-home-XXXXXX");
    }()};
    bench::ShapedTree shape;
    TreeFacts facts;

    QString home() const { return dir.path() + QStringLiteral("/home"); }

    Home()
    {
        bool given = false;
        const int wanted = qEnvironmentVariableIntValue("ZELVIX_BENCH_SHAPED_HOME_FILES", &given);
        // Below a visible folder: the shaped tree copies and links only files outside hidden ones.
        shape = bench::makeShapedTree(home() + QStringLiteral("/Library/Caches/shaped"),
                                      given && wanted > 0 ? wanted : 200'000);
        QDir().mkpath(bench::benchSystemRoot(home()) + QStringLiteral("/Trash/files"));
        std::vector<std::pair<dev_t, ino_t>> links;
        countedFacts = &facts;
        countedLinks = &links;
        ::nftw(QFile::encodeName(home()).constData(), countEntry, 64, FTW_PHYS);
        ::sync();
    }

    QString size() const
    {
        return QStringLiteral("%1 files, %2 folders (widest %3, depth %4), %5 hard links")
            .arg(shape.files)
            .arg(shape.folders)
            .arg(shape.widestFolder)
            .arg(shape.deepest)
            .arg(shape.hardLinks);
    }
};

Home& home()
{
    static Home made;
    return made;
}

QString homeWalkRun() { return QCoreApplication::applicationDirPath() + QStringLiteral("/HomeWalkRun"); }

/// Reads a file whole, into the page cache.
void readBack(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    while (!file.read(1 << 20).isEmpty()) {
    }
}

/// The libraries this process maps, which include every one HomeWalkRun maps.
const QStringList& ourLibraries()
{
    static const QStringList libraries = [] {
        QStringList found;
        QFile maps(QStringLiteral("/proc/self/maps"));
        if (maps.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : maps.readAll().split('\n')) {
                const qsizetype slash = line.indexOf('/');
                const QString path = slash < 0 ? QString() : QString::fromLocal8Bit(line.mid(slash));
                if (path.contains(QStringLiteral(".so")) && !found.contains(path))
                    found.append(path);
            }
        }
        return found;
    }();
    return libraries;
}

/// Drops the caches and reads `program` back in, whole, with the libraries a side of ours
/// maps, then runs it once doing nothing: only the tree is cold, as for the walk of this
/// process, whose code stays mapped. False when the caches could not be dropped.
bool coldFor(const QString& program, const QStringList& idle)
{
    const bool dropped = bench::dropCaches();
    readBack(program);
    if (program == homeWalkRun()) {
        for (const QString& library : ourLibraries())
            readBack(library);
    }
    bench::runTool(program, idle);
    return dropped;
}

/// One timed side: its time, what it printed first (or found), its whole peak.
struct Side
{
    double milliseconds = 0;
    QByteArray found;
    double peakMegabytes = 0;
    bool cold = false;
};

Side underTime(const QStringList& command, const QStringList& idle)
{
    Side side;
    side.cold = coldFor(command.front(), idle);
    const Clock::time_point start = Clock::now();
    const platform::ToolResult result =
        bench::runTool(QStringLiteral("/usr/bin/time"), QStringList{QStringLiteral("-f"), QStringLiteral("%M")} + command);
    side.milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    side.peakMegabytes = result.standardError.trimmed().split('\n').last().trimmed().toDouble() / 1024.0;
    side.found = result.standardOutput.simplified().split(' ').value(0);
    return side;
}

void report(benchmark::State& state, const Side& side, const char* how)
{
    state.counters["files"] = double(home().shape.files);
    state.counters["peak_MB"] = side.peakMegabytes;
    state.SetLabel(QStringLiteral("%1; %2; found %3, the tree's files %4 (%5)%6")
                       .arg(QLatin1String(how), home().size(), QString::fromLatin1(side.found))
                       .arg(home().facts.fileBytes)
                       .arg(side.found.toLongLong() == home().facts.fileBytes ? QStringLiteral("equal")
                                                                              : QStringLiteral("NOT equal"))
                       .arg(side.cold ? QString() : QStringLiteral("; caches not dropped: warm"))
                       .toStdString());
}

/// Times `run` (a Side) once per iteration, beside stress-ng when `loaded`; nothing when the
/// load could not be had (the row skipped).
template <class Run>
std::optional<Side> timed(benchmark::State& state, bool loaded, Run run)
{
    std::optional<bench::StressLoad> load;
    if (!bench::loadFor(state, loaded, load))
        return std::nullopt;
    Side side;
    for (auto _ : state) {
        side = run();
        state.SetIterationTime(side.milliseconds / 1000.0);
    }
    return side;
}

void walkInProcess(benchmark::State& state, HomeWalk walk, bool loaded)
{
    const QString path = home().home();
    const std::optional<Side> side = timed(state, loaded, [&] {
        Side run;
        run.cold = bench::dropCaches();
        const Clock::time_point start = Clock::now();
        run.found = QByteArray::number(qlonglong(bench::runHomeWalk(walk, path)));
        run.milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        return run;
    });
    if (!side)
        return;
    report(state, *side, "repeated call in a running process");
    state.counters.erase("peak_MB");
}

void walkProcess(benchmark::State& state, HomeWalk walk, bool loaded)
{
    const QStringList command{homeWalkRun(), QString::fromLatin1(bench::homeWalkName(walk)), home().home()};
    if (const std::optional<Side> side = timed(state, loaded, [&] { return underTime(command, {}); }))
        report(state, *side, "first call of a new process");
}

void gdu(benchmark::State& state, bool loaded)
{
    const QStringList command{QStringLiteral("/usr/bin/gdu"), QStringLiteral("-n"),          QStringLiteral("-p"),
                              QStringLiteral("-a"),           QStringLiteral("-s"),          QStringLiteral("--no-prefix"),
                              home().home()};
    const std::optional<Side> found =
        timed(state, loaded, [&] { return underTime(command, {QStringLiteral("--version")}); });
    if (!found)
        return;
    const Side& side = *found;
    const TreeFacts& facts = home().facts;
    // gdu -a counts each folder as 4,096 bytes and a link as its own length, a hard-linked
    // file once.
    const std::int64_t filesAlone = side.found.toLongLong() - 4096 * facts.folders - facts.linkBytes;
    state.counters["files"] = double(home().shape.files);
    state.counters["peak_MB"] = side.peakMegabytes;
    state.SetLabel(QStringLiteral("new process; %1; gdu -a %2 bytes, less %3 folders and %4 bytes of links: %5, "
                                  "%6 the tree's files%7")
                       .arg(home().size(), QString::fromLatin1(side.found))
                       .arg(facts.folders)
                       .arg(facts.linkBytes)
                       .arg(filesAlone)
                       .arg(filesAlone == facts.fileBytes ? QStringLiteral("equal to") : QStringLiteral("NOT"))
                       .arg(side.cold ? QString() : QStringLiteral("; caches not dropped: warm"))
                       .toStdString());
}

void BM_ShapedColdFolderSizeScan(benchmark::State& s) { walkInProcess(s, HomeWalk::folderSize, false); }
void BM_ShapedColdFolderSizeProcess(benchmark::State& s) { walkProcess(s, HomeWalk::folderSize, false); }
void BM_ShapedColdJunkScan(benchmark::State& s) { walkInProcess(s, HomeWalk::junkScan, false); }
void BM_ShapedColdJunkProcess(benchmark::State& s) { walkProcess(s, HomeWalk::junkScan, false); }
void BM_ShapedColdGdu(benchmark::State& s) { gdu(s, false); }
void BM_ShapedColdFolderSizeScanLoaded(benchmark::State& s) { walkInProcess(s, HomeWalk::folderSize, true); }
void BM_ShapedColdFolderSizeProcessLoaded(benchmark::State& s) { walkProcess(s, HomeWalk::folderSize, true); }
void BM_ShapedColdJunkScanLoaded(benchmark::State& s) { walkInProcess(s, HomeWalk::junkScan, true); }
void BM_ShapedColdJunkProcessLoaded(benchmark::State& s) { walkProcess(s, HomeWalk::junkScan, true); }
void BM_ShapedColdGduLoaded(benchmark::State& s) { gdu(s, true); }

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Every side times itself after its cache drop; the sides take turns, round by round, the
    // idle rounds first.
    const auto configure = [](benchmark::internal::Benchmark* run) {
        run->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
    };
    bench::registerAlternatingRounds({{"BM_ShapedColdFolderSizeScan", BM_ShapedColdFolderSizeScan},
                                      {"BM_ShapedColdFolderSizeProcess", BM_ShapedColdFolderSizeProcess},
                                      {"BM_ShapedColdJunkScan", BM_ShapedColdJunkScan},
                                      {"BM_ShapedColdJunkProcess", BM_ShapedColdJunkProcess}},
                                     {{"BM_ShapedColdGdu", BM_ShapedColdGdu}}, 5, configure);
    bench::registerAlternatingRounds({{"BM_ShapedColdFolderSizeScanLoaded", BM_ShapedColdFolderSizeScanLoaded},
                                      {"BM_ShapedColdFolderSizeProcessLoaded", BM_ShapedColdFolderSizeProcessLoaded},
                                      {"BM_ShapedColdJunkScanLoaded", BM_ShapedColdJunkScanLoaded},
                                      {"BM_ShapedColdJunkProcessLoaded", BM_ShapedColdJunkProcessLoaded}},
                                     {{"BM_ShapedColdGduLoaded", BM_ShapedColdGduLoaded}}, 5, configure);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
