// Times the two Trash operations a user waits for beside the tool a user would pick instead:
// moving 3,000 small files into the Trash one by one, as a cleaner does, beside one
// `gio trash` of the same 3,000 files; and emptying a Trash of 20,000 entries (16,000 files
// and 4,000 folders of four files, each with its record) beside `rm -rf` of the same entries.
// Both run in a mount namespace of their own with 400 extra memory file systems mounted (a
// machine with many mounts: containers, snaps, bind mounts), so a move that reads the mount
// table or probes every mount's Trash shows. Trees are made beside the build before each
// round, outside the timing, and removed at exit.

#include "PeerTools.h"
#include "TrashService.h"
#include "linux/FreedesktopTrash.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include <sys/mount.h>
#include <unistd.h>

using namespace zelvix;

namespace {

constexpr int kMovedFiles = 3000;
constexpr int kTrashFiles = 16000;
constexpr int kTrashFolders = 4000;
constexpr int kFilesPerFolder = 4;
constexpr int kExtraMounts = 400;
const char* const kPrivateMark = "ZELVIX_BENCH_PRIVATE_MOUNTS";

struct Place
{
    QTemporaryDir dir{QDir::currentPath() + QStringLiteral("/zelvix-bench-trash-pace-XXXXXX")};
    int mounted = 0;

    QString path(const QString& relative) const { return dir.path() + QLatin1Char('/') + relative; }

    ~Place()
    {
        for (int i = 0; i < mounted; ++i)
            ::umount2(QFile::encodeName(path(QStringLiteral("mounts/m%1").arg(i))).constData(), MNT_DETACH);
    }
};

Place& place()
{
    static Place made;
    return made;
}

void writeSmall(const QString& file, const QByteArray& bytes)
{
    QFile out(file);
    if (out.open(QIODevice::WriteOnly))
        out.write(bytes);
}

/// A fresh folder of `kMovedFiles` small files; their paths.
QStringList freshFiles(const QString& folder)
{
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    QStringList files;
    files.reserve(kMovedFiles);
    for (int i = 0; i < kMovedFiles; ++i) {
        const QString file = folder + QStringLiteral("/note%1.txt").arg(i);
        writeSmall(file, QByteArray::number(i).repeated(20));
        files.append(file);
    }
    return files;
}

/// A Trash at `root` holding the 20,000 entries, each with its record.
void fillTrash(const QString& root)
{
    QDir(root).removeRecursively();
    QDir().mkpath(root + QStringLiteral("/files"));
    QDir().mkpath(root + QStringLiteral("/info"));
    const QByteArray record = "[Trash Info]\nPath=/home/user/item\nDeletionDate=2026-12-25T01:00:00\n";
    const QByteArray content = QByteArray("trashed bytes ").repeated(40);
    for (int i = 0; i < kTrashFiles; ++i) {
        const QString name = QStringLiteral("file%1.bin").arg(i);
        writeSmall(root + QStringLiteral("/files/") + name, content);
        writeSmall(root + QStringLiteral("/info/") + name + QStringLiteral(".trashinfo"), record);
    }
    for (int f = 0; f < kTrashFolders; ++f) {
        const QString name = QStringLiteral("folder%1").arg(f);
        const QString folder = root + QStringLiteral("/files/") + name;
        QDir().mkpath(folder);
        for (int i = 0; i < kFilesPerFolder; ++i)
            writeSmall(folder + QStringLiteral("/part%1").arg(i), content);
        writeSmall(root + QStringLiteral("/info/") + name + QStringLiteral(".trashinfo"), record);
    }
}

std::string mountsLabel()
{
    return QStringLiteral("%1 extra mounts").arg(place().mounted).toStdString();
}

void BM_MoveToTrash(benchmark::State& state)
{
    platform::FreedesktopTrash trash(place().path(QStringLiteral("ours-data/Trash")),
                                     &platform::FreedesktopTrash::mountedVolumeRoots);
    int moved = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QDir(place().path(QStringLiteral("ours-data"))).removeRecursively();
        const QStringList files = freshFiles(place().path(QStringLiteral("ours-files")));
        const QString anchor = place().dir.path();
        ::sync();
        state.ResumeTiming();
        platform::CountedInodes run;
        moved = 0;
        for (const QString& file : files) {
            // As a cleaner moves a listed item: described as it is now, measured, moved.
            const auto entry = platform::DirectoryHandle::describe(file, anchor);
            if (entry && trash.moveMeasured(*entry, run, anchor).removed)
                ++moved;
        }
    }
    state.SetLabel(QStringLiteral("%1 of %2 moved, ").arg(moved).arg(kMovedFiles).toStdString() + mountsLabel());
}

