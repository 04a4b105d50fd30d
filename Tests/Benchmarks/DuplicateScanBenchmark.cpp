// Times the duplicate finder's scan of a generated tree against `jdupes -r` over the same
// tree, side by side in one run: 2,000,000 files (ZELVIX_BENCH_DUPLICATE_FILES) of 64 to
// 4,096 bytes in folders of 1,000, a tenth of them copies of another file, many sharing sizes
// and first bytes with files they do not equal, nothing hidden or empty (nothing the finder's
// filters leave out). The tree is written once under $ZELVIX_BENCH_TREES (/var/tmp), written
// out to the disk, walked once to warm the caches, and removed at exit. jdupes's groups are
// compared with the finder's, path for path (`identical_groups`). The goal is a scan no slower than jdupes. FileDigest's SHA-256 of every file of the
// tree is timed beside sha256sum over the same files, both as a throughput.
//
// Peak memory, counted as jdupes's is: the whole process. BM_DuplicateFinderProcess runs one
// scan in a process of its own (DuplicateScanRun: the finder's library, its start-up and the
// scan, nothing else) under /usr/bin/time, which reports the peak resident size of that
// process exactly as it does jdupes's; its `peak_MB` is the figure set beside jdupes's. The
// in-process scan reports what the scan adds to a process that already runs (`growth_MB`,
// the heap trimmed first so the tree's freed pages are not reused for free) and what this
// benchmark process held before the tree was made (`bench_idle_MB`: Qt, the benchmark
// library and the application's start-up), which is not the finder's and is not counted.

#include "AlternatingRounds.h"
#include "DuplicateSides.h"
#include "duplicates/DuplicateFileFinder.h"
#include "FileDigest.h"
#include "PeakMemory.h"
#include "linux/ProcessToolRunner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <optional>
#include <random>

#include <malloc.h>
#include <unistd.h>

using namespace zelvix;

namespace {

using bench::GroupSet;
using bench::jdupesGroups;
using bench::resetPeak;
using bench::runTimed;
using bench::TimedRun;

QString treesFolder()
{
    const QString chosen = qEnvironmentVariable("ZELVIX_BENCH_TREES");
    return chosen.isEmpty() ? QStringLiteral("/var/tmp") : chosen;
}
using bench::statusKilobytes;

struct Tree
{
    /// What the process held before the tree was made.
    std::int64_t idleKilobytes = statusKilobytes("VmRSS:");

    QTemporaryDir dir{treesFolder() + QStringLiteral("/zelvix-duplicates-XXXXXX")};
    int files = 0;
    QStringList paths;
    std::int64_t bytes = 0;
    /// The paths, each ended by a NUL, for xargs; kept beside the tree, not in it.
    QString listPath;

    QString root() const { return dir.path() + QStringLiteral("/Downloads"); }

    Tree()
    {
        bool given = false;
        const int wanted = qEnvironmentVariableIntValue("ZELVIX_BENCH_DUPLICATE_FILES", &given);
        const int kFiles = given && wanted > 0 ? wanted : 2'000'000;
        std::mt19937_64 random(20261218);
        std::uniform_int_distribution<int> size(64, 4096);
        QByteArray block(8192, Qt::Uninitialized);
        for (char& c : block)
            c = char(random());
        std::vector<QByteArray> written;
        written.reserve(kFiles);
        QByteArray list;
        for (int i = 0; i < kFiles; ++i) {
            const QString folder = dir.path() + QStringLiteral("/Downloads/d%1").arg(i / 1000);
            if (i % 1000 == 0)
                QDir().mkpath(folder);
            QByteArray content;
            if (i % 10 == 9) {
                content = written[random() % written.size()];
            } else {
                // Sizes repeat often and the first bytes are shared by many: the later stages work.
                const int bytes = size(random);
                const int shift = int(random() % 4096);
                content = block.mid(shift, bytes);
                content.replace(bytes - 8, 8,
                                QByteArray::number(qulonglong(random()), 16).left(8).rightJustified(8, '0'));
            }
            const QString path = folder + QStringLiteral("/file%1.bin").arg(i);
            QFile file(path);
            if (file.open(QIODevice::WriteOnly) && file.write(content) == content.size()) {
                written.push_back(content);
                ++files;
                paths.append(path);
                bytes += content.size();
                list += QFile::encodeName(path) + '\0';
            }
        }
        listPath = dir.path() + QStringLiteral("/list");
        QFile listFile(listPath);
        if (listFile.open(QIODevice::WriteOnly))
            listFile.write(list);
        listFile.close();
        // The tree's writeback would otherwise fall on whichever scan comes first, ours: the
        // kernel starts writing the just-made files out some 30 s after their first bytes.
        ::sync();
        DuplicateFileFinder(platform::HostPaths(QStringLiteral("/"), dir.path())).scan(root(), {});
    }
};

/// The finder's groups of the last scan, to set beside jdupes's.
GroupSet& ourGroups()
{
    static GroupSet groups;
    return groups;
}

Tree& tree()
{
    static Tree generated;
    return generated;
}

void BM_DuplicateFinderScan(benchmark::State& state)
{
    const DuplicateFileFinder finder(platform::HostPaths(QStringLiteral("/"), tree().dir.path()));
    std::vector<DuplicateGroup> found;
    // Where the time goes: the walk ends at the first report, the prefix stage at one half.
    using Clock = std::chrono::steady_clock;
    double walkSeconds = 0, prefixSeconds = 0;
    std::int64_t growthKilobytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        malloc_trim(0);
        const bool reset = resetPeak();
        const std::int64_t before = statusKilobytes("VmRSS:");
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        std::optional<Clock::time_point> walked, prefixed;
        found = finder
                     .scan(tree().root(),
                           [&](double fraction) {
                               if (!walked)
                                   walked = Clock::now();
                               if (!prefixed && fraction >= 0.5)
                                   prefixed = Clock::now();
                           });
        walkSeconds += std::chrono::duration<double>(walked.value_or(start) - start).count();
        prefixSeconds +=
            std::chrono::duration<double>(prefixed.value_or(start) - walked.value_or(start)).count();
        state.PauseTiming();
        if (reset)
            growthKilobytes = std::max(growthKilobytes, statusKilobytes("VmHWM:") - before);
        state.ResumeTiming();
    }
    state.counters["bench_idle_MB"] = double(tree().idleKilobytes) / 1024.0;
    state.counters["growth_MB"] = double(growthKilobytes) / 1024.0;
    state.counters["walk_s"] = benchmark::Counter(walkSeconds, benchmark::Counter::kAvgIterations);
    state.counters["prefix_s"] = benchmark::Counter(prefixSeconds, benchmark::Counter::kAvgIterations);
    ourGroups() = bench::groupSetOf(found);
    state.counters["files"] = double(tree().files);
    state.SetLabel(QStringLiteral("%1 files, %2 groups").arg(tree().files).arg(found.size()).toStdString());
}

