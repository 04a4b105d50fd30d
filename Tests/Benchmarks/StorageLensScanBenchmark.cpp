// Measures the storage lens's full scan of one generated home of about 200,000 files (every
// first-level item under the lens's 5,001-file cap, so the cap cuts nothing and all three
// walk the same files), beside gdu -n and du -sb over the same folders in the same run. The
// tree is built once (sparse files: it costs inodes, not disk) and removed at exit.

#include "sweepers/StorageLensScanner.h"
#include "PeerTools.h"
#include "SparseFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>


using namespace zelvix;

namespace {

/// 10 folders × 40 items × 5 subfolders × 100 files = 200,000 files, plus one large sparse
/// file beside the items of each folder.
const char* const kFolders[] = {"Downloads", "Documents", "Desktop", "Pictures", "Videos",
                                "Music",     ".cache",    ".npm",    "go",       "Library/Caches"};

struct GeneratedHome
{
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/zelvix-lens-bench-XXXXXX")};
    int files = 0;

    GeneratedHome()
    {
        for (const char* top : kFolders) {
            const QString folder = home() + QLatin1Char('/') + QLatin1String(top);
            for (int item = 0; item < 40; ++item) {
                for (int sub = 0; sub < 5; ++sub) {
                    const QString leaf = folder + QStringLiteral("/item%1/s%2").arg(item).arg(sub);
                    QDir().mkpath(leaf);
                    for (int i = 0; i < 100; ++i)
                        files += bench::makeSparseFile(leaf + QStringLiteral("/f%1.bin").arg(i), off_t(10'000 + i * 997));
                }
            }
            files += bench::makeSparseFile(folder + QStringLiteral("/large.img"), off_t(4'000'000'000));
        }
    }

    QString home() const { return dir.path() + QStringLiteral("/home"); }
    QStringList folders() const
    {
        QStringList out;
        for (const char* top : kFolders)
            out.append(home() + QLatin1Char('/') + QLatin1String(top));
        return out;
    }
};

GeneratedHome& generated()
{
    static GeneratedHome tree;
    return tree;
}

void BM_StorageLensScan(benchmark::State& state)
{
    const auto rows = StorageLensScanner::categoryTable(
        platform::HostPaths(generated().dir.path() + QStringLiteral("/sys"), generated().home()), {}, true);
    std::int64_t total = 0;
    for (auto _ : state) {
        total = 0;
        for (const auto& category : StorageLensScanner::scanAllCategories(rows))
            total += category.totalBytes;
    }
    state.SetLabel(QStringLiteral("%1 files, %2 bytes over the categories")
                       .arg(generated().files)
                       .arg(total)
                       .toStdString());
}

} // namespace

// The tools work in child processes, so everything is timed by the wall clock; the peers are
// registered in main.
BENCHMARK(BM_StorageLensScan)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);

int main(int argc, char** argv)
{
    bench::registerGduAndDu(
        "BM_GduNoProgress", [] { return generated().home(); }, [] { return generated().folders(); });
    return bench::runBenchmarks(argc, argv, [] { generated(); });
}
