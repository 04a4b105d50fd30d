// Measures the disk page's category walk (allocated sizes, hidden entries left out) against
// `du -s -B1` on one generated tree of 200,000 small files, cold (the kernel's caches dropped
// before each pass, when this process may drop them) and warm, side by side in one run. The
// files hold a few bytes each, so each takes real blocks as a user's files do. The SMART verdict
// of the start-up disk is printed with the figures. The tree is removed at exit.

#include "SmartStatusReader.h"
#include "details/DiskCategoryScanner.h"
#include "linux/ProcessToolRunner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>

#include <fcntl.h>
#include <unistd.h>

using namespace zelvix::platform;

namespace {

constexpr int kFolders = 2000;
constexpr int kFilesPerFolder = 100;

struct GeneratedTree
{
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/zelvix-bench-XXXXXX")};

    GeneratedTree()
    {
        const QString root = this->root();
        for (int f = 0; f < kFolders; ++f) {
            const QString folder =
                QStringLiteral("%1/g%2/s%3/f%4").arg(root).arg(f / 100).arg((f / 10) % 10).arg(f % 10);
            QDir().mkpath(folder);
            for (int i = 0; i < kFilesPerFolder; ++i) {
                const QByteArray path = QFile::encodeName(folder + QStringLiteral("/file%1.txt").arg(i));
                const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
                if (fd >= 0) {
                    const QByteArray data = QByteArray::number(f * kFilesPerFolder + i);
                    (void)!::write(fd, data.constData(), size_t(data.size()));
                    ::close(fd);
                }
            }
        }
        ::sync();
    }

    QString root() const { return dir.path() + QStringLiteral("/tree"); }
};

GeneratedTree& tree()
{
    static GeneratedTree generated;
    return generated;
}

/// Drops the page, dentry and inode caches; false when this process may not.
bool dropCaches()
{
    ::sync();
    QFile control(QStringLiteral("/proc/sys/vm/drop_caches"));
    return control.open(QIODevice::WriteOnly) && control.write("3\n") == 2;
}

void run(benchmark::State& state, bool cold, const std::function<std::int64_t()>& measure)
{
    std::int64_t bytes = 0;
    bool dropped = true;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            dropped = dropCaches() && dropped;
            state.ResumeTiming();
        }
        bytes = measure();
        benchmark::DoNotOptimize(bytes);
    }
    std::string label = std::to_string(bytes) + " bytes";
    if (cold && !dropped)
        label += " (caches could not be dropped: warm)";
    state.SetLabel(label);
}

/// The walk the category scanner makes of a folder, with the scanner's own options.
std::int64_t walker()
{
    return zelvix::DiskCategoryScanner::directorySize(tree().root());
}

std::int64_t du()
{
    ProcessToolRunner runner;
    ToolRequest request;
    request.executable = QStringLiteral("/usr/bin/du");
    request.arguments = {QStringLiteral("-s"), QStringLiteral("-B1"), tree().root()};
    request.timeout = std::chrono::milliseconds(0);
    return runner.run(request).standardOutput.split('\t').value(0).toLongLong();
}

void BM_CategoryWalkerCold(benchmark::State& state)
{
    run(state, true, walker);
}
void BM_DuCold(benchmark::State& state)
{
    run(state, true, du);
}
void BM_CategoryWalkerWarm(benchmark::State& state)
{
    run(state, false, walker);
}
void BM_DuWarm(benchmark::State& state)
{
    run(state, false, du);
}

} // namespace

// du runs in a child process, so all four are timed by the wall clock. du also counts the
// folders' own blocks; the walker counts files only.
BENCHMARK(BM_CategoryWalkerCold)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_DuCold)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_CategoryWalkerWarm)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);
BENCHMARK(BM_DuWarm)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const auto verdict = SmartStatusReader::system().status(QStringLiteral("/"));
    benchmark::AddCustomContext("smart_status_of_root", verdict ? verdict->toStdString() : "absent");
    benchmark::AddCustomContext("files", std::to_string(kFolders * kFilesPerFolder));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
