// The disk benchmark engine beside fio with matching parameters, in one run and one folder
// (beside the build, not /tmp, which may be memory): sequential 4 MiB blocks over the same file
// size (synchronous writes to a new file with a flush at the end; direct-I/O reads), then 400
// random 4 KiB writes (synchronous) and reads (direct), queue depth 1. The goal is sequential
// read and write within 10 % of fio's. fio comes from scripts/bootstrap. Nothing leaves the
// folder.
// A shared disk's speed drifts from one minute to the next, so the pair is measured several
// times, the side going first taking turns, and each round gives the engine's share of fio's
// figure (the *_ratio counters; their median is the figure to read).

#include "DiskBenchmarkService.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace zelvix;

namespace {

constexpr int kSizeMB = 512;

const QString& folder()
{
    static QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/disk-benchmark-XXXXXX"));
    static const QString path = dir.path();
    return path;
}

/// One fio job over `file`; answers its JSON "jobs"[0] entry, empty when fio failed.
QJsonObject fio(const QString& file, const QString& mode, const QString& blockSize, const QStringList& extra)
{
    QProcess process;
    QStringList arguments{QStringLiteral("--name=zelvix"),
                          QStringLiteral("--filename=") + file,
                          QStringLiteral("--rw=") + mode,
                          QStringLiteral("--bs=") + blockSize,
                          QStringLiteral("--size=%1M").arg(kSizeMB),
                          QStringLiteral("--ioengine=psync"),
                          QStringLiteral("--iodepth=1"),
                          QStringLiteral("--output-format=json")};
    arguments += extra;
    process.start(QStringLiteral("/usr/bin/fio"), arguments);
    if (!process.waitForFinished(600'000) || process.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(process.readAllStandardOutput())
        .object()
        .value(QStringLiteral("jobs"))
        .toArray()
        .first()
        .toObject();
}

double megabytesPerSecond(const QJsonObject& job, const char* side)
{
    return job.value(QLatin1String(side)).toObject().value(QStringLiteral("bw_bytes")).toDouble() / 1048576.0;
}

double iops(const QJsonObject& job, const char* side)
{
    return job.value(QLatin1String(side)).toObject().value(QStringLiteral("iops")).toDouble();
}

void BM_EngineBesideFio(benchmark::State& state)
{
    DiskBenchmarkService::Environment environment = DiskBenchmarkService::Environment::system();
    environment.folder = folder();
    const QString fioFile = folder() + QStringLiteral("/fio.bin");
    static int round = 0;
    const bool engineFirst = round++ % 2 == 0;
    for (auto _ : state) {
        DiskBenchmarkResult engine;
        const auto runEngine = [&] {
            engine = DiskBenchmarkService::runBenchmark(kSizeMB, true, {}, environment);
        };
        if (engineFirst)
            runEngine();

        // fio would otherwise reserve the whole file before it starts the clock; the engine
        // writes a new file that grows with each block.
        const QJsonObject write = fio(fioFile, QStringLiteral("write"), QStringLiteral("4M"),
                                      {"--sync=1", "--end_fsync=1", "--fallocate=none"});
        const QJsonObject read = fio(fioFile, QStringLiteral("read"), QStringLiteral("4M"), {"--direct=1"});
        const QJsonObject randomWrite = fio(fioFile, QStringLiteral("randwrite"), QStringLiteral("4k"),
                                            {"--sync=1", "--end_fsync=1", "--number_ios=400"});
        const QJsonObject randomRead = fio(fioFile, QStringLiteral("randread"), QStringLiteral("4k"),
                                           {"--direct=1", "--number_ios=400"});
        QFile::remove(fioFile);
        if (!engineFirst)
            runEngine();

        const auto pair = [&](const char* name, double ours, double theirs) {
            state.counters[std::string("engine_") + name] = ours;
            state.counters[std::string("fio_") + name] = theirs;
            state.counters[std::string(name) + "_ratio"] = theirs > 0 ? ours / theirs : 0;
        };
        pair("write_MBs", engine.writeSpeedMBs, megabytesPerSecond(write, "write"));
        pair("read_MBs", engine.readSpeedMBs, megabytesPerSecond(read, "read"));
        pair("randwrite_IOPS", engine.randomWriteIOPS.value_or(0), iops(randomWrite, "write"));
        pair("randread_IOPS", engine.randomReadIOPS.value_or(0), iops(randomRead, "read"));
    }
}
BENCHMARK(BM_EngineBesideFio)->Iterations(1)->Repetitions(6)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
