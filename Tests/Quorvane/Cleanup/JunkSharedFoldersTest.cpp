// The folders several junk categories read (the caches, ".cache", the logs, Downloads, the
// Desktop) on one fixture home: what each category lists from them, hard links counted once,
// and mount points as the walks' boundaries.

#include "CleanupFixture.h"
#include "PrivateMountNamespace.h"

#include "cleanup/DiskScanItem.h"

#include <QFile>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace zelvix;
using zelvix::test::CleanupFixture;

namespace {

constexpr qint64 day = CleanupFixture::day;

/// "label size" of each item of every delivered category, in order, joined by " | ", by index.
std::map<int, std::string> itemsOf(const std::map<int, std::optional<DiskScanCategory>>& delivered)
{
    std::map<int, std::string> out;
    for (const auto& [index, category] : delivered) {
        if (!category)
            continue;
        QStringList items;
        for (const DiskScanItem& item : category->items)
            items.append(item.label() + QLatin1Char(' ') + QString::number(item.sizeBytes));
        out[index] = items.join(QStringLiteral(" | ")).toStdString();
    }
    return out;
}

void hardLink(const CleanupFixture& fx, const QString& existing, const QString& made)
{
    const QString to = fx.path(made);
    QDir().mkpath(QFileInfo(to).path());
    ASSERT_EQ(::link(QFile::encodeName(fx.path(existing)).constData(), QFile::encodeName(to).constData()), 0)
        << made.toStdString();
}

/// Marks every folder of `relatives` (and the folders between them and the home) `when`.
void dateFolders(const CleanupFixture& fx, const QStringList& relatives, CleanupFixture::Clock::time_point when)
{
    for (const QString& relative : relatives)
        fx.setModified(fx.homeRel(relative), when);
}

} // namespace

