// The two auditors that read every process, each beside the system tool that lists the same
// things, in one run: the socket audit (lsof, executable paths, signature verdicts) beside
// `ss -tunap`, and the process-tree audit (the kernel's process table, executable paths,
// signature verdicts) beside `ps -A -o pid,ppid,pcpu,rss,comm`. The shared validator keeps its
// cache between iterations, as it does between scans.

#include "NetworkProcessMonitor.h"
#include "ProcessTreeAuditor.h"
#include "linux/ProcessToolRunner.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

using namespace zelvix;

namespace {

void runTool(benchmark::State& state, const QString& executable, const QStringList& arguments)
{
    platform::ProcessToolRunner runner;
    platform::ToolRequest request;
    request.executable = executable;
    request.arguments = arguments;
    for (auto _ : state) {
        const platform::ToolResult result = runner.run(request);
        if (!result.launched) {
            state.SkipWithError("the tool could not run");
            return;
        }
        benchmark::DoNotOptimize(result.standardOutput);
    }
}

void BM_InspectActiveSockets(benchmark::State& state)
{
    qint64 items = 0;
    for (auto _ : state)
        items = NetworkProcessMonitor::shared().inspectActiveSockets().size();
    state.counters["sockets"] = double(items);
}

void BM_SsTunap(benchmark::State& state)
{
    runTool(state, QStringLiteral("/usr/bin/ss"), {QStringLiteral("-tunap")});
}

void BM_AuditProcessTree(benchmark::State& state)
{
    qint64 nodes = 0;
    for (auto _ : state)
        nodes = ProcessTreeAuditor::shared().auditProcessTree().size();
    state.counters["processes"] = double(nodes);
}

void BM_PsProcessList(benchmark::State& state)
{
    runTool(state, QStringLiteral("/usr/bin/ps"),
            {QStringLiteral("-A"), QStringLiteral("-o"), QStringLiteral("pid,ppid,pcpu,rss,comm")});
}

} // namespace

BENCHMARK(BM_InspectActiveSockets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SsTunap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AuditProcessTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PsProcessList)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
