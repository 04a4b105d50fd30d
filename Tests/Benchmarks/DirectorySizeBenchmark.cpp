// Measures the shared folder measure against gdu -n and GNU du on one generated tree of
// 200,000 files.
// The tree is built once (sparse files, so it costs inodes, not disk) and removed at exit.

#include "FileTreeWalker.h"
#include "SparseFile.h"
#include "linux/ProcessToolRunner.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

using namespace zelvix::platform;

namespace {

constexpr int kFolders = 2000;
constexpr int kFilesPerFolder = 100;

struct GeneratedTree
{
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/zelvix-bench-XXXXXX")};
    std::int64_t fileBytes = 0;
    int folders = 0;

    GeneratedTree()
    {
        std::mt19937_64 random(20240601);
        std::uniform_int_distribution<int> size(0, 65536);
        const QString root = dir.path() + QStringLiteral("/tree");
        for (int f = 0; f < kFolders; ++f) {
            // Three levels: 20 groups of 10 sets of 10 folders.
            const QString folder =
                QStringLiteral("%1/g%2/s%3/f%4").arg(root).arg(f / 100).arg((f / 10) % 10).arg(f % 10);
            QDir().mkpath(folder);
            for (int i = 0; i < kFilesPerFolder; ++i) {
                const int bytes = size(random);
                if (zelvix::bench::makeSparseFile(folder + QStringLiteral("/file%1.bin").arg(i), bytes))
                    fileBytes += bytes;
            }
        }
        folders = int(QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
    }

    QString root() const { return dir.path() + QStringLiteral("/tree"); }
};

GeneratedTree& tree()
{
    static GeneratedTree generated;
    return generated;
}

void BM_DirectorySize(benchmark::State& state)
{
    const QString root = tree().root();
    std::int64_t size = 0;
    for (auto _ : state) {
        size = FileTreeWalker::directorySize(root);
        benchmark::DoNotOptimize(size);
    }
    state.SetLabel(
        QStringLiteral("%1 bytes (files alone: %2)").arg(size).arg(tree().fileBytes).toStdString());
}

QByteArray firstField(const QString& tool, const QStringList& arguments, benchmark::State& state)
{
    ProcessToolRunner runner;
    ToolRequest request;
    request.executable = tool;
    request.arguments = arguments;
    request.timeout = std::chrono::milliseconds(0);
    QByteArray reported;
    for (auto _ : state)
        reported = runner.run(request).standardOutput.simplified().split(' ').value(0);
    return reported;
}

void BM_DuApparentBytes(benchmark::State& state)
{
    const QByteArray reported = firstField(QStringLiteral("/usr/bin/du"), {QStringLiteral("-sb"), tree().root()}, state);
    // du also counts each folder's own size; the measure never does.
    state.SetLabel(reported.toStdString() + " bytes");
}

void BM_GduApparentBytes(benchmark::State& state)
{
    const QByteArray reported = firstField(
        QStringLiteral("/usr/bin/gdu"),
        {QStringLiteral("-n"), QStringLiteral("-p"), QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("--no-prefix"),
         tree().root()},
        state);
    state.SetLabel(reported.toStdString() + " bytes");
}

} // namespace

// The tools work in child processes, so everything is timed by the wall clock.
BENCHMARK(BM_DirectorySize)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);
BENCHMARK(BM_DuApparentBytes)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);
BENCHMARK(BM_GduApparentBytes)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);

BENCHMARK_MAIN();
