// Measures the junk scan and the space-hog scan on one generated home folder of about 200,000
// files, beside GNU du and gdu walking the same folders in the same run. The tree is built
// once (sparse files: it costs inodes, not disk) and removed at exit. Nothing outside it is
// read but the absent Mac tools, which fail to start.

#include "BenchMaintenanceEnvironment.h"
#include "cleanup/DiskHogScanner.h"
#include "cleanup/DiskScanner.h"
#include "linux/FreedesktopTrash.h"
#include "PeerTools.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zelvix;

namespace {

/// Where the files go: folder below home, folders in it, files in each folder.
struct Area
{
    const char* folder;
    int folders;
    int filesPerFolder;
};

// 100,000 + 50,000 + 20,000 + 30,000 = 200,000 files.
constexpr Area kAreas[] = {
    {"Library/Caches", 100, 1000},
    {".cache", 50, 1000},
    {"Library/Logs", 20, 1000},
    {"Downloads", 30, 1000},
};
// Caches the junk scan and the zones also measure as rows of their own.
const char* const kNamedCaches[] = {"Homebrew", "pip", "Google", "com.spotify.client", "go-build"};

struct GeneratedHome
{
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/zelvix-junk-bench-XXXXXX")};
    std::int64_t fileBytes = 0;
    int files = 0;

    GeneratedHome()
    {
        std::mt19937_64 random(20240601);
        std::uniform_int_distribution<int> size(0, 65536);
        // Everything older than the log and download age limits, so every entry is measured.
        const struct timespec old[2] = {{1'600'000'000, 0}, {1'600'000'000, 0}};
        for (const Area& area : kAreas) {
            for (int f = 0; f < area.folders; ++f) {
                const QString name = QString::fromLatin1(area.folder) == QLatin1String("Library/Caches") &&
                                             f < int(std::size(kNamedCaches))
                                         ? QString::fromLatin1(kNamedCaches[f])
                                         : QStringLiteral("entry%1").arg(f);
                const QString top = home() + QLatin1Char('/') + QString::fromLatin1(area.folder) + QLatin1Char('/') + name;
                for (int i = 0; i < area.filesPerFolder; ++i) {
                    // Ten files a folder, in folders of ten below the entry.
                    const QString folder = top + QStringLiteral("/d%1/e%2").arg(i / 100).arg((i / 10) % 10);
                    if (i % 10 == 0)
                        QDir().mkpath(folder);
                    const QByteArray path = QFile::encodeName(folder + QStringLiteral("/f%1.bin").arg(i));
                    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
                    const int bytes = size(random);
                    if (fd >= 0 && ::ftruncate(fd, bytes) == 0) {
                        fileBytes += bytes;
                        ++files;
                    }
                    if (fd >= 0)
                        ::close(fd);
                }
                ::utimensat(AT_FDCWD, QFile::encodeName(top).constData(), old, AT_SYMLINK_NOFOLLOW);
            }
        }
        QDir().mkpath(dir.path() + QStringLiteral("/data/Trash/files"));
    }

    QString home() const { return dir.path() + QStringLiteral("/home"); }
    QStringList scannedFolders() const
    {
        QStringList folders;
        for (const Area& area : kAreas)
            folders.append(home() + QLatin1Char('/') + QString::fromLatin1(area.folder));
        return folders;
    }
};

GeneratedHome& generated()
{
    static GeneratedHome tree;
    return tree;
}

MaintenanceEnvironment environment()
{
    static platform::FreedesktopTrash trash(generated().dir.path() + QStringLiteral("/data/Trash"));
    return bench::maintenanceEnvironmentOver(generated().home(), trash);
}

void BM_ScanIncrementally(benchmark::State& state)
{
    const DiskScanner scanner(environment());
    std::int64_t found = 0;
    for (auto _ : state) {
        found = 0;
        scanner.scanIncrementally([&](std::optional<DiskScanCategory> category, int) {
            if (category)
                found += category->sizeBytes();
        });
    }
    state.SetLabel(QStringLiteral("%1 files, %2 bytes in categories (files alone: %3)")
                       .arg(generated().files)
                       .arg(found)
                       .arg(generated().fileBytes)
                       .toStdString());
}

void BM_PerformDeepScan(benchmark::State& state)
{
    const DiskHogScanner scanner(environment());
    std::int64_t total = 0;
    for (auto _ : state) {
        total = 0;
        for (const DiskHogZone& zone : scanner.performDeepScan())
            total += zone.totalBytes;
    }
    state.SetLabel(QStringLiteral("%1 bytes in zones").arg(total).toStdString());
}

} // namespace

// The tools work in child processes, so everything is timed by the wall clock; the peers are
// registered in main.
BENCHMARK(BM_ScanIncrementally)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);
BENCHMARK(BM_PerformDeepScan)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);

int main(int argc, char** argv)
{
    bench::registerGduAndDu(
        "BM_GduApparentBytes", [] { return generated().home(); }, [] { return generated().scannedFolders(); });
    return bench::runBenchmarks(argc, argv, [] { generated(); });
}
