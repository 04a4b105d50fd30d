// What the junk scan and the Trash report as freed, held against what the disk itself says:
// a fixture home on an ext4 disk of its own (a loop image, in a private mount namespace), so
// the free blocks `statvfs` counts before and after a run are the home's alone. Its cases: a
// sparse file in the Trash, a file bound onto a file inside a cache, a cache folder that is a
// file system of its own, and a cache folder kept elsewhere ($XDG_CACHE_HOME).

#include "cleanup/DiskScanner.h"
#include "maintenance/CacheCleaners.h"

#include "ByteListing.h"
#include "LoopFileSystem.h"
#include "PrivateMountNamespace.h"

#include "fake/FakeToolRunner.h"
#include "linux/FreedesktopTrash.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

using namespace zelvix;

namespace {

constexpr std::int64_t kBlock = 4096;

/// A home ("home") with its Trash in the default data folder, on an ext4 disk of its own.
class OwnDiskHome
{
public:
    OwnDiskHome()
        : disk(dir.path(), {QStringLiteral("/usr/sbin/mkfs.ext4"), QStringLiteral("-q"), QStringLiteral("-F")},
               qint64(256) << 20),
          trash(disk.path(QStringLiteral("home/.local/share/Trash")))
    {
        QDir().mkpath(disk.path(QStringLiteral("home")));
        QDir().mkpath(disk.path(QStringLiteral("sys")));
        QDir().mkpath(disk.path(QStringLiteral("tmp")));
    }

    bool ready() const { return disk.isMounted(); }
    QString path(const QString& relative) const { return disk.path(relative); }
    QString home(const QString& relative) const { return path(QStringLiteral("home/") + relative); }

    MaintenanceEnvironment environment()
    {
        MaintenanceEnvironment env;
        env.paths = platform::HostPaths(path(QStringLiteral("sys")), path(QStringLiteral("home")));
        env.runner = &runner;
        env.trash = &trash;
        env.hasFullDiskAccess = [] { return true; };
        env.now = [] { return MaintenanceEnvironment::Clock::now(); };
        env.scanLeftovers = [] { return std::vector<AppLeftoverItem>{}; };
        env.temporaryDirectory = path(QStringLiteral("tmp"));
        env.userId = std::uint32_t(::getuid());
        env.baseFolderEnvironment = [this](const QString& name) { return variables.value(name); };
        return env;
    }

    /// A file of `bytes` written bytes (distinct per path), its folders made.
    QString write(const QString& relative, std::int64_t bytes) const
    {
        const QString full = path(relative);
        QDir().mkpath(QFileInfo(full).path());
        QFile file(full);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << relative.toStdString();
        const QByteArray pattern = relative.toUtf8();
        file.write(pattern.repeated(int(bytes / pattern.size()) + 1).left(bytes));
        return full;
    }