void BM_DuplicateFinderProcess(benchmark::State& state)
{
    const TimedRun run = runTimed(state, {QStringLiteral(ZELVIX_DUPLICATE_SCAN_RUN), tree().dir.path(), tree().root()});
    state.counters["files"] = double(tree().files);
    state.SetLabel(QStringLiteral("whole process: libraries, start-up and one scan; %1 output lines")
                       .arg(run.lines)
                       .toStdString());
}

void BM_JdupesRecursive(benchmark::State& state)
{
    const TimedRun run = runTimed(state, {QStringLiteral("/usr/bin/jdupes"), QStringLiteral("-r"), QStringLiteral("-q"), tree().root()});
    const GroupSet theirs = jdupesGroups(run.output);
    // Known once the finder's scan ran (it is registered first).
    const bool compared = !ourGroups().empty();
    state.counters["identical_groups"] = compared && theirs == ourGroups() ? 1 : 0;
    state.counters["groups"] = double(theirs.size());
    state.counters["files"] = double(tree().files);
    state.SetLabel(QStringLiteral("whole process; %1 groups, %2")
                       .arg(theirs.size())
                       .arg(!compared ? QStringLiteral("not compared (the finder's scan did not run)")
                            : theirs == ourGroups() ? QStringLiteral("the finder's groups, path for path")
                                                    : QStringLiteral("NOT the finder's groups (%1 there)").arg(ourGroups().size()))
                       .toStdString());
}

void BM_FileDigestSha256(benchmark::State& state)
{
    for (auto _ : state)
        for (const QString& path : std::as_const(tree().paths))
            benchmark::DoNotOptimize(platform::FileDigest::sha256(path));
    state.SetBytesProcessed(state.iterations() * tree().bytes);
    state.SetLabel(QStringLiteral("%1 files").arg(tree().paths.size()).toStdString());
}

// sha256sum over the same files, handed to it by xargs in as few runs as the argument limit
// allows.
void BM_Sha256sum(benchmark::State& state)
{
    platform::ProcessToolRunner runner;
    platform::ToolRequest request;
    request.executable = QStringLiteral("/usr/bin/xargs");
    request.arguments = {QStringLiteral("-0"), QStringLiteral("-a"), tree().listPath,
                         QStringLiteral("/usr/bin/sha256sum")};
    request.timeout = std::chrono::milliseconds(0);
    qsizetype lines = 0;
    for (auto _ : state)
        lines = runner.run(request).standardOutput.count('\n');
    state.SetBytesProcessed(state.iterations() * tree().bytes);
    state.SetLabel(QStringLiteral("%1 files").arg(lines).toStdString());
}

} // namespace

int main(int argc, char** argv)
{
    // jdupes and sha256sum work in child processes, so every side is timed by the wall clock.
    // The sides take turns, round by round; jdupes's groups are compared with those of the
    // finder's latest scan, which the first round runs first.
    const auto configure = [](benchmark::internal::Benchmark* run) { run->Unit(benchmark::kMillisecond)->UseRealTime(); };
    bench::registerAlternatingRounds({{"BM_DuplicateFinderScan", BM_DuplicateFinderScan},
                                      {"BM_DuplicateFinderProcess", BM_DuplicateFinderProcess}},
                                     {{"BM_JdupesRecursive", BM_JdupesRecursive}}, 3, configure);
    bench::registerAlternatingRounds({{"BM_FileDigestSha256", BM_FileDigestSha256}},
                                     {{"BM_Sha256sum", BM_Sha256sum}}, 3, configure);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
