#pragma once

// The peer tools (GNU du, gdu) run beside a measure of ours in the same benchmark program, and
// the loop that times a listing of ours. Each program times the tools over its own generated
// tree; the tools' output becomes the benchmark's label, so a reader sees both totals at once.

#include "SparseFile.h"
#include "linux/ProcessToolRunner.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <cstdint>

namespace zelvix::bench {

/// What `tool` prints to its standard output, with no time limit.
inline QByteArray toolOutput(const QString& tool, const QStringList& arguments)
{
    static platform::ProcessToolRunner runner;
    platform::ToolRequest request;
    request.executable = tool;
    request.arguments = arguments;
    request.timeout = std::chrono::milliseconds(0);
    return runner.run(request).standardOutput;
}

/// The grand-total line of `du -sbc` over `folders` (folders' own sizes included).
inline QByteArray duTotalLine(const QStringList& folders)
{
    const QList<QByteArray> lines =
        toolOutput(QStringLiteral("/usr/bin/du"), QStringList{QStringLiteral("-sbc")} + folders)
            .trimmed()
            .split('\n');
    return lines.last();
}

/// The grand total of `du -sbc` over `folders`, as du prints it.
inline QByteArray duTotalBytes(const QStringList& folders)
{
    return duTotalLine(folders).split('\t').value(0);
}

/// Times `du -sbc` over `folders`; the label is its grand total. du also counts each folder's
/// own size, which no scan of ours does.
inline void timeDuTotal(benchmark::State& state, const QStringList& folders)
{
    QByteArray total;
    for (auto _ : state)
        total = duTotalBytes(folders);
    state.SetLabel(total.toStdString() + " bytes");
}

/// Times gdu's non-interactive summary of `home` (apparent sizes, no progress).
inline void timeGduSummary(benchmark::State& state, const QString& home)
{
    QByteArray output;
    for (auto _ : state)
        output = toolOutput(QStringLiteral("/usr/bin/gdu"),
                            {QStringLiteral("-n"), QStringLiteral("-p"), QStringLiteral("-a"),
                             QStringLiteral("-s"), QStringLiteral("--no-prefix"), home});
    state.SetLabel(output.simplified().toStdString());
}

/// Times `list()` and totals `sizeOf` over its rows; the label says how many rows of `noun`
/// and bytes it found beside what the tree was generated with.
template <class List, class SizeOf>
void timeListing(benchmark::State& state, List list, SizeOf sizeOf, const char* noun, const GeneratedTally& tree)
{
    std::int64_t total = 0;
    std::size_t listed = 0;
    for (auto _ : state) {
        const auto rows = list();
        listed = rows.size();
        total = 0;
        for (const auto& row : rows)
            total += sizeOf(row);
        benchmark::DoNotOptimize(total);
    }
    state.SetLabel(QStringLiteral("%1 %2, %3 bytes (%4 files, %5 bytes generated)")
                       .arg(listed)
                       .arg(QLatin1String(noun))
                       .arg(total)
                       .arg(tree.files)
                       .arg(tree.fileBytes)
                       .toStdString());
}

/// Registers gdu's summary of `home()` under `gduName` and du's total over `folders()` as
/// BM_DuApparentBytes, beside the program's own benchmarks. The tools work in child processes,
/// so both are timed by the wall clock.
template <class Home, class Folders>
void registerGduAndDu(const char* gduName, Home home, Folders folders)
{
    benchmark::RegisterBenchmark(gduName, [home](benchmark::State& state) { timeGduSummary(state, home()); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Repetitions(3);
    benchmark::RegisterBenchmark("BM_DuApparentBytes",
                                 [folders](benchmark::State& state) { timeDuTotal(state, folders()); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Repetitions(3);
}

/// A benchmark program's main: `prepare` (building the generated tree) runs before any timing.
template <class Prepare>
int runBenchmarks(int argc, char** argv, Prepare prepare)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    prepare();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace zelvix::bench
