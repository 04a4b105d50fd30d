// Measures the network section's load of the blocked hosts against `grep -c "# Zelvix Guard"`
// on the same generated hosts file, side by side in one run: 150,000 lines of a large
// blocklist, a third of them the blocker's own lines. The load reads the whole file, checks
// it is UTF-8 and takes each counted line's host; grep only counts. Both report lines per
// second.

#include "guard/HostBlocker.h"
#include "linux/ProcessToolRunner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace zelvix;

namespace {

constexpr int kLines = 150000;

struct HostsFile
{
    QTemporaryDir root{QDir::tempPath() + QStringLiteral("/zelvix-bench-XXXXXX")};
    qsizetype blockLines = 0;

    HostsFile()
    {
        QDir().mkpath(root.path() + QStringLiteral("/etc"));
        QByteArray text = "127.0.0.1 localhost\n::1 localhost ip6-localhost ip6-loopback\n";
        for (int i = 2; i < kLines; ++i) {
            const QByteArray host = "ads" + QByteArray::number(i) + ".tracker-network.example";
            if (i % 3 == 0) {
                text += "0.0.0.0 " + host + " # Zelvix Guard\n";
                ++blockLines;
            } else {
                text += "0.0.0.0 " + host + "\n";
            }
        }
        QFile file(path());
        if (file.open(QIODevice::WriteOnly))
            file.write(text);
    }
    QString path() const { return root.path() + QStringLiteral("/etc/hosts"); }
};

HostsFile& hostsFile()
{
    static HostsFile file;
    return file;
}

void BM_LoadBlockedHosts(benchmark::State& state)
{
    HostsFile& file = hostsFile();
    const HostBlocker blocker(HostBlockerEnvironment{platform::HostPaths(file.root.path(), QStringLiteral("/none")),
                                                     nullptr, file.root.path() + QStringLiteral("/none.json")});
    qsizetype hosts = 0;
    for (auto _ : state)
        hosts = blocker.load().hostNames.value_or(QStringList()).size();
    state.SetItemsProcessed(state.iterations() * kLines);
    state.SetLabel(QStringLiteral("%1 hosts").arg(hosts).toStdString());
    if (hosts != file.blockLines)
        state.SkipWithError("the load found another number of block lines than were written");
}

void BM_GrepCount(benchmark::State& state)
{
    HostsFile& file = hostsFile();
    platform::ProcessToolRunner runner;
    platform::ToolRequest request;
    request.executable = QStringLiteral("/usr/bin/grep");
    request.arguments = {QStringLiteral("-c"), QStringLiteral("# Zelvix Guard"), file.path()};
    request.timeout = std::chrono::milliseconds(0);
    QByteArray count;
    for (auto _ : state)
        count = runner.run(request).standardOutput.trimmed();
    state.SetItemsProcessed(state.iterations() * kLines);
    state.SetLabel(count.toStdString() + " lines");
}

} // namespace

// grep works in a child process, so both sides are timed by the wall clock.
BENCHMARK(BM_LoadBlockedHosts)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);
BENCHMARK(BM_GrepCount)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);

BENCHMARK_MAIN();