    /// A sparse file of `length` bytes with `written` bytes of data at three places in it.
    QString writeSparse(const QString& relative, std::int64_t length, std::int64_t written) const
    {
        const QString full = path(relative);
        QDir().mkpath(QFileInfo(full).path());
        const int fd = ::open(QFile::encodeName(full).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        EXPECT_GE(fd, 0);
        const QByteArray data(int(written / 3), 'x');
        for (const std::int64_t at : {std::int64_t(0), length / 2, length - std::int64_t(data.size())})
            EXPECT_EQ(::pwrite(fd, data.constData(), size_t(data.size()), off_t(at)), ssize_t(data.size()));
        EXPECT_EQ(::ftruncate(fd, off_t(length)), 0);
        ::close(fd);
        return full;
    }

    /// Adds a record for an item already in the Trash's "files".
    void recordTrashed(const QString& name) const
    {
        write(QStringLiteral("home/.local/share/Trash/info/") + name + QStringLiteral(".trashinfo"), 60);
    }

    /// The bytes the disk has free, once everything written reached it.
    std::int64_t freeBytes() const
    {
        ::sync();
        struct statvfs st{};
        EXPECT_EQ(::statvfs(QFile::encodeName(disk.mountPoint()).constData(), &st), 0);
        return std::int64_t(st.f_bfree) * std::int64_t(st.f_frsize);
    }

    std::map<int, std::optional<DiskScanCategory>> scan()
    {
        std::map<int, std::optional<DiskScanCategory>> delivered;
        DiskScanner(environment()).scanIncrementally(
            [&](std::optional<DiskScanCategory> category, int index) { delivered[index] = std::move(category); });
        return delivered;
    }

    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/zelvix-own-disk-XXXXXX")};
    test::LoopFileSystem disk;
    platform::FakeToolRunner runner;
    platform::FreedesktopTrash trash;
    /// The environment the base folders are read from.
    QHash<QString, QString> variables;
};

std::optional<DiskScanItem> itemAt(const std::map<int, std::optional<DiskScanCategory>>& categories, int index,
                                   const QString& path)
{
    const auto found = categories.find(index);
    if (found == categories.end() || !found->second)
        return std::nullopt;
    for (const DiskScanItem& item : found->second->items) {
        if (QDir::cleanPath(item.path()) == QDir::cleanPath(path))
            return item;
    }
    return std::nullopt;
}

QStringList pathsOf(const std::vector<platform::RemovalCandidate>& listed)
{
    QStringList paths;
    for (const platform::RemovalCandidate& candidate : listed)
        paths << candidate.path;
    return paths;
}

} // namespace

// Emptying a Trash that holds a 1 GiB sparse file, a folder, a file hard-linked from the
// Documents folder and two trashed links of one file: what each road reports is what the disk
// got back, within a block an item, and the file still held by Documents frees nothing.
TEST(RemovalFiguresOnOwnDiskTest, EmptyingTheTrashReportsWhatTheDiskGotBack)
{
    if (!test::inPrivateMountNamespace())
        return;
    using Empty = std::function<std::int64_t(OwnDiskHome&, std::int64_t& progressCalls)>;
    const struct
    {
        const char* name;
        Empty empty;
    } roads[] = {
        {"the Trash emptied whole",
         [](OwnDiskHome& home, std::int64_t& calls) {
             return home.trash.emptyWithProgress([&](std::int64_t, std::int64_t, std::int64_t) { ++calls; }).removedBytes;
         }},
        {"the scanned Trash item deleted",
         [](OwnDiskHome& home, std::int64_t& calls) {
             const auto item = itemAt(home.scan(), 9, home.home(QStringLiteral(".local/share/Trash")));
             EXPECT_TRUE(item);
             if (!item)
                 return std::int64_t(0);
             const DiskScanDeleteResult result = DiskScanner(home.environment()).deleteItems({*item});
             calls = std::int64_t(item->trashEntries.size());
             EXPECT_EQ(result.deletedIDs.size(), 1);
             return result.freedBytes;
         }},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        OwnDiskHome home;
        ASSERT_TRUE(home.ready());
        const QString files = QStringLiteral("home/.local/share/Trash/files/");
        home.writeSparse(files + QStringLiteral("disk.img"), std::int64_t(1) << 30, 5'000'000);
        home.write(files + QStringLiteral("project/a.txt"), 70'000);
        home.write(files + QStringLiteral("project/deep/b.txt"), 9'000);
        home.write(files + QStringLiteral("shared.bin"), 400'000);
        home.write(QStringLiteral("home/Documents/kept.bin"), 250'000);
        ASSERT_EQ(::link(QFile::encodeName(home.path(files + QStringLiteral("shared.bin"))).constData(),
                         QFile::encodeName(home.path(files + QStringLiteral("shared copy.bin"))).constData()),
                  0);
        ASSERT_EQ(::link(QFile::encodeName(home.path(QStringLiteral("home/Documents/kept.bin"))).constData(),
                         QFile::encodeName(home.path(files + QStringLiteral("kept.bin"))).constData()),
                  0);
        for (const char* name : {"disk.img", "project", "shared.bin", "shared copy.bin", "kept.bin"})
            home.recordTrashed(QString::fromUtf8(name));
        const QStringList documents = test::inodeListing(home.home(QStringLiteral("Documents")));
        const std::int64_t before = home.freeBytes();

        std::int64_t progressCalls = 0;
        const std::int64_t freed = road.empty(home, progressCalls);
        const std::int64_t gotBack = home.freeBytes() - before;

        EXPECT_GT(gotBack, 5'000'000);
        EXPECT_LT(gotBack, 6'000'000) << "the sparse file holds 5 MB, not 1 GiB";
        EXPECT_LE(std::abs(freed - gotBack), 5 * kBlock) << "freed " << freed << ", the disk got back " << gotBack;
        EXPECT_EQ(progressCalls, 5);
        EXPECT_TRUE(QDir(home.home(QStringLiteral(".local/share/Trash/files"))).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
        EXPECT_EQ(test::inodeListing(home.home(QStringLiteral("Documents"))), documents);
    }
}

// A file bound onto a file inside a cache shows bytes kept elsewhere: the scan does not count
// it, the deletion neither touches nor counts it and says it stopped at a mount (not that a
// running application held it), and the item is listed again at what is left.
TEST(RemovalFiguresOnOwnDiskTest, AFileBoundIntoACacheIsABoundary)
{
    if (!test::inPrivateMountNamespace())
        return;
    OwnDiskHome home;
    ASSERT_TRUE(home.ready());
    home.write(QStringLiteral("home/.cache/app/own.bin"), 600'000);
    home.write(QStringLiteral("home/.cache/app/bound.bin"), 10);
    home.write(QStringLiteral("outside/secret.bin"), 300'000);
    const auto bound = test::ScopedMount::bind(home.path(QStringLiteral("outside/secret.bin")),
                                               home.home(QStringLiteral(".cache/app/bound.bin")));
    ASSERT_TRUE(bound.isMounted());
    const QStringList outside = test::byteListing(home.path(QStringLiteral("outside")));

    const auto item = itemAt(home.scan(), 1, home.home(QStringLiteral(".cache/app")));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->sizeBytes, 600'000) << "the bound file's 300,000 bytes are not the cache's";

    const QStringList before = test::byteListing(home.home(QStringLiteral(".cache")));
    const std::int64_t freeBefore = home.freeBytes();
    const DiskScanDeleteResult result = DiskScanner(home.environment()).deleteItems({*item});
    const std::int64_t gotBack = home.freeBytes() - freeBefore;

    EXPECT_EQ(result.failedCount, 0);
    EXPECT_EQ(result.leftAtMountsCount, 1);
    EXPECT_TRUE(result.deletedIDs.isEmpty());
    EXPECT_LE(std::abs(result.freedBytes - gotBack), kBlock) << "freed " << result.freedBytes << ", got back " << gotBack;
    EXPECT_GE(result.freedBytes, 600'000);
    EXPECT_LT(result.freedBytes, 700'000);
    const QStringList gone = test::linesGone(before, test::byteListing(home.home(QStringLiteral(".cache"))));
    ASSERT_EQ(gone.size(), 1) << gone.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(gone[0].startsWith(QStringLiteral("f app/own.bin 600000 "))) << gone[0].toStdString();
    EXPECT_EQ(test::byteListing(home.path(QStringLiteral("outside"))), outside);
    ASSERT_EQ(result.remeasured.size(), 1u);
    EXPECT_EQ(result.remeasured[0].id, item->id);
    EXPECT_EQ(result.remeasured[0].sizeBytes, 0);
}

// A cache folder that is a file system of its own, ticked as the developer table's whole
// ".cache" row: what it holds goes to that file system's own Trash, the row counts as deleted,
// and so does the ".cache/pip" row inside it.
TEST(RemovalFiguresOnOwnDiskTest, ACacheThatIsItsOwnFileSystemIsCleaned)
{
    if (!test::inPrivateMountNamespace())
        return;
    OwnDiskHome home;
    ASSERT_TRUE(home.ready());
    QDir().mkpath(home.home(QStringLiteral(".cache")));
    const auto memory = test::ScopedMount::tmpfs(home.home(QStringLiteral(".cache")));
    ASSERT_TRUE(memory.isMounted());
    home.write(QStringLiteral("home/.cache/thumbnails/big.png"), 1'500'000);
    home.write(QStringLiteral("home/.cache/pip/wheel.whl"), 1'200'000);

    const auto categories = home.scan();
    const auto whole = itemAt(categories, 6, home.home(QStringLiteral(".cache")));
    const auto pip = itemAt(categories, 6, home.home(QStringLiteral(".cache/pip")));
    ASSERT_TRUE(whole && pip);
    const DiskScanDeleteResult result = DiskScanner(home.environment()).deleteItems({*whole, *pip});

    EXPECT_EQ(result.failedCount, 0);
    EXPECT_EQ(result.leftAtMountsCount, 0);
    EXPECT_EQ(result.deletedIDs, (QSet<QString>{whole->id, pip->id}));
    EXPECT_GE(result.freedBytes, 2'700'000);
    const QString uid = QString::number(::geteuid());
    const QStringList left =
        QDir(home.home(QStringLiteral(".cache"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_EQ(left, QStringList{QStringLiteral(".Trash-") + uid});
    const QStringList trashed = test::byteListing(home.home(QStringLiteral(".cache/.Trash-") + uid + QStringLiteral("/files")));
    EXPECT_EQ(test::linesAt(trashed, {QStringLiteral("thumbnails/big.png"), QStringLiteral("pip/wheel.whl")}).size(), 2);
}

// With $XDG_CACHE_HOME set elsewhere, the junk scan's cache categories and Smart Care's user
// caches read that one place, and the home's ".cache" is nobody's cache folder.
TEST(RemovalFiguresOnOwnDiskTest, EveryCleanerReadsTheCacheFolderWhereTheUserKeepsIt)
{
    if (!test::inPrivateMountNamespace())
        return;
    OwnDiskHome home;
    ASSERT_TRUE(home.ready());
    home.variables.insert(QStringLiteral("XDG_CACHE_HOME"), home.path(QStringLiteral("elsewhere/cache")));
    home.write(QStringLiteral("elsewhere/cache/app/blob"), 700'000);
    home.write(QStringLiteral("elsewhere/cache/pip/wheel.whl"), 1'100'000);
    home.write(QStringLiteral("home/.cache/stale/blob"), 800'000);

    const auto categories = home.scan();
    EXPECT_TRUE(itemAt(categories, 1, home.path(QStringLiteral("elsewhere/cache/app"))));
    EXPECT_FALSE(itemAt(categories, 1, home.home(QStringLiteral(".cache/stale"))));
    EXPECT_TRUE(itemAt(categories, 6, home.path(QStringLiteral("elsewhere/cache/pip"))));
    EXPECT_TRUE(itemAt(categories, 6, home.path(QStringLiteral("elsewhere/cache"))));
    EXPECT_FALSE(itemAt(categories, 6, home.home(QStringLiteral(".cache"))));

    const QStringList listed = pathsOf(CacheCleaners(home.environment()).listUserCaches());
    EXPECT_TRUE(listed.contains(home.path(QStringLiteral("elsewhere/cache/app")))) << listed.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(listed.contains(home.home(QStringLiteral(".cache/stale")))) << listed.join(QLatin1Char(' ')).toStdString();

    // The found item goes to the Trash and counts what moved.
    const auto item = itemAt(categories, 1, home.path(QStringLiteral("elsewhere/cache/app")));
    ASSERT_TRUE(item);
    const std::int64_t blocks = [&] {
        struct stat st{};
        ::lstat(QFile::encodeName(home.path(QStringLiteral("elsewhere/cache/app/blob"))).constData(), &st);
        return std::int64_t(st.st_blocks) * 512;
    }();
    const DiskScanDeleteResult result = DiskScanner(home.environment()).deleteItems({*item});
    EXPECT_EQ(result.deletedIDs, QSet<QString>{item->id});
    EXPECT_GE(result.freedBytes, blocks);
    EXPECT_LE(result.freedBytes, blocks + kBlock) << "the blob's blocks and its folder's";
    EXPECT_TRUE(QFile::exists(home.home(QStringLiteral(".local/share/Trash/files/app/blob"))));
}
