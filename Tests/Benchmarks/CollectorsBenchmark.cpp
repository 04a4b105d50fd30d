// One full sample of the system collectors and one process-list sample on this machine.
// Compare the process list with `ps -A -o pid,ppid,pcpu,rss,comm` timed on the same machine.
#include "HostInformation.h"
#include "monitoring/HostProcessorTickSource.h"
#include "monitoring/ProcessList.h"
#include "ProcessTable.h"
#include "monitoring/ProcfsProcessSampleSource.h"
#include "monitoring/SMCFanReader.h"
#include "monitoring/SMCReader.h"
#include "monitoring/SystemStats.h"

#include <benchmark/benchmark.h>

namespace {

using namespace zelvix;

// A clock that moves one second per reading, so that every processor sample is old enough
// to give a record, as it is between two dashboard refreshes.
class SecondPerReadingClock final : public MonitorClock
{
public:
    TimePoint now() override { return m_now += std::chrono::seconds(1); }
    void sleep(std::chrono::nanoseconds) override {}

private:
    TimePoint m_now{};
};

// What the dashboard's refreshes read: processor, memory, throughput, volume, battery,
// battery health, processor temperature, fans, and the network configuration.
void FullSampleOfAllCollectors(benchmark::State& state)
{
    HostProcessorTickSource ticks;
    SecondPerReadingClock clock;
    ProcessorCollector processor(ticks, platform::HostInformation::system(), clock);
    for (auto _ : state) {
        benchmark::DoNotOptimize(processor.cpuLoad());
        benchmark::DoNotOptimize(SystemStats::memory());
        benchmark::DoNotOptimize(SystemStats::networkThroughput());
        benchmark::DoNotOptimize(SystemStats::disk(QStringLiteral("/")));
        benchmark::DoNotOptimize(SystemStats::battery());
        benchmark::DoNotOptimize(SystemStats::batteryHealth());
        benchmark::DoNotOptimize(SMCReader::experimentalCPUTemperatureCelsius());
        benchmark::DoNotOptimize(SMCFanReader::readAll());
        benchmark::DoNotOptimize(SystemStats::networkInfo());
    }
}
BENCHMARK(FullSampleOfAllCollectors)->Unit(benchmark::kMicrosecond);

// A fresh process-list sample: the whole table, processor use since the previous sample,
// and the detail pass (footprint, disk I/O, executable, descriptors) of the top processes.
void ProcessListSample(benchmark::State& state)
{
    ProcfsProcessSampleSource source(platform::ProcessTable::system());
    ProcessList list(source, platform::ProcessTable::system());
    std::size_t processes = 0;
    for (auto _ : state) {
        list.invalidateCache();
        processes = list.currentEntries().size();
        benchmark::DoNotOptimize(processes);
    }
    state.counters["processes"] = double(processes);
}
BENCHMARK(ProcessListSample)->Unit(benchmark::kMillisecond);

// The listening ports, an on-demand query that walks every process's descriptors.
void ListeningPorts(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(SystemStats::listeningPorts());
}
BENCHMARK(ListeningPorts)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
