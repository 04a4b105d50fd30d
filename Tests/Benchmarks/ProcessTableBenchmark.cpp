// One refresh of the flyout's process table on this machine beside
// `ps -A -o pid,ppid,pcpu,rss,comm`, timed by the wall clock in the same run.
#include "DashboardValues.h"
#include "ProcessDetailListModel.h"
#include "monitoring/ProcessList.h"
#include "ProcessTable.h"
#include "monitoring/ProcfsProcessSampleSource.h"
#include "linux/ProcessToolRunner.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

using namespace zelvix;

// What the table's refresh costs: a fresh sample of the top processes by processor share,
// the detail pass included, then the list model rebuilt from the published rows. The
// dashboard drops the cached sample before each refresh, and so does every iteration; only
// the sample source's previous processor times outlive a sample, as they do in the program.
void ProcessTableRefresh(benchmark::State& state)
{
    ProcfsProcessSampleSource source(platform::ProcessTable::system());
    ProcessList list(source, platform::ProcessTable::system());
    ProcessDetailListModel model;
    for (auto _ : state) {
        list.invalidateCache();
        model.setProcesses(DashboardValues::processes(list.top(ProcessSortMode::cpu, 12)));
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["rows"] = double(model.rowCount());
}

void PsListing(benchmark::State& state)
{
    platform::ProcessToolRunner runner;
    platform::ToolRequest request;
    request.executable = QStringLiteral("/usr/bin/ps");
    request.arguments = {QStringLiteral("-A"), QStringLiteral("-o"), QStringLiteral("pid,ppid,pcpu,rss,comm")};
    request.timeout = std::chrono::milliseconds(0);
    qsizetype lines = 0;
    for (auto _ : state) {
        lines = runner.run(request).standardOutput.count('\n');
        benchmark::DoNotOptimize(lines);
    }
    state.counters["processes"] = double(lines - 1);
}

} // namespace

BENCHMARK(ProcessTableRefresh)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);
BENCHMARK(PsListing)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
