// Times the Trash's size and listing (every trashed item measured, with its record) against
// `du -sb` of the same Trash folder, over 20,000 trashed items: 15,000 files and 5,000
// folders of four files each, one file hard-linked into two items, a record for each item.
// The tree is built once beside the build (sparse files: inodes, not disk) and removed at exit.

#include "PeerTools.h"
#include "SparseFile.h"
#include "TrashService.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

#include <sys/stat.h>
#include <unistd.h>

using namespace zelvix;

namespace {

constexpr int kFiles = 15000;
constexpr int kFolders = 5000;
constexpr int kFilesPerFolder = 4;

struct GeneratedTrash
{
    QTemporaryDir dir{QDir::currentPath() + QStringLiteral("/zelvix-bench-trash-XXXXXX")};
    /// The regular files' bytes, each inode once.
    std::int64_t fileBytes = 0;

    GeneratedTrash()
    {
        std::mt19937_64 random(20261225);
        std::uniform_int_distribution<int> size(0, 65536);
        QDir().mkpath(files());
        QDir().mkpath(info());
        const QByteArray record = "[Trash Info]\nPath=/home/user/item\nDeletionDate=2026-12-25T01:00:00\n";
        auto addRecord = [&](const QString& name) {
            QFile file(info() + QLatin1Char('/') + name + QStringLiteral(".trashinfo"));
            if (file.open(QIODevice::WriteOnly))
                file.write(record);
        };
        for (int i = 0; i < kFiles; ++i) {
            const QString name = QStringLiteral("file%1.bin").arg(i);
            const int bytes = size(random);
            if (bench::makeSparseFile(files() + QLatin1Char('/') + name, bytes))
                fileBytes += bytes;
            addRecord(name);
        }
        for (int f = 0; f < kFolders; ++f) {
            const QString name = QStringLiteral("folder%1").arg(f);
            const QString folder = files() + QLatin1Char('/') + name;
            QDir().mkpath(folder);
            for (int i = 0; i < kFilesPerFolder; ++i) {
                const int bytes = size(random);
                if (bench::makeSparseFile(folder + QStringLiteral("/part%1").arg(i), bytes))
                    fileBytes += bytes;
            }
            addRecord(name);
        }
        // One file held by two trashed items: the Trash holds it once, as du counts it.
        ::link(QFile::encodeName(files() + QStringLiteral("/file0.bin")).constData(),
               QFile::encodeName(files() + QStringLiteral("/folder0/linked.bin")).constData());
    }

    QString root() const { return dir.path() + QStringLiteral("/Trash"); }
    QString files() const { return root() + QStringLiteral("/files"); }
    QString info() const { return root() + QStringLiteral("/info"); }

    /// What du counts beside the trashed files: every folder's own size and the records.
    std::int64_t duAlsoCounts() const
    {
        std::int64_t bytes = 0;
        QDirIterator it(root(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        struct stat st{};
        if (::lstat(QFile::encodeName(root()).constData(), &st) == 0)
            bytes += st.st_size;
        while (it.hasNext()) {
            const QString path = it.next();
            if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
                continue;
            if (S_ISDIR(st.st_mode) || path.startsWith(info() + QLatin1Char('/')))
                bytes += st.st_size;
        }
        return bytes;
    }
};

GeneratedTrash& trash()
{
    static GeneratedTrash generated;
    return generated;
}

void BM_TrashEntriesAndSize(benchmark::State& state)
{
    const platform::TrashFolder folder{trash().root(), QString()};
    std::size_t listed = 0;
    std::size_t records = 0;
    std::int64_t total = 0;
    for (auto _ : state) {
        const std::vector<platform::TrashEntry> entries = platform::TrashService::entriesOf(folder);
        total = platform::TrashService::measuredTotal(entries);
        listed = entries.size();
        records = std::size_t(std::count_if(entries.begin(), entries.end(),
                                            [](const platform::TrashEntry& entry) { return entry.record.has_value(); }));
        benchmark::DoNotOptimize(total);
    }
    state.SetLabel(QStringLiteral("%1 entries, %2 records, %3 bytes (generated %4)")
                       .arg(listed)
                       .arg(records)
                       .arg(total)
                       .arg(trash().fileBytes)
                       .toStdString());
}

void BM_DuTrash(benchmark::State& state)
{
    QByteArray reported;
    for (auto _ : state)
        reported = bench::toolOutput(QStringLiteral("/usr/bin/du"), {QStringLiteral("-sb"), trash().root()})
                       .simplified()
                       .split(' ')
                       .value(0);
    const std::int64_t also = trash().duAlsoCounts();
    state.SetLabel(QStringLiteral("%1 bytes, of which folders and records %2: files %3")
                       .arg(QString::fromLatin1(reported))
                       .arg(also)
                       .arg(reported.toLongLong() - also)
                       .toStdString());
}

} // namespace

// du works in a child process, so both are timed by the wall clock.
BENCHMARK(BM_TrashEntriesAndSize)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_DuTrash)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv, [] { trash(); });
}
