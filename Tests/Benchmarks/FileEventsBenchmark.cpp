// The file-event sentinel beside `inotifywait -m -r` on one generated tree, in one run: watch
// set-up over 20,000 folders, then delivery of 50,000 files created across them (one report a
// file expected from each; the kernel's queue may overflow under load, so the counters say how
// many arrived). inotifywait comes from inotify-tools (scripts/bench-file-events installs it).

#include "FSEventSentinel.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <atomic>

using namespace zelvix;

namespace {

constexpr int topFolders = 200;
constexpr int foldersEach = 99; // 200 + 200 × 99 = 20,000 folders
constexpr int filesTotal = 50'000;

/// The generated tree, made once beside the build (not /tmp, which may be memory).
const QString& tree()
{
    static QTemporaryDir folder(QDir::currentPath() + QStringLiteral("/file-events-XXXXXX"));
    static const bool made = [] {
        for (int top = 0; top < topFolders; ++top)
            for (int inner = 0; inner < foldersEach; ++inner)
                QDir().mkpath(folder.path() + QStringLiteral("/%1/%2").arg(top).arg(inner));
        return true;
    }();
    (void)made;
    static const QString path = folder.path();
    return path;
}

/// Writes the files of one round under fresh names, spread over the inner folders.
void createFiles(int round)
{
    for (int i = 0; i < filesTotal; ++i) {
        QFile file(tree() + QStringLiteral("/%1/%2/r%3-%4")
                                .arg(i % topFolders)
                                .arg((i / topFolders) % foldersEach)
                                .arg(round)
                                .arg(i));
        if (file.open(QIODevice::WriteOnly))
            file.write("x");
    }
}

bool waitFor(const std::function<bool()>& done, int seconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < seconds * 1000)
        QThread::msleep(5);
    return done();
}

void BM_SentinelWatchAndDeliver(benchmark::State& state)
{
    tree();
    std::atomic<int> reports = 0;
    int round = 0;
    double setUpSeconds = 0;
    for (auto _ : state) {
        FSEventSentinel sentinel;
        sentinel.setOnFileEvent([&](const QUrl&) { ++reports; });
        reports = 0;
        QElapsedTimer setUp;
        setUp.start();
        sentinel.start({tree()});
        setUpSeconds = setUp.nsecsElapsed() / 1e9;
        createFiles(++round);
        sentinel.flush();
        sentinel.stop();
    }
    state.counters["setup_s"] = setUpSeconds;
    state.counters["reports"] = double(reports.load());
}

void BM_InotifywaitWatchAndDeliver(benchmark::State& state)
{
    tree();
    int round = 1000;
    qint64 lines = 0;
    double setUpSeconds = 0;
    for (auto _ : state) {
        QProcess tool;
        QElapsedTimer setUp;
        setUp.start();
        tool.start(QStringLiteral("/usr/bin/inotifywait"),
                   {QStringLiteral("-m"), QStringLiteral("-r"), QStringLiteral("-q"), QStringLiteral("-e"),
                    QStringLiteral("create"), QStringLiteral("-e"), QStringLiteral("moved_to"),
                    QStringLiteral("--format"), QStringLiteral("%w%f"), tree()});
        if (!tool.waitForStarted(5000)) {
            state.SkipWithError("inotifywait is not installed (scripts/bench-file-events installs it)");
            return;
        }
        // Without -q it would say when its watches are set; with -q the first event shows it.
        // Each probe is a new file: only a creation is reported, and the first ones may come
        // before the watch on the root is in place.
        int probes = 0;
        waitFor(
            [&] {
                QFile probe(tree() + QStringLiteral("/probe-%1-%2").arg(round).arg(++probes));
                probe.open(QIODevice::WriteOnly);
                probe.close();
                tool.waitForReadyRead(10);
                return tool.canReadLine();
            },
            120);
        setUpSeconds = setUp.nsecsElapsed() / 1e9;
        tool.readAll();
        lines = 0;
        createFiles(++round);
        // Done when every file was reported, or when nothing came for two seconds (the
        // kernel's queue overflowed and dropped the rest).
        QElapsedTimer quiet;
        quiet.start();
        waitFor(
            [&] {
                tool.waitForReadyRead(50);
                const qint64 arrived = tool.readAll().count('\n');
                if (arrived > 0)
                    quiet.restart();
                lines += arrived;
                return lines >= filesTotal || quiet.elapsed() > 2000;
            },
            60);
        tool.kill();
        tool.waitForFinished();
    }
    state.counters["setup_s"] = setUpSeconds;
    state.counters["reports"] = double(lines);
}

} // namespace

BENCHMARK(BM_SentinelWatchAndDeliver)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_InotifywaitWatchAndDeliver)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
