// One smart care scan of a generated home holding about 100,000 cache files (sparse, so they
// cost inodes, not disk), plus logs, old crash reports, a Trash and interrupted downloads,
// beside GNU du -sb on the same folders, both in one run. The autostart and process pillars
// are left empty: they read the machine, not the home. The tree is removed at exit.

#include "maintenance/CacheCleaners.h"
#include "cleanup/DiskScanner.h"
#include "sweepers/MessengersCacheSweeper.h"
#include "SmartCarePillars.h"

#include "PeerTools.h"
#include "SparseFile.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>
#include <sys/stat.h>

using namespace zelvix;

namespace {

constexpr int kCacheFolders = 1000;
constexpr int kFilesPerFolder = 100;

struct GeneratedHome
{
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/zelvix-bench-XXXXXX")};
    int files = 0;

    GeneratedHome()
    {
        std::mt19937_64 random(20261218);
        std::uniform_int_distribution<int> size(0, 262144);
        const auto make = [&](const QString& folder, const QString& name) {
            QDir().mkpath(folder);
            if (bench::makeSparseFile(folder + QLatin1Char('/') + name, size(random)))
                ++files;
        };
        for (int f = 0; f < kCacheFolders; ++f) {
            const QString folder =
                QStringLiteral("%1/Library/Caches/com.example.app%2/d%3").arg(home()).arg(f / 50).arg(f % 50);
            for (int i = 0; i < kFilesPerFolder; ++i)
                make(folder, QStringLiteral("f%1").arg(i));
        }
        for (int i = 0; i < 200; ++i)
            make(home() + QStringLiteral("/Library/Logs/app%1").arg(i % 10),
                 QStringLiteral("log%1.log").arg(i));
        const QString reports = home() + QStringLiteral("/Library/Logs/DiagnosticReports");
        for (int i = 0; i < 50; ++i) {
            make(reports, QStringLiteral("Crash%1.ips").arg(i));
            // A month old, so every report counts.
            const timespec old[2] = {{std::time(nullptr) - 30 * 86400, 0},
                                     {std::time(nullptr) - 30 * 86400, 0}};
            ::utimensat(AT_FDCWD,
                        QFile::encodeName(reports + QStringLiteral("/Crash%1.ips").arg(i)).constData(), old,
                        0);
        }
        for (int i = 0; i < 500; ++i)
            make(trash() + QStringLiteral("/item%1").arg(i % 25), QStringLiteral("t%1").arg(i));
        for (int i = 0; i < 20; ++i)
            make(downloads(), QStringLiteral("file%1%2").arg(i).arg(i % 4 == 0 ? ".crdownload" : ".zip"));
    }

    QString home() const { return dir.path() + QStringLiteral("/home"); }
    QString trash() const { return home() + QStringLiteral("/.local/share/Trash/files"); }
    QString downloads() const { return home() + QStringLiteral("/Downloads"); }
    QStringList measuredFolders() const
    {
        return {home() + QStringLiteral("/Library/Caches"), home() + QStringLiteral("/Library/Logs"), trash(),
                downloads()};
    }
};

GeneratedHome& generated()
{
    static GeneratedHome home;
    return home;
}

SmartCareServices services()
{
    SmartCareServices s;
    s.paths = platform::HostPaths(QStringLiteral("/"), generated().home());
    s.downloadsFolder = generated().downloads();
    s.folders = std::make_shared<StorageLensFolderMeasure>();
    MaintenanceEnvironment maintenance = MaintenanceEnvironment::host();
    maintenance.paths = s.paths;
    s.listTrash = [] {
        return platform::TrashService::entriesOf({QFileInfo(generated().trash()).path(), QString()});
    };
    s.listUserCaches = [maintenance] { return CacheCleaners(maintenance).listUserCaches(); };
    s.brokenDownloads = [maintenance](const QString& folder) {
        return DiskScanner(maintenance).findBrokenDownloads(folder);
    };
    MessengersCacheSweeper::Environment messengers = MessengersCacheSweeper::Environment::host();
    messengers.paths = s.paths;
    s.scanMessengers = [messengers] { return MessengersCacheSweeper(messengers).scanMessengers(); };
    s.persistenceEntries = [] { return QList<PersistenceScanItem>(); };
    s.largestProcesses = [](int) { return std::vector<ProcessInfoEntry>(); };
    s.memory = [] { return std::optional<MemoryStats>(); };
    s.now = [] { return std::chrono::system_clock::now(); };
    return s;
}

void BM_SmartCareScan(benchmark::State& state)
{
    const SmartCareServices s = services();
    SmartCarePillars::Cleanup cleanup;
    for (auto _ : state) {
        cleanup = SmartCarePillars::cleanup(s);
        benchmark::DoNotOptimize(SmartCarePillars::protection(s));
        benchmark::DoNotOptimize(SmartCarePillars::performance(s).ram);
    }
    state.SetLabel(
        QStringLiteral("offered %1 bytes: caches %2, logs %3, Trash %4, crash %5 (%6 files generated)")
            .arg(cleanup.total)
            .arg(cleanup.caches)
            .arg(cleanup.logs)
            .arg(cleanup.trash)
            .arg(cleanup.crash.bytes)
            .arg(generated().files)
            .toStdString());
}

void BM_DuApparentBytes(benchmark::State& state)
{
    QByteArray total;
    for (auto _ : state)
        total = bench::duTotalBytes(generated().measuredFolders());
    // du reads every file and counts folders' own sizes; the scan measures the caches and
    // the Trash whole, as a run removes them, and the logs up to 5,001 files.
    state.SetLabel(total.toStdString() + " bytes");
}

} // namespace

// du works in a child process, so both are timed by the wall clock.
BENCHMARK(BM_SmartCareScan)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);
BENCHMARK(BM_DuApparentBytes)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);

BENCHMARK_MAIN();
