// One quick Guard scan of this machine through the engine, with every real sub-engine: the
// persistence locations, the eleven auditor stages and the quick folders. The allowlist lives
// in a temporary folder so the user's own stays untouched. scripts/bench-guard-scan times a
// quick system audit by another tool beside it in the same run.

#include "GuardEngine.h"
#include "GuardHostServices.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace zelvix;

namespace {

void BM_GuardQuickScan(benchmark::State& state)
{
    QTemporaryDir data;
    GuardHostServices host;
    GuardEngine::Wiring wiring = host.wiring();
    wiring.allowlistPath = data.path() + QStringLiteral("/guard_allowlist.json");
    GuardEngine engine(wiring);
    ScanSession session;
    for (auto _ : state)
        session = engine.scan(ScanScope::quickPersistence(), nullptr).result();
    state.counters["objects"] = double(session.itemsScannedCount);
    state.counters["findings"] = double(session.findings.size());
}

} // namespace

BENCHMARK(BM_GuardQuickScan)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
