// The file-event sentinel beside `inotifywait -m -r` on one generated tree, in one run: watch
// set-up over 20,000 folders, then delivery of 50,000 files created across them (one report a
// file expected from each; the kernel's queue may overflow under load, so the counters say how
// many arrived). inotifywait comes from inotify-tools (scripts/bench-file-events installs it).
// The counters are means per round: setup_s until the watches are in place, create_s for
// writing the files (the same work on both sides), deliver_s from the first file written to
// the last report handled (the sentinel's flush; inotifywait's last line, so the quiet wait
// that ends a round with lost events is not counted).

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

/// Per-round means of the phases, as counters.
struct Phases
{
    double setUp = 0;
    double create = 0;
    double deliver = 0;
    double reports = 0;

    void publish(benchmark::State& state) const
    {
        const auto mean = [](double sum) {
            return benchmark::Counter(sum, benchmark::Counter::kAvgIterations);
        };
        state.counters["setup_s"] = mean(setUp);
        state.counters["create_s"] = mean(create);
        state.counters["deliver_s"] = mean(deliver);
        state.counters["reports"] = mean(reports);
    }
};

double secondsSince(const QElapsedTimer& clock, qint64 startNanoseconds)
{
    return double(clock.nsecsElapsed() - startNanoseconds) / 1e9;
}

void BM_SentinelWatchAndDeliver(benchmark::State& state)
{
    tree();
    std::atomic<int> reports = 0;
    std::atomic<int> rescans = 0;
    int round = 0;
    Phases phases;
    for (auto _ : state) {
        FSEventSentinel sentinel;
        sentinel.setOnFileEvent([&](const QUrl&) { ++reports; });
        sentinel.setOnRescanNeeded([&](const QUrl&) { ++rescans; });
        reports = 0;
        QElapsedTimer clock;
        clock.start();
        sentinel.start({tree()});
        phases.setUp += secondsSince(clock, 0);
        const qint64 created = clock.nsecsElapsed();
        createFiles(++round);
        phases.create += secondsSince(clock, created);
        sentinel.flush();
        phases.deliver += secondsSince(clock, created);
        phases.reports += reports.load();
        sentinel.stop();
    }
    phases.publish(state);
    // Each lost-events notice makes the sentinel look at the whole tree again.
    state.counters["overflows"] =
        benchmark::Counter(double(rescans.load()), benchmark::Counter::kAvgIterations);
}

void BM_InotifywaitWatchAndDeliver(benchmark::State& state)
{
    tree();
    int round = 1000;
    Phases phases;
    for (auto _ : state) {
        QProcess tool;
        QElapsedTimer clock;
        clock.start();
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
        phases.setUp += secondsSince(clock, 0);
        tool.readAll();
        qint64 lines = 0;
        const qint64 created = clock.nsecsElapsed();
        createFiles(++round);
        phases.create += secondsSince(clock, created);
        // Done when every file was reported, or when nothing came for two seconds (the
        // kernel's queue overflowed and dropped the rest).
        qint64 lastLine = clock.nsecsElapsed();
        QElapsedTimer quiet;
        quiet.start();
        waitFor(
            [&] {
                tool.waitForReadyRead(50);
                const qint64 arrived = tool.readAll().count('\n');
                if (arrived > 0) {
                    quiet.restart();
                    lastLine = clock.nsecsElapsed();
                }
                lines += arrived;
                return lines >= filesTotal || quiet.elapsed() > 2000;
            },
            60);
        phases.deliver += double(lastLine - created) / 1e9;
        phases.reports += double(lines);
        tool.kill();
        tool.waitForFinished();
    }
    phases.publish(state);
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
