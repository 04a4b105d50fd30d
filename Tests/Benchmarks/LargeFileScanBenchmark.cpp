// Measures the large-file scan over one generated home folder of about 200,000 files, beside
// gdu -n and du -sb walking the same folders in the same run. The tree is built once (sparse
// files: it costs inodes, not disk) and removed at exit.

#include "LargeFileFinder.h"
#include "PeerTools.h"
#include "SparseFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>


using namespace zelvix;

namespace {

/// 6 folders × 40 subfolders × 10 folders × 84 files = 201,600 files.
const char* const kFolders[] = {"Downloads", "Documents", "Desktop", "Pictures", "Videos", "Music"};

struct GeneratedHome
{
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/zelvix-large-bench-XXXXXX")};
    int files = 0;

    GeneratedHome()
    {
        std::mt19937_64 random(20261218);
        // Mostly small, one in a thousand over the 100 MB threshold.
        std::uniform_int_distribution<int> small(0, 2'000'000);
        std::uniform_int_distribution<int> rare(0, 999);
        for (const char* top : kFolders) {
            for (int a = 0; a < 40; ++a) {
                for (int b = 0; b < 10; ++b) {
                    const QString folder =
                        home() + QStringLiteral("/%1/a%2/b%3").arg(QLatin1String(top)).arg(a).arg(b);
                    QDir().mkpath(folder);
                    for (int i = 0; i < 84; ++i) {
                        const off_t size =
                            rare(random) == 0 ? off_t(200'000'000) + small(random) : small(random);
                        files += bench::makeSparseFile(folder + QStringLiteral("/f%1.bin").arg(i), size);
                    }
                }
            }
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

void BM_LargeFileScan(benchmark::State& state)
{
    const LargeFileFinder finder(platform::HostPaths(QStringLiteral("/"), generated().home()));
    std::size_t found = 0;
    for (auto _ : state)
        found = finder.scan(100'000'000, std::nullopt, {}).size();
    state.SetLabel(
        QStringLiteral("%1 files walked, %2 listed").arg(generated().files).arg(found).toStdString());
}

} // namespace

// The tools work in child processes, so everything is timed by the wall clock; the peers are
// registered in main.
BENCHMARK(BM_LargeFileScan)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);

int main(int argc, char** argv)
{
    bench::registerGduAndDu(
        "BM_GduNoProgress", [] { return generated().home(); }, [] { return generated().folders(); });
    return bench::runBenchmarks(argc, argv, [] { generated(); });
}
