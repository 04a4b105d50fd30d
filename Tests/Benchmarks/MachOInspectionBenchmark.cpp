// The memory a Mach-O inspection takes of a sparse 4 GiB file that starts with a real header
// and load commands (the shape of a planted file in Downloads): the process's peak resident
// size is reset before each inspection and read after it, beside the resident size `ps`
// reports for the process, in one run. The figure that matters is the peak growth, which
// must stay near the bound (64 KiB of entropy plus at most 2 MiB of load commands a slice)
// whatever the file's size; the time is the inspector's on the page cache.

#include "MachOInspector.h"

#include "MachOBuilder.h"
#include "SparseFile.h"
#include "PeakMemory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace zelvix;

namespace {

using bench::resetPeak;
using bench::statusKilobytes;

constexpr off_t kFileBytes = off_t(4) * 1024 * 1024 * 1024;

struct PlantedFile
{
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/zelvix-bench-XXXXXX")};
    QString path = dir.path() + QStringLiteral("/Downloads/installer");
    bool ready = false;

    PlantedFile()
    {
        QDir().mkpath(QFileInfo(path).path());
        test::MachOBuilder builder;
        builder.segment("__TEXT", 5, 5).segment("__DATA", 3, 3).loadDylib("/usr/lib/libSystem.B.dylib");
        builder.rpath("@loader_path/../Frameworks").payload(QByteArray(4096, '\x90'));
        const QByteArray head = builder.build();
        ready = bench::makeSparseFile(path, kFileBytes);
        QFile file(path);
        ready = ready && file.open(QIODevice::ReadWrite) && file.write(head) == head.size();
    }
};

PlantedFile& planted()
{
    static PlantedFile file;
    return file;
}

std::int64_t psResidentKilobytes()
{
    QProcess ps;
    ps.start(QStringLiteral("/usr/bin/ps"),
             {QStringLiteral("-o"), QStringLiteral("rss="), QStringLiteral("-p"),
              QString::number(QCoreApplication::applicationPid())});
    if (!ps.waitForFinished(10000))
        return -1;
    return ps.readAllStandardOutput().trimmed().toLongLong();
}

void BM_MachOInspectionOfASparseFourGiBFile(benchmark::State& state)
{
    if (!planted().ready) {
        state.SkipWithError("could not plant the sparse file");
        return;
    }
    const MachOInspector inspector;
    const QUrl url = QUrl::fromLocalFile(planted().path);
    std::int64_t worstGrowthKb = 0;
    bool isMachO = false;
    for (auto _ : state) {
        state.PauseTiming();
        const bool reset = resetPeak();
        const std::int64_t before = statusKilobytes("VmHWM:");
        state.ResumeTiming();
        const MachOInspectionReport report = inspector.inspect(url);
        benchmark::DoNotOptimize(report);
        state.PauseTiming();
        isMachO = report.isMachO;
        if (reset)
            worstGrowthKb = std::max(worstGrowthKb, statusKilobytes("VmHWM:") - before);
        state.ResumeTiming();
    }
    const std::int64_t psKb = psResidentKilobytes();
    state.counters["peakGrowthBytes"] = double(worstGrowthKb * 1024);
    state.counters["fileBytes"] = double(kFileBytes);
    state.counters["psResidentBytes"] = double(psKb * 1024);
    state.SetLabel(QStringLiteral("%1; peak growth %2 KiB for a %3 GiB file; ps rss %4 KiB")
                       .arg(isMachO ? QStringLiteral("Mach-O") : QStringLiteral("NOT read as Mach-O"))
                       .arg(worstGrowthKb)
                       .arg(kFileBytes >> 30)
                       .arg(psKb)
                       .toStdString());
}
BENCHMARK(BM_MachOInspectionOfASparseFourGiBFile)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
