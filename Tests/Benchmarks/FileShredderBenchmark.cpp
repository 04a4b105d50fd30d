// Measures the shredder against GNU shred on a 1 GiB file on disk, side by side in one run:
// the three-pass mode against "shred -n 3 -u" and the one-pass zeroing against
// "shred -n 0 -z -u". Each repetition first writes a fresh file of random bytes to the
// temporary folder and flushes it to the disk (untimed); the timed part is the destruction,
// its flushes to the medium included. Both report bytes per second of the file's size.

#include "FileShredder.h"
#include "linux/ProcessToolRunner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

#include <unistd.h>

using namespace zelvix;

namespace {

constexpr std::int64_t kFileBytes = std::int64_t(1) << 30;

QTemporaryDir& folder()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/zelvix-shred-bench-XXXXXX"));
    return dir;
}

/// A file of `kFileBytes` of random content, written and flushed to the disk.
QString freshFile()
{
    static const QByteArray block = [] {
        QByteArray bytes(1 << 20, Qt::Uninitialized);
        std::mt19937_64 random(20240611);
        for (char& c : bytes)
            c = char(random());
        return bytes;
    }();
    const QString path = folder().filePath(QStringLiteral("victim.bin"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    for (std::int64_t written = 0; written < kFileBytes; written += block.size())
        file.write(block);
    file.flush();
    ::fsync(file.handle());
    return path;
}

void shredder(benchmark::State& state, ShredMode mode)
{
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = freshFile();
        state.ResumeTiming();
        FileShredder::shredItem(platform::NativePath::fromText(path), mode);
        if (QFile::exists(path))
            state.SkipWithError("the file is still there");
    }
    state.SetBytesProcessed(state.iterations() * kFileBytes);
}

void gnuShred(benchmark::State& state, const QStringList& options)
{
    platform::ProcessToolRunner runner;
    platform::ToolRequest request;
    request.executable = QStringLiteral("/usr/bin/shred");
    request.timeout = std::chrono::milliseconds(0);
    for (auto _ : state) {
        state.PauseTiming();
        request.arguments = options + QStringList{freshFile()};
        state.ResumeTiming();
        const auto result = runner.run(request);
        if (!result.succeeded())
            state.SkipWithError("shred failed");
    }
    state.SetBytesProcessed(state.iterations() * kFileBytes);
}

void BM_ShredderMilitaryDoD(benchmark::State& state)
{
    shredder(state, ShredMode::militaryDoD);
}
void BM_GnuShredThreePasses(benchmark::State& state)
{
    gnuShred(state, {QStringLiteral("-n"), QStringLiteral("3"), QStringLiteral("-u")});
}
void BM_ShredderSecureZero(benchmark::State& state)
{
    shredder(state, ShredMode::secureZero);
}
void BM_GnuShredZeroPass(benchmark::State& state)
{
    gnuShred(state, {QStringLiteral("-n"), QStringLiteral("0"), QStringLiteral("-z"), QStringLiteral("-u")});
}

} // namespace

// shred works in a child process, so both sides are timed by the wall clock.
BENCHMARK(BM_ShredderMilitaryDoD)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);
BENCHMARK(BM_GnuShredThreePasses)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);
BENCHMARK(BM_ShredderSecureZero)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);
BENCHMARK(BM_GnuShredZeroPass)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);

BENCHMARK_MAIN();
