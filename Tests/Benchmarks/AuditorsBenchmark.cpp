// The two auditors that read every process, each beside the system tool that lists the same
// things, on a machine of 2,000 planted processes holding 2,000 loopback sockets besides its
// own (PlantedProcesses.h; ZELVIX_BENCH_PROCESSES, ZELVIX_BENCH_SOCKETS), idle and beside
// `stress-ng --cpu 8`: the socket audit (the kernel's socket table, each holder's program and
// signature verdict) beside `ss -tunap`, and the process-tree audit (the kernel's process
// table, executable paths, signature verdicts) beside `ps -A -o pid,ppid,pcpu,rss,comm`.
//
// Each audit is timed two ways: the repeated call in a running process (this one; the shared
// validator keeps its cache between calls, as it does between scans), and the first call of a
// new process (`AuditRun`, start-up included), whose whole peak resident size is read as the
// tool's is (MeasuredProcess.h). The planted sockets are compared with ss's, holder for holder.

#include "AlternatingRounds.h"
#include "StressLoad.h"
#include "MeasuredProcess.h"
#include "NetworkProcessMonitor.h"
#include "PlantedProcesses.h"
#include "ProcessTreeAuditor.h"
#include "SsListing.h"

#include <QCoreApplication>
#include <QSet>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <optional>

using namespace zelvix;

namespace {

std::unique_ptr<testing::PlantedProcesses> planted;

QSet<qint64> plantedPids()
{
    return testing::pidSet(planted->children());
}

/// The planted sockets as the socket audit last listed them, to set beside ss's.
QSet<QString>& ourPlantedSockets()
{
    static QSet<QString> keys;
    return keys;
}

QString shape()
{
    const testing::PlantedShape& s = planted->shape();
    return QStringLiteral("%1 planted processes, %2 planted loopback sockets in %3 of them (at most %4 in one)")
        .arg(s.processes)
        .arg(s.sockets)
        .arg(s.holders)
        .arg(s.largestHolding);
}

void count(benchmark::State& state)
{
    state.counters["processes"] = planted->shape().processes;
    state.counters["sockets"] = planted->shape().sockets;
}

QString key(const NetworkConnectionItem& item)
{
    return testing::ssSocketKey(item.protocolType == NetworkSocketProtocol::udp, item.localAddress, item.localPort,
                                item.remoteAddress, item.remotePort.value_or(0), item.pid);
}

/// The first call of a new process: `AuditRun` with `audit` ("sockets", "tree").
void auditProcess(benchmark::State& state, bool loaded, const char* audit)
{
    std::optional<bench::StressLoad> load;
    if (!bench::loadFor(state, loaded, load))
        return;
    const bench::MeasuredRun run = bench::timeMeasured(state, {ZELVIX_AUDIT_RUN, audit});
    count(state);
    state.SetLabel(QStringLiteral("first call of a new process; %1; %2")
                       .arg(shape(), QString::fromUtf8(run.output.trimmed()))
                       .toStdString());
}

void inspectSockets(benchmark::State& state, bool loaded)
{
    std::optional<bench::StressLoad> load;
    if (!bench::loadFor(state, loaded, load))
        return;
    QList<NetworkConnectionItem> items;
    for (auto _ : state)
        items = NetworkProcessMonitor::shared().inspectActiveSockets();
    const QSet<qint64> pids = plantedPids();
    QSet<QString> keys;
    for (const NetworkConnectionItem& item : items)
        if (pids.contains(item.pid))
            keys.insert(key(item));
    ourPlantedSockets() = keys;
    count(state);
    state.SetLabel(QStringLiteral("repeated call in a running process; %1; %2 sockets listed, %3 planted")
                       .arg(shape())
                       .arg(items.size())
                       .arg(keys.size())
                       .toStdString());
}

void ssTunap(benchmark::State& state, bool loaded)
{
    std::optional<bench::StressLoad> load;
    if (!bench::loadFor(state, loaded, load))
        return;
    const bench::MeasuredRun run = bench::timeMeasured(state, {"/usr/bin/ss", "-tunap"});
    count(state);
    const QSet<QString> theirs = testing::ssSocketKeys(run.output, plantedPids());
    const QSet<QString>& ours = ourPlantedSockets();
    const bool compared = !ours.isEmpty();
    const bool same = compared && ours == theirs;
    state.counters["identical_sockets"] = same ? 1 : 0;
    if (compared && !same) {
        for (const QString& k : ours - theirs)
            std::fprintf(stderr, "only ours: %s\n", qPrintable(k));
        for (const QString& k : theirs - ours)
            std::fprintf(stderr, "only ss's: %s\n", qPrintable(k));
    }
    state.SetLabel(QStringLiteral("new process; %1; %2 lines, %3 planted sockets, %4")
                       .arg(shape())
                       .arg(run.output.count('\n') - 1)
                       .arg(theirs.size())
                       .arg(!compared ? QStringLiteral("not compared (the audit did not run)")
                            : same    ? QStringLiteral("the audit's, holder for holder")
                                      : QStringLiteral("NOT the audit's (%1 there)").arg(ours.size()))
                       .toStdString());
}

void auditTree(benchmark::State& state, bool loaded)
{
    std::optional<bench::StressLoad> load;
    if (!bench::loadFor(state, loaded, load))
        return;
    qsizetype nodes = 0;
    for (auto _ : state)
        nodes = ProcessTreeAuditor::shared().auditProcessTree().size();
    count(state);
    state.SetLabel(QStringLiteral("repeated call in a running process; %1; %2 processes listed")
                       .arg(shape())
                       .arg(nodes)
                       .toStdString());
}

void psList(benchmark::State& state, bool loaded)
{
    std::optional<bench::StressLoad> load;
    if (!bench::loadFor(state, loaded, load))
        return;
    const bench::MeasuredRun run = bench::timeMeasured(state, {"/usr/bin/ps", "-A", "-o", "pid,ppid,pcpu,rss,comm"});
    count(state);
    state.SetLabel(
        QStringLiteral("new process; %1; %2 processes listed").arg(shape()).arg(run.output.count('\n') - 1).toStdString());
}

void BM_InspectActiveSockets(benchmark::State& state) { inspectSockets(state, false); }
void BM_SocketAuditProcess(benchmark::State& state) { auditProcess(state, false, "sockets"); }
void BM_SsTunap(benchmark::State& state) { ssTunap(state, false); }
void BM_InspectActiveSocketsLoaded(benchmark::State& state) { inspectSockets(state, true); }
void BM_SocketAuditProcessLoaded(benchmark::State& state) { auditProcess(state, true, "sockets"); }
void BM_SsTunapLoaded(benchmark::State& state) { ssTunap(state, true); }
void BM_AuditProcessTree(benchmark::State& state) { auditTree(state, false); }
void BM_ProcessTreeAuditProcess(benchmark::State& state) { auditProcess(state, false, "tree"); }
void BM_PsProcessList(benchmark::State& state) { psList(state, false); }
void BM_AuditProcessTreeLoaded(benchmark::State& state) { auditTree(state, true); }
void BM_ProcessTreeAuditProcessLoaded(benchmark::State& state) { auditProcess(state, true, "tree"); }
void BM_PsProcessListLoaded(benchmark::State& state) { psList(state, true); }

int sizeFrom(const char* variable, int fallback)
{
    bool given = false;
    const int wanted = qEnvironmentVariableIntValue(variable, &given);
    return given && wanted >= 0 ? wanted : fallback;
}

} // namespace