void BM_GioTrash(benchmark::State& state)
{
    bool ran = false;
    for (auto _ : state) {
        state.PauseTiming();
        QDir(place().path(QStringLiteral("gio-data"))).removeRecursively();
        QDir().mkpath(place().path(QStringLiteral("gio-data")));
        const QStringList files = freshFiles(place().path(QStringLiteral("gio-files")));
        QProcess gio;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Its home trash beside ours, on the same disk as the files.
        environment.insert(QStringLiteral("XDG_DATA_HOME"), place().path(QStringLiteral("gio-data")));
        gio.setProcessEnvironment(environment);
        ::sync();
        state.ResumeTiming();
        gio.start(QStringLiteral("/usr/bin/gio"), QStringList{QStringLiteral("trash")} + files);
        ran = gio.waitForFinished(-1) && gio.exitCode() == 0;
    }
    const int left = int(QDir(place().path(QStringLiteral("gio-files"))).entryList(QDir::Files).size());
    state.SetLabel(QStringLiteral("%1 of %2 moved%3, ")
                       .arg(kMovedFiles - left)
                       .arg(kMovedFiles)
                       .arg(ran ? QString() : QStringLiteral(" (gio failed)"))
                       .toStdString() +
                   mountsLabel());
}

void BM_EmptyTrash(benchmark::State& state)
{
    const QString root = place().path(QStringLiteral("empty-ours/Trash"));
    platform::FreedesktopTrash trash(root, &platform::FreedesktopTrash::mountedVolumeRoots);
    std::int64_t updates = 0;
    std::int64_t removed = 0;
    std::int64_t freed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fillTrash(root);
        ::sync();
        state.ResumeTiming();
        updates = 0;
        const platform::RemovalResult result =
            trash.emptyWithProgress([&](std::int64_t, std::int64_t, std::int64_t) { ++updates; });
        removed = result.removedItems;
        freed = result.removedBytes;
    }
    state.SetLabel(QStringLiteral("%1 removed, %2 bytes freed, %3 progress calls, ")
                       .arg(removed)
                       .arg(freed)
                       .arg(updates)
                       .toStdString() +
                   mountsLabel());
}

void BM_RmRf(benchmark::State& state)
{
    const QString root = place().path(QStringLiteral("empty-rm/Trash"));
    for (auto _ : state) {
        state.PauseTiming();
        fillTrash(root);
        ::sync();
        state.ResumeTiming();
        bench::toolOutput(QStringLiteral("/usr/bin/rm"),
                          {QStringLiteral("-rf"), root + QStringLiteral("/files"), root + QStringLiteral("/info")});
    }
    state.SetLabel(mountsLabel());
}

/// Runs this program again in a mount namespace of its own; false when it cannot (not root,
/// or no unshare), and the benchmarks then run with the machine's own mounts.
bool enterPrivateMountNamespace(char** argv)
{
    if (std::getenv(kPrivateMark) != nullptr || ::geteuid() != 0 || ::access("/usr/bin/unshare", X_OK) != 0)
        return false;
    // This program's own file, named before unshare runs (inside it, /proc/self/exe is unshare).
    char self[4096];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return false;
    self[length] = '\0';
    ::setenv(kPrivateMark, "1", 1);
    std::vector<char*> arguments{const_cast<char*>("unshare"), const_cast<char*>("--mount"),
                                 const_cast<char*>("--propagation"), const_cast<char*>("private"),
                                 const_cast<char*>("--"), self};
    for (char** argument = argv + 1; *argument != nullptr; ++argument)
        arguments.push_back(*argument);
    arguments.push_back(nullptr);
    ::execv("/usr/bin/unshare", arguments.data());
    return false;
}

void mountExtras()
{
    if (std::getenv(kPrivateMark) == nullptr)
        return;
    Place& made = place();
    for (int i = 0; i < kExtraMounts; ++i) {
        const QString point = made.path(QStringLiteral("mounts/m%1").arg(i));
        QDir().mkpath(point);
        if (::mount("tmpfs", QFile::encodeName(point).constData(), "tmpfs", 0, "size=1m") != 0)
            break;
        ++made.mounted;
    }
}

} // namespace

// gio and rm work in child processes, so every side is timed by the wall clock.
BENCHMARK(BM_MoveToTrash)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);
BENCHMARK(BM_GioTrash)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);
BENCHMARK(BM_EmptyTrash)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);
BENCHMARK(BM_RmRf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);

int main(int argc, char** argv)
{
    enterPrivateMountNamespace(argv);
    return bench::runBenchmarks(argc, argv, [] { mountExtras(); });
}
