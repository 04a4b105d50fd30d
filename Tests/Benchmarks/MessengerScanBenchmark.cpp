// The messenger-cache scan of a generated home holding Telegram, Discord and Slack media caches
// (about 100,000 files together) against GNU du on the same folders, both in one run. The tree
// is built once (sparse files, so it costs inodes, not disk) and removed at exit.

#include "sweepers/MessengersCacheSweeper.h"

#include "PeerTools.h"
#include "SparseFile.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

using namespace zelvix;

namespace {

constexpr int kFoldersPerCache = 334;
constexpr int kFilesPerFolder = 100;

const QStringList kCaches = {
    QStringLiteral("Library/Group Containers/6N38VWS5BX.ru.keepcoder.Telegram/account-1/postbox/media"),
    QStringLiteral("Library/Application Support/discord/Cache"),
    QStringLiteral("Library/Application Support/Slack/Cache"),
};

struct GeneratedHome
{
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/zelvix-bench-XXXXXX")};
    bench::GeneratedTally tally;

    GeneratedHome()
    {
        std::mt19937_64 random(20241218);
        std::uniform_int_distribution<int> size(0, 262144);
        for (const QString& cache : kCaches) {
            for (int f = 0; f < kFoldersPerCache; ++f) {
                const QString folder =
                    QStringLiteral("%1/%2/%3/d%4").arg(home(), cache).arg(f / 20).arg(f % 20);
                tally.fillFolder(folder, kFilesPerFolder, random, size);
            }
        }
    }

    QString home() const { return dir.path() + QStringLiteral("/home"); }
    QStringList cacheFolders() const
    {
        QStringList folders;
        for (const QString& cache : kCaches)
            folders << home() + QLatin1Char('/') + cache;
        return folders;
    }
};

GeneratedHome& generated()
{
    static GeneratedHome home;
    return home;
}

void BM_MessengerScan(benchmark::State& state)
{
    MessengersCacheSweeper::Environment env;
    env.paths = platform::HostPaths(QStringLiteral("/"), generated().home());
    const MessengersCacheSweeper sweeper(env);
    bench::timeListing(
        state, [&] { return sweeper.scanMessengers(); }, [](const MessengerAppCache& app) { return app.totalBytes; },
        "applications", generated().tally);
}

void BM_DuApparentBytes(benchmark::State& state)
{
    bench::timeDuTotal(state, generated().cacheFolders());
}

} // namespace

// du works in a child process, so both are timed by the wall clock.
BENCHMARK(BM_MessengerScan)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);
BENCHMARK(BM_DuApparentBytes)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);

BENCHMARK_MAIN();