int main(int argc, char** argv)
{
    // The children are forked before any thread starts (Qt's or the benchmarks').
    planted = std::make_unique<testing::PlantedProcesses>(sizeFrom("ZELVIX_BENCH_PROCESSES", 2000),
                                                        sizeFrom("ZELVIX_BENCH_SOCKETS", 2000), 121u);
    if (!planted->complete())
        std::fprintf(stderr, "not every planted process made its sockets (descriptor or port limits?)\n");
    QCoreApplication app(argc, argv);
    // The tools and our new processes are children, so every side is timed by the wall clock.
    // The sides take turns round by round, the idle rounds first; ss's sockets are compared
    // with those of the audit's latest repeated call, which the first round runs first.
    const auto configure = [](benchmark::internal::Benchmark* run) {
        run->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
    };
    bench::registerAlternatingRounds({{"BM_InspectActiveSockets", BM_InspectActiveSockets},
                                      {"BM_SocketAuditProcess", BM_SocketAuditProcess}},
                                     {{"BM_SsTunap", BM_SsTunap}}, 5, configure);
    bench::registerAlternatingRounds({{"BM_AuditProcessTree", BM_AuditProcessTree},
                                      {"BM_ProcessTreeAuditProcess", BM_ProcessTreeAuditProcess}},
                                     {{"BM_PsProcessList", BM_PsProcessList}}, 5, configure);
    bench::registerAlternatingRounds({{"BM_InspectActiveSocketsLoaded", BM_InspectActiveSocketsLoaded},
                                      {"BM_SocketAuditProcessLoaded", BM_SocketAuditProcessLoaded}},
                                     {{"BM_SsTunapLoaded", BM_SsTunapLoaded}}, 5, configure);
    bench::registerAlternatingRounds({{"BM_AuditProcessTreeLoaded", BM_AuditProcessTreeLoaded},
                                      {"BM_ProcessTreeAuditProcessLoaded", BM_ProcessTreeAuditProcessLoaded}},
                                     {{"BM_PsProcessListLoaded", BM_PsProcessListLoaded}}, 5, configure);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    app.exit();
    planted.reset();
    return 0;
}
