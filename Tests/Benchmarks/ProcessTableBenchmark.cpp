// One refresh of the flyout's process table beside `ps -A -o pid,ppid,pcpu,rss,comm`, timed by
// the wall clock in the same run, on this machine with 2,000 planted processes besides its own
// (PlantedProcesses.h; ZELVIX_BENCH_PROCESSES, ZELVIX_BENCH_SOCKETS), idle and beside
// `stress-ng --cpu 8`. ps's whole peak resident size is read beside the benchmark's.
#include "DashboardValues.h"
#include "MeasuredProcess.h"
#include "PlantedProcesses.h"
#include "ProcessDetailListModel.h"
#include "StressLoad.h"
#include "monitoring/ProcessList.h"
#include "ProcessTable.h"
#include "monitoring/ProcfsProcessSampleSource.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <optional>

namespace {

using namespace zelvix;

std::unique_ptr<testing::PlantedProcesses> planted;

void describe(benchmark::State& state, const QString& what)
{
    const testing::PlantedShape& s = planted->shape();
    state.counters["processes"] = s.processes;
    state.SetLabel(QStringLiteral("%1; %2 planted processes, %3 planted loopback sockets")
                       .arg(what)
                       .arg(s.processes)
                       .arg(s.sockets)
                       .toStdString());
}

// What the table's refresh costs: a fresh sample of the top processes by processor share,
// the detail pass included, then the list model rebuilt from the published rows. The
// dashboard drops the cached sample before each refresh, and so does every iteration; only
// the sample source's previous processor times outlive a sample, as they do in the program.
void refresh(benchmark::State& state, bool loaded)
{
    std::optional<bench::StressLoad> load;
    if (!bench::loadFor(state, loaded, load))
        return;
    ProcfsProcessSampleSource source(platform::ProcessTable::system());
    ProcessList list(source, platform::ProcessTable::system());
    ProcessDetailListModel model;
    for (auto _ : state) {
        list.invalidateCache();
        model.setProcesses(DashboardValues::processes(list.top(ProcessSortMode::cpu, 12)));
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["rows"] = double(model.rowCount());
    describe(state, QStringLiteral("repeated refresh in a running process, %1 rows").arg(model.rowCount()));
}

void ps(benchmark::State& state, bool loaded)
{
    std::optional<bench::StressLoad> load;
    if (!bench::loadFor(state, loaded, load))
        return;
    const bench::MeasuredRun run = bench::timeMeasured(state, {"/usr/bin/ps", "-A", "-o", "pid,ppid,pcpu,rss,comm"});
    describe(state, QStringLiteral("new process, %1 processes listed").arg(run.output.count('\n') - 1));
}

void ProcessTableRefresh(benchmark::State& state) { refresh(state, false); }
void PsListing(benchmark::State& state) { ps(state, false); }
void ProcessTableRefreshLoaded(benchmark::State& state) { refresh(state, true); }
void PsListingLoaded(benchmark::State& state) { ps(state, true); }

int sizeFrom(const char* variable, int fallback)
{
    bool given = false;
    const int wanted = qEnvironmentVariableIntValue(variable, &given);
    return given && wanted >= 0 ? wanted : fallback;
}

} // namespace

BENCHMARK(ProcessTableRefresh)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);
BENCHMARK(PsListing)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);
BENCHMARK(ProcessTableRefreshLoaded)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);
BENCHMARK(PsListingLoaded)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);

int main(int argc, char** argv)
{
    // The children are forked before any thread starts (Qt's or the benchmarks').
    planted = std::make_unique<testing::PlantedProcesses>(sizeFrom("ZELVIX_BENCH_PROCESSES", 2000),
                                                        sizeFrom("ZELVIX_BENCH_SOCKETS", 2000), 121u);
    if (!planted->complete())
        std::fprintf(stderr, "not every planted process made its sockets (descriptor or port limits?)\n");
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    planted.reset();
    return 0;
}
