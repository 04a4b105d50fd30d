// Times the duplicate finder against `jdupes -r -A` (hidden entries left out, as the finder
// leaves them) over a tree shaped like a user's (ShapedTree.h: irregular fan-out, a folder of
// 20,000 entries, depth 7, hidden folders, Unicode names, hard links, a folder link loop,
// lognormal sizes, copies and near twins) of 200,000 files (ZELVIX_BENCH_SHAPED_FILES), idle
// and beside `stress-ng --cpu 8`. Each side is timed two ways:
//
// - the first call of a new process: ours `DuplicateScanRun` (the finder's engine library, its
//   start-up and one scan), jdupes as a user runs it, both under /usr/bin/time, whose peak
//   resident size of the whole process is each side's `peak_MB`;
// - ours again as the repeated call inside a running process (this one), beside the same
//   jdupes runs.
//
// jdupes's groups are compared with the finder's, path for path (`identical_groups`). The tree
// is made under $ZELVIX_BENCH_TREES (/var/tmp), written out, walked once to warm the caches
// and removed at exit. Every row's label gives the size it ran.

#include "AlternatingRounds.h"
#include "DuplicateSides.h"
#include "ShapedTree.h"
#include "StressLoad.h"
#include "duplicates/DuplicateFileFinder.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>

using namespace zelvix;

namespace {

struct Tree
{
    QTemporaryDir dir{[] {
        const QString chosen = qEnvironmentVariable("ZELVIX_BENCH_TREES");
        return (chosen.isEmpty() ? QStringLiteral("/var/tmp") : chosen) + QStringLiteral("/zelvix-shapes-XXXXXX");
    }()};
    bench::ShapedTree shape;

    QString root() const { return dir.path() + QStringLiteral("/Downloads"); }
    QString size() const
    {
        return QStringLiteral("%1 files, %2 folders (widest %3, depth %4), %5 copies, %6 near twins, %7 hard links")
            .arg(shape.files)
            .arg(shape.folders)
            .arg(shape.widestFolder)
            .arg(shape.deepest)
            .arg(shape.copies)
            .arg(shape.nearTwins)
            .arg(shape.hardLinks);
    }

    Tree()
    {
        bool given = false;
        const int wanted = qEnvironmentVariableIntValue("ZELVIX_BENCH_SHAPED_FILES", &given);
        shape = bench::makeShapedTree(root(), given && wanted > 0 ? wanted : 200'000);
        ::sync();
        DuplicateFileFinder(platform::HostPaths(QStringLiteral("/"), dir.path())).scan(root(), {});
    }
};

Tree& tree()
{
    static Tree made;
    return made;
}

/// The finder's groups of its latest run, in or out of process, to set beside jdupes's.
bench::GroupSet& ourGroups()
{
    static bench::GroupSet groups;
    return groups;
}

void finderScan(benchmark::State& state, bool loaded)
{
    const DuplicateFileFinder finder(platform::HostPaths(QStringLiteral("/"), tree().dir.path()));
    std::optional<bench::StressLoad> load;
    if (!bench::loadFor(state, loaded, load))
        return;
    std::vector<DuplicateGroup> found;
    for (auto _ : state)
        found = finder.scan(tree().root(), {});
    ourGroups() = bench::groupSetOf(found);
    state.counters["files"] = double(tree().shape.files);
    state.SetLabel(QStringLiteral("repeated call in a running process; %1; %2 groups")
                       .arg(tree().size())
                       .arg(found.size())
                       .toStdString());
}

void finderProcess(benchmark::State& state, bool loaded)
{
    std::optional<bench::StressLoad> load;
    if (!bench::loadFor(state, loaded, load))
        return;
    const bench::TimedRun run =
        bench::runTimed(state, {QStringLiteral(ZELVIX_DUPLICATE_SCAN_RUN), tree().dir.path(), tree().root()});
    state.counters["files"] = double(tree().shape.files);
    state.SetLabel(QStringLiteral("first call of a new process; %1; %2")
                       .arg(tree().size(), QString::fromUtf8(run.output.trimmed()))
                       .toStdString());
}

void jdupes(benchmark::State& state, bool loaded)
{
    std::optional<bench::StressLoad> load;
    if (!bench::loadFor(state, loaded, load))
        return;
    const bench::TimedRun run = bench::runTimed(
        state, {QStringLiteral("/usr/bin/jdupes"), QStringLiteral("-r"), QStringLiteral("-A"), QStringLiteral("-q"),
                tree().root()});
    const bench::GroupSet theirs = bench::jdupesGroups(run.output);
    const bool compared = !ourGroups().empty();
    const bool same = compared && theirs == ourGroups();
    state.counters["identical_groups"] = same ? 1 : 0;
    if (compared && !same)
        std::fputs(bench::firstDifference(ourGroups(), theirs).constData(), stderr);
    state.counters["groups"] = double(theirs.size());
    state.counters["files"] = double(tree().shape.files);
    state.SetLabel(QStringLiteral("new process; %1; %2 groups, %3")
                       .arg(tree().size())
                       .arg(theirs.size())
                       .arg(!compared ? QStringLiteral("not compared (the finder's scan did not run)")
                            : same    ? QStringLiteral("the finder's groups, path for path")
                                      : QStringLiteral("NOT the finder's groups (%1 there)").arg(ourGroups().size()))
                       .toStdString());
}

void BM_ShapedFinderScan(benchmark::State& state) { finderScan(state, false); }
void BM_ShapedFinderProcess(benchmark::State& state) { finderProcess(state, false); }
void BM_ShapedJdupes(benchmark::State& state) { jdupes(state, false); }
void BM_ShapedFinderScanLoaded(benchmark::State& state) { finderScan(state, true); }
void BM_ShapedFinderProcessLoaded(benchmark::State& state) { finderProcess(state, true); }
void BM_ShapedJdupesLoaded(benchmark::State& state) { jdupes(state, true); }

} // namespace

int main(int argc, char** argv)
{
    // jdupes and our process work in child processes, so every side is timed by the wall
    // clock. The sides take turns, round by round, the idle rounds first; jdupes's groups are
    // compared with those of the finder's latest run, which the first round runs first.
    const auto configure = [](benchmark::internal::Benchmark* run) {
        run->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
    };
    bench::registerAlternatingRounds({{"BM_ShapedFinderScan", BM_ShapedFinderScan},
                                      {"BM_ShapedFinderProcess", BM_ShapedFinderProcess}},
                                     {{"BM_ShapedJdupes", BM_ShapedJdupes}}, 5, configure);
    bench::registerAlternatingRounds({{"BM_ShapedFinderScanLoaded", BM_ShapedFinderScanLoaded},
                                      {"BM_ShapedFinderProcessLoaded", BM_ShapedFinderProcessLoaded}},
                                     {{"BM_ShapedJdupesLoaded", BM_ShapedJdupesLoaded}}, 5, configure);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
