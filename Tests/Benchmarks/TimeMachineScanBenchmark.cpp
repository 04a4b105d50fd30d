// The Time Machine candidate scan of a generated home holding an ".npm" cache and a
// ".cargo/registry" (about 100,000 files together) against GNU du on the same two folders,
// both in one run. The tree is built once (sparse files, so it costs inodes, not disk) and
// removed at exit. The backup tool does not exist here, so each query fails at once and the
// figure is the walks'.

#include "TimeMachineExclusionManager.h"

#include "PeerTools.h"
#include "SparseFile.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

using namespace zelvix;

namespace {

constexpr int kFoldersPerCache = 500;
constexpr int kFilesPerFolder = 100;

struct GeneratedHome
{
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/zelvix-bench-XXXXXX")};
    bench::GeneratedTally tally;

    GeneratedHome()
    {
        std::mt19937_64 random(20240601);
        std::uniform_int_distribution<int> size(0, 65536);
        for (const QString& cache : {QStringLiteral(".npm/_cacache/content-v2/sha512"),
                                     QStringLiteral(".cargo/registry/src/index.crates.io")}) {
            for (int f = 0; f < kFoldersPerCache; ++f) {
                const QString folder =
                    QStringLiteral("%1/%2/%3/p%4").arg(home(), cache).arg(f / 25).arg(f % 25);
                tally.fillFolder(folder, kFilesPerFolder, random, size);
            }
        }
    }

    QString home() const { return dir.path() + QStringLiteral("/home"); }
};

GeneratedHome& generated()
{
    static GeneratedHome home;
    return home;
}

void BM_TimeMachineCandidateScan(benchmark::State& state)
{
    TimeMachineExclusionManager::Environment env;
    env.paths = platform::HostPaths(QStringLiteral("/"), generated().home());
    env.runner = &platform::ToolRunner::system();
    const TimeMachineExclusionManager manager(env);
    bench::timeListing(
        state, [&] { return manager.scanCandidates(); },
        [](const TimeMachineCandidate& candidate) { return candidate.estimatedSize; }, "candidates",
        generated().tally);
}

void BM_DuApparentBytes(benchmark::State& state)
{
    bench::timeDuTotal(state, {generated().home() + QStringLiteral("/.npm"),
                               generated().home() + QStringLiteral("/.cargo/registry")});
}

} // namespace

// du works in a child process, so both are timed by the wall clock.
BENCHMARK(BM_TimeMachineCandidateScan)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);
BENCHMARK(BM_DuApparentBytes)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);

BENCHMARK_MAIN();
