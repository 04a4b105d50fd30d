// The uninstaller's listing of installed applications over a generated system root whose
// "Applications" holds bundles of about 100,000 files together, against GNU du of the same
// folder, both in one run. The tree is built once (sparse files, so it costs inodes, not disk)
// and removed at exit.

#include "apps/AppUninstaller.h"

#include "PeerTools.h"
#include "SparseFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

using namespace zelvix;

namespace {

constexpr int kBundles = 40;
constexpr int kFoldersPerBundle = 25;
constexpr int kFilesPerFolder = 100;

struct GeneratedRoot
{
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/zelvix-bench-XXXXXX")};
    bench::GeneratedTally tally;

    GeneratedRoot()
    {
        std::mt19937_64 random(20261218);
        std::uniform_int_distribution<int> size(0, 65536);
        QDir().mkpath(home());
        for (int b = 0; b < kBundles; ++b) {
            const QString bundle = applications() + QStringLiteral("/App %1.app").arg(b);
            QDir().mkpath(bundle + QStringLiteral("/Contents"));
            QFile info(bundle + QStringLiteral("/Contents/Info.plist"));
            if (info.open(QIODevice::WriteOnly))
                info.write("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>CFBundleIdentifier</key>"
                           "<string>com.example.app" +
                           QByteArray::number(b) + "</string></dict></plist>");
            tally.fileBytes += info.size();
            ++tally.files;
            for (int f = 0; f < kFoldersPerBundle; ++f) {
                const QString folder = bundle + QStringLiteral("/Contents/Resources/r%1").arg(f);
                tally.fillFolder(folder, kFilesPerFolder, random, size);
            }
        }
    }

    QString root() const { return dir.path() + QStringLiteral("/system"); }
    QString applications() const { return root() + QStringLiteral("/Applications"); }
    QString home() const { return dir.path() + QStringLiteral("/home"); }
};

GeneratedRoot& generated()
{
    static GeneratedRoot root;
    return root;
}

void BM_InstalledApps(benchmark::State& state)
{
    AppUninstallerEnvironment env;
    env.paths = platform::HostPaths(generated().root(), generated().home());
    env.hasFullDiskAccess = [] { return true; };
    const AppUninstaller uninstaller(env);
    bench::timeListing(
        state, [&] { return uninstaller.installedApps(); }, [](const InstalledApp& app) { return app.sizeBytes; },
        "applications", generated().tally);
}

void BM_DuApparentBytes(benchmark::State& state)
{
    bench::timeDuTotal(state, {generated().applications()});
}

} // namespace

// du works in a child process, so both are timed by the wall clock.
BENCHMARK(BM_InstalledApps)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);
BENCHMARK(BM_DuApparentBytes)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);

BENCHMARK_MAIN();