TEST(JunkSharedFoldersTest, EachCategoryListsWhatItReadsOfTheSharedFolders)
{
    CleanupFixture fx;
    const auto h = [&](const char* relative) { return fx.homeRel(QString::fromUtf8(relative)); };
    const auto old = CleanupFixture::ago(40 * day);
    // The caches: a named cache (also a media row), a developer row's folder holding one
    // file twice, a cloud client's cache, a hidden one and a small one.
    fx.makeFile(h("Library/Caches/com.spotify.client/data"), 2'000'000);
    fx.makeFile(h("Library/Caches/Homebrew/a.tar"), 1'500'000);
    hardLink(fx, h("Library/Caches/Homebrew/a.tar"), h("Library/Caches/Homebrew/sub/a.tar"));
    fx.makeFile(h("Library/Caches/OneDrive/blob"), 1'200'000);
    fx.makeFile(h("Library/Caches/.hidden/a"), 900'000);
    fx.makeFile(h("Library/Caches/small/a"), 100);
    // ".cache": a row of its own inside, one file linked into two of its folders, a hidden
    // folder and a loose file; the whole folder is a developer row too.
    fx.makeFile(h(".cache/pip/wheel"), 2'000'000);
    hardLink(fx, h(".cache/pip/wheel"), h(".cache/other/wheel"));
    fx.makeFile(h(".cache/other/index"), 100);
    fx.makeFile(h(".cache/thumbnails/a.png"), 600'000);
    fx.makeFile(h(".cache/.hidden/data"), 900'000);
    fx.makeFile(h(".cache/loose.bin"), 50'000);
    // The logs: a developer row's folder, quiet and live folders, a loose old log.
    fx.makeFile(h("Library/Logs/JetBrains/idea.log"), 3'000'000, CleanupFixture::ago(10 * day));
    fx.makeFile(h("Library/Logs/quiet/a/run.log"), 20, CleanupFixture::ago(5 * day));
    fx.makeFile(h("Library/Logs/live/a/today.log"), 30);
    fx.makeFile(h("Library/Logs/old.log"), 10, CleanupFixture::ago(5 * day));
    dateFolders(fx, {QStringLiteral("Library/Logs/JetBrains"), QStringLiteral("Library/Logs/quiet/a"),
                     QStringLiteral("Library/Logs/quiet"), QStringLiteral("Library/Logs/live/a"),
                     QStringLiteral("Library/Logs/live")},
                CleanupFixture::ago(5 * day));
    // Downloads: an old film, an old album holding one file twice, an old folder with a new
    // file deep inside, an installer, an archive, a recording and a partial download.
    fx.makeFile(h("Downloads/movie.mkv"), 20'000'000, old);
    fx.makeFile(h("Downloads/album/disc1/track.flac"), 11'000'000, old);
    hardLink(fx, h("Downloads/album/disc1/track.flac"), h("Downloads/album/copy/track.flac"));
    fx.makeFile(h("Downloads/fresh/deep/new.iso"), 15'000'000);
    fx.makeFile(h("Downloads/setup.dmg"), 5, old);
    fx.makeFile(h("Downloads/big.zip"), 60'000'000, old);
    fx.makeFile(h("Downloads/Screen Recording 1.mov"), 300, old);
    fx.makeFile(h("Downloads/stale.part"), 10, CleanupFixture::ago(2 * day));
    dateFolders(fx, {QStringLiteral("Downloads/album/disc1"), QStringLiteral("Downloads/album/copy"),
                     QStringLiteral("Downloads/album"), QStringLiteral("Downloads/fresh/deep"),
                     QStringLiteral("Downloads/fresh")},
                old);
    // The Desktop: an installer and a recording.
    fx.makeFile(h("Desktop/tool.pkg"), 7);
    fx.makeFile(h("Desktop/Screen Recording 2.mp4"), 400);

    const QStringList before = fx.snapshot();
    const std::map<int, std::string> expected = {
        {1, "other 2000100 | Spotify 2000000 | Python pip 2000000 | Homebrew 1500000 | OneDrive 1200000 | "
            "thumbnails 600000"},
        {4, "big.zip (Archiwum) 60000000 | tool.pkg 7 | setup.dmg 5"},
        {5, "Spotify Cache 2000000"},
        {6, "User .cache Folder 3550100 | JetBrains IDE Logs 3000000 | Python pip User Cache 2000000 | "
            "Homebrew Package Cache 1500000"},
        {7, "Screen Recording 2.mp4 400 | Screen Recording 1.mov 300"},
        {8, "JetBrains 3000000 | quiet 20 | old.log 10"},
        {10, "big.zip 60000000 | movie.mkv 20000000 | album 11000000"},
        {15, "stale.part (interrupted download) 10"},
        {17, "OneDrive Cache 1200000"},
    };
    const auto delivered = fx.scanAll();
    EXPECT_EQ(fx.indices, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}));
    const std::map<int, std::string> found = itemsOf(delivered);
    for (const auto& [index, items] : found)
        EXPECT_EQ(items, expected.count(index) ? expected.at(index) : std::string()) << "category " << index;
    for (const auto& [index, items] : expected)
        EXPECT_TRUE(found.count(index)) << "category " << index << " missing";
    EXPECT_EQ(fx.snapshot(), before);
}

TEST(JunkSharedFoldersTest, AMountInsideDownloadsOrTheCacheFolderIsABoundary)
{
    if (!test::inPrivateMountNamespace())
        return;
    CleanupFixture fx;
    const auto h = [&](const char* relative) { return fx.homeRel(QString::fromUtf8(relative)); };
    const auto old = CleanupFixture::ago(40 * day);
    // An old download with a memory file system mounted deep inside, holding a new file.
    fx.makeFile(h("Downloads/kept/film.mkv"), 12'000'000, old);
    fx.makeDir(h("Downloads/kept/deep/mnt"));
    const auto downloads = test::ScopedMount::tmpfs(fx.path(h("Downloads/kept/deep/mnt")));
    ASSERT_TRUE(downloads.isMounted());
    fx.makeFile(h("Downloads/kept/deep/mnt/new.bin"), 50'000'000);
    dateFolders(fx, {QStringLiteral("Downloads/kept/deep/mnt"), QStringLiteral("Downloads/kept/deep"),
                     QStringLiteral("Downloads/kept")},
                old);
    // A cache folder that is itself a mount, beside a plain one.
    fx.makeFile(h(".cache/plain/a"), 1'200'000);
    fx.makeDir(h(".cache/mounted"));
    const auto cache = test::ScopedMount::tmpfs(fx.path(h(".cache/mounted")));
    ASSERT_TRUE(cache.isMounted());
    fx.makeFile(h(".cache/mounted/b"), 2'000'000);

    std::map<int, std::string> found = itemsOf(fx.scanAll());
    // What lies beyond the mount neither adds to the download nor makes it new.
    EXPECT_EQ(found[10], "kept 12000000");
    // The mounted cache is an application's cache of its own; the whole folder stops at it.
    EXPECT_EQ(found[1], "mounted 2000000 | plain 1200000");
    EXPECT_EQ(found[6], "User .cache Folder 1200000");
}
