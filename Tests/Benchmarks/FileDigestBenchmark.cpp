// Measures FileDigest's SHA-256 against GNU sha256sum on the same generated files, side by
// side in one run: many small files (where opening dominates) and a few large ones (where
// hashing does). The files are written once, read once to warm the page cache, and removed
// at exit. Both report bytes per second; the goal is at least 0.8 times sha256sum's rate.

#include "FileDigest.h"
#include "linux/ProcessToolRunner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

using namespace zelvix::platform;

namespace {

struct FileSet
{
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/zelvix-bench-XXXXXX")};
    QStringList paths;
    std::int64_t totalBytes = 0;
    /// The paths, each ended by a NUL, for xargs.
    QString listPath;

    FileSet(int count, int minBytes, int maxBytes, unsigned seed)
    {
        std::mt19937_64 random(seed);
        std::uniform_int_distribution<int> size(minBytes, maxBytes);
        QByteArray block(maxBytes, Qt::Uninitialized);
        for (char& c : block)
            c = char(random());
        QByteArray list;
        for (int i = 0; i < count; ++i) {
            const QString folder = dir.path() + QStringLiteral("/d%1").arg(i / 1000);
            QDir().mkpath(folder);
            const QString path = folder + QStringLiteral("/file%1.bin").arg(i);
            QFile file(path);
            const int bytes = size(random);
            // A different rotation of the block per file, so no two files share a digest.
            const int shift = int(random() % quint64(std::max(1, maxBytes)));
            const QByteArray content = (block.mid(shift) + block.left(shift)).left(bytes);
            if (file.open(QIODevice::WriteOnly) && file.write(content) == bytes) {
                paths.append(path);
                totalBytes += bytes;
                list += QFile::encodeName(path) + '\0';
            }
        }
        listPath = dir.path() + QStringLiteral("/list");
        QFile listFile(listPath);
        if (listFile.open(QIODevice::WriteOnly))
            listFile.write(list);
        for (const QString& path : paths)
            FileDigest::sha256(path);
    }
};

FileSet& smallFiles()
{
    static FileSet set(20000, 0, 32768, 20240601);
    return set;
}

FileSet& largeFiles()
{
    static FileSet set(4, 64 << 20, 64 << 20, 20240602);
    return set;
}

void digestAll(benchmark::State& state, FileSet& set)
{
    for (auto _ : state) {
        for (const QString& path : set.paths)
            benchmark::DoNotOptimize(FileDigest::sha256(path));
    }
    state.SetBytesProcessed(state.iterations() * set.totalBytes);
    state.SetLabel(QStringLiteral("%1 files").arg(set.paths.size()).toStdString());
}

// sha256sum over the same files, handed to it by xargs in as few runs as the argument
// limit allows.
void sha256sumAll(benchmark::State& state, FileSet& set)
{
    ProcessToolRunner runner;
    ToolRequest request;
    request.executable = QStringLiteral("/usr/bin/xargs");
    request.arguments = {QStringLiteral("-0"), QStringLiteral("-a"), set.listPath,
                         QStringLiteral("/usr/bin/sha256sum")};
    request.timeout = std::chrono::milliseconds(0);
    qsizetype lines = 0;
    for (auto _ : state)
        lines = runner.run(request).standardOutput.count('\n');
    state.SetBytesProcessed(state.iterations() * set.totalBytes);
    state.SetLabel(QStringLiteral("%1 files").arg(lines).toStdString());
}

void BM_FileDigestSmallFiles(benchmark::State& state)
{
    digestAll(state, smallFiles());
}
void BM_Sha256sumSmallFiles(benchmark::State& state)
{
    sha256sumAll(state, smallFiles());
}
void BM_FileDigestLargeFiles(benchmark::State& state)
{
    digestAll(state, largeFiles());
}
void BM_Sha256sumLargeFiles(benchmark::State& state)
{
    sha256sumAll(state, largeFiles());
}

} // namespace

// sha256sum works in child processes, so both sides are timed by the wall clock.
BENCHMARK(BM_FileDigestSmallFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);
BENCHMARK(BM_Sha256sumSmallFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);
BENCHMARK(BM_FileDigestLargeFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);
BENCHMARK(BM_Sha256sumLargeFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);

BENCHMARK_MAIN();
