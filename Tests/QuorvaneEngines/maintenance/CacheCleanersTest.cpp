/*
 * Runs the cache, metadata, empty-folder, broken-link and diagnostic-report cleaners on a fixture
 * tree and checks both what disappears and what must stay. Most tests go through
 * MaintenanceActions, which lists and removes in one call; two use CacheCleaners directly to look
 * at, or change, the tree between listing and removal. Where bytes are returned they are the disk
 * blocks freed, not file lengths, so tests read the blocks before cleaning. The broader tests
 * compare a listing of the whole tree before and after, which exposes a loss anywhere.
 */
#include "MaintenanceFixture.h"

#include "maintenance/CacheCleaners.h"
#include "maintenance/MaintenanceActions.h"

#include "ByteListing.h"
#include "PrivateMountNamespace.h"

#include <QFile>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace zelvix;
using zelvix::test::MaintenanceFixture;
using namespace std::chrono_literals;

namespace {

class CacheCleanersTest : public ::testing::Test
{
protected:
    // Built anew from the fixture's environment for each call, so a change to fx.fullDiskAccess
    // counts from the next call on.
    MaintenanceActions actions() { return MaintenanceActions(fx.environment()); }
    // Turns a path relative to the home folder into one relative to the fixture's root, the form
    // that makeFile, has and blocks take. fx.home gives the absolute path instead.
    QString h(const QString& relative) const { return fx.homeRel(relative); }

    MaintenanceFixture fx;
};

TEST_F(CacheCleanersTest, UserCachesRemoveExactlyTheCachePlacesAndFollowNoLink)
{
    fx.makeFile(h(QStringLiteral("Library/Caches/com.example.app/blob")), 1000);
    fx.makeFile(h(QStringLiteral("Library/Caches/com.example.app/.hidden")), 24);
    fx.makeFile(h(QStringLiteral("Library/Caches/loose.db")), 500);
    fx.makeFile(QStringLiteral("outside/precious.bin"), 10000);
    // If the clean followed this link, precious.bin would appear among the lines gone.
    fx.makeLink(h(QStringLiteral("Library/Caches/Linked")), fx.path(QStringLiteral("outside")));
    for (const QString& folder : CacheCleaners::containerCacheFolders())
        fx.makeFile(h(folder + QStringLiteral("/c.bin")), 100);
    // Planted where a cache clean has no business: logs old and new, Finder metadata.
    const auto cutoff = MaintenanceFixture::fixedNow() - 259200s;
    fx.makeFile(h(QStringLiteral("Library/Logs/at-cutoff.log")), 70, cutoff);
    fx.makeFile(h(QStringLiteral("Library/Logs/older.log")), 300, cutoff - 1s);
    fx.makeFile(h(QStringLiteral("Library/Logs/OldFolder/x.log")), 40);
    // Set after the file inside was made, because creating it changed the folder's time.
    fx.setModified(h(QStringLiteral("Library/Logs/OldFolder")), cutoff - 10s);
    fx.makeFile(h(QStringLiteral("Desktop/.DS_Store")), 6);
    fx.makeFile(h(QStringLiteral(".DS_Store")), 6);
    fx.makeFile(h(QStringLiteral("Documents/.DS_Store/not-metadata.txt")), 6);
    const QStringList before = test::byteListing(fx.root());

    // Without this access, just one of the container folders may be cleaned, the one at index 3.
    fx.fullDiskAccess = false;
    const std::int64_t freed = actions().cleanUserCaches();
    const QStringList gone = test::linesGone(before, test::byteListing(fx.root()));
    // The cache folder's entries (the link as a link) and container 4's file, nothing else.
    QStringList expected = {
        QStringLiteral("d home/Library/Caches/com.example.app"),
        QStringLiteral("l home/Library/Caches/Linked -> ") + fx.path(QStringLiteral("outside")),
    };
    // File lines are copied from the earlier listing instead of being spelled out, so they match
    // whatever details the listing prints. This covers blob, .hidden and loose.db along with the
    // one container's file.
    for (const QString& line : before) {
        if (line.startsWith(QStringLiteral("f home/Library/Caches/")) ||
            line.startsWith(QStringLiteral("f ") + h(CacheCleaners::containerCacheFolders()[3])))
            expected << line;
    }
    expected.sort();
    EXPECT_EQ(gone, expected);
    // The blocks of what went, the folder's own too.
    EXPECT_EQ(freed, test::listedBlocks(gone));
    EXPECT_GT(freed, 0) << "the removed folder's block at least";

    // With Full Disk Access the other four containers go too.
    fx.fullDiskAccess = true;
    // A fresh listing, so that the second clean is measured by itself and not together with what
    // the first one removed.
    const QStringList guarded = test::byteListing(fx.root());
    const std::int64_t containers = actions().cleanUserCaches();
    EXPECT_EQ(containers, test::listedBlocks(test::linesGone(guarded, test::byteListing(fx.root()))));
    // The cache folder is emptied but stays.
    EXPECT_TRUE(fx.has(h(QStringLiteral("Library/Caches"))));
    EXPECT_TRUE(fx.has(h(QStringLiteral("Library/Logs/older.log"))));
    EXPECT_TRUE(fx.has(h(QStringLiteral("Desktop/.DS_Store"))));
}

// This system's cache folder is read beside "Library/Caches": here a memory file system with
// a Documents folder bound into one application's cache. The clean takes each application's
// cache up to the mount, leaves this application's own folder and every byte of Documents,
// and counts only what went (a file still linked from Documents frees nothing).
TEST_F(CacheCleanersTest, UserCachesReadThisSystemsCacheFolderAndStopAtMounts)
{
    // Mounts made in a private namespace do not show in the rest of the system. When the helper
    // returns false, the body ends here with nothing mounted.
    if (!test::inPrivateMountNamespace())
        return;
    fx.makeFile(h(QStringLiteral("Documents/thesis.txt")), 300);
    fx.makeFile(h(QStringLiteral("Documents/held.bin")), 500);
    fx.makeFile(h(QStringLiteral("Library/Caches/tool/own.bin")), 100);
    // A hard link: the same 500 bytes are reachable from Documents and from the cache, so removing
    // the cache's name frees no blocks.
    ASSERT_EQ(::link(QFile::encodeName(fx.home(QStringLiteral("Documents/held.bin"))).constData(),
                     QFile::encodeName(fx.home(QStringLiteral("Library/Caches/tool/held.bin"))).constData()),
              0);
    // The mount point has to exist first, and the files below must be made after mounting, because
    // a mount hides what its folder held before.
    fx.makeDir(h(QStringLiteral(".cache")));
    const auto memory = test::ScopedMount::tmpfs(fx.home(QStringLiteral(".cache")));
    ASSERT_TRUE(memory.isMounted());
    fx.makeFile(h(QStringLiteral(".cache/app/blob")), 700);
    fx.makeFile(h(QStringLiteral(".cache/zelvix/updates/next.zip")), 50);
    fx.makeDir(h(QStringLiteral(".cache/app/bound")));
    // Both mounts last as long as these locals. They are destroyed in reverse order, so the inner
    // bind goes before the memory file system that contains it.
    const auto bound = test::ScopedMount::bind(fx.home(QStringLiteral("Documents")), fx.home(QStringLiteral(".cache/app/bound")));
    ASSERT_TRUE(bound.isMounted());
    const QStringList before = test::inodeListing(fx.root());

    const MaintenanceEnvironment env = fx.environment();
    const CacheCleaners cleaners(env);
    // Listing removes nothing. Its measure adds file lengths, so held.bin counts with its 500
    // bytes here although removing it will free nothing.
    const std::vector<platform::RemovalCandidate> listed = cleaners.listUserCaches();
    QStringList names;
    for (const platform::RemovalCandidate& item : listed)
        names << item.path.mid(fx.home().size() + 1);
    names.sort();
    // One entry for each application in either cache folder; .cache/zelvix is missing because the
    // application leaves its own folder out.
    EXPECT_EQ(names, (QStringList{QStringLiteral(".cache/app"), QStringLiteral("Library/Caches/tool")}));
    // Measured as a scan measures: nothing beyond the mount.
    EXPECT_EQ(platform::RemovalCandidate::measuredTotal(listed), 700 + 100 + 500);

    // Read before the removal, while the files still exist. The folder .cache/app is not included:
    // it has to stay, since it holds the mount point.
    const std::int64_t blocks = fx.blocks(h(QStringLiteral(".cache/app/blob"))) +
                                fx.blocks(h(QStringLiteral("Library/Caches/tool/own.bin"))) +
                                fx.blocks(h(QStringLiteral("Library/Caches/tool")));
    const platform::RemovalResult result = cleaners.removeListed(listed);
    EXPECT_EQ(result.removedBytes, blocks) << "held.bin keeps its blocks in Documents";
    // The bound folder is reported as left at a mount, which is not a failure.
    EXPECT_EQ(result.leftAtMounts, 1);
    EXPECT_EQ(result.failures, 0);
    // Cutting each line to its first three fields, type, path and size, drops the inode details,
    // which differ from run to run. No path here contains a space, so the cut is exact. Nothing
    // from Documents may appear.
    QStringList gone = test::linesGone(before, test::inodeListing(fx.root()));
    for (QString& line : gone)
        line = line.section(QLatin1Char(' '), 0, 2);
    EXPECT_EQ(gone, (QStringList{QStringLiteral("d home/Library/Caches/tool"), QStringLiteral("f home/.cache/app/blob 700"),
                                 QStringLiteral("f home/Library/Caches/tool/held.bin 500"),
                                 QStringLiteral("f home/Library/Caches/tool/own.bin 100")}));
}

TEST_F(CacheCleanersTest, AListedCacheChangedSinceItWasListedStays)
{
    fx.makeFile(h(QStringLiteral("Library/Caches/a.bin")), 100);
    fx.makeFile(h(QStringLiteral("Library/Caches/b.bin")), 200);
    fx.makeFile(h(QStringLiteral("Library/Caches/app/x")), 300);
    const MaintenanceEnvironment env = fx.environment();
    const CacheCleaners cleaners(env);
    const std::vector<platform::RemovalCandidate> listed = cleaners.listUserCaches();
    // Entries are the direct children of the cache folder: a.bin, b.bin and app, which is measured
    // with its content, 100 + 200 + 300 = 600.
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(platform::RemovalCandidate::measuredTotal(listed), 600);

    // After the listing: one rewritten, one replaced by another file, one new entry.
    fx.makeFile(h(QStringLiteral("Library/Caches/a.bin")), 150);
    {
        // Held open while replaced, so the new file cannot take the old one's inode.
        QFile old(fx.home(QStringLiteral("Library/Caches/b.bin")));
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        QFile::remove(old.fileName());
        // The new file has the old one's name and size, so a comparison by size would miss the
        // change; the file's identity has to be compared too.
        fx.makeFile(h(QStringLiteral("Library/Caches/b.bin")), 200);
    }
    // Not in the list, so removal must leave it alone and not count it as changed.
    fx.makeFile(h(QStringLiteral("Library/Caches/new.bin")), 9);
    const std::int64_t app = fx.blocks(h(QStringLiteral("Library/Caches/app/x"))) + fx.blocks(h(QStringLiteral("Library/Caches/app")));

    const platform::RemovalResult result = cleaners.removeListed(listed);
    // Only app goes, the file and its folder. The two changed entries are counted, and "removed"
    // stays false because part of the list was kept, even though something was freed.
    EXPECT_EQ(result.removedBytes, app);
    EXPECT_EQ(result.leftChanged, 2);
    EXPECT_FALSE(result.removed);
    EXPECT_TRUE(fx.has(h(QStringLiteral("Library/Caches/a.bin"))));
    EXPECT_TRUE(fx.has(h(QStringLiteral("Library/Caches/b.bin"))));
    EXPECT_TRUE(fx.has(h(QStringLiteral("Library/Caches/new.bin"))));
    EXPECT_FALSE(fx.has(h(QStringLiteral("Library/Caches/app"))));
}

TEST_F(CacheCleanersTest, BrowserCachesKeepTheirFoldersAndNeverLeaveThem)
{
    const QStringList folders = CacheCleaners::browserCacheFolders();
    // The folders are picked by index below, so the length is pinned here and the entry at index
    // 23 is checked by name further down.
    ASSERT_EQ(folders.size(), 31);
    fx.makeFile(h(folders[0] + QStringLiteral("/model.bin")), 2000);
    fx.makeFile(h(folders[23] + QStringLiteral("/zoom.dat")), 30);
    fx.makeFile(QStringLiteral("outside/keep.bin"), 777);
    // The cache folder itself is a link here. Emptying it through the link would delete keep.bin.
    fx.makeLink(h(folders[16]), fx.path(QStringLiteral("outside")));
    const std::int64_t blocks =
        fx.blocks(h(folders[0] + QStringLiteral("/model.bin"))) + fx.blocks(h(folders[23] + QStringLiteral("/zoom.dat")));
    EXPECT_EQ(actions().cleanBrowserAICaches(), blocks);
    EXPECT_TRUE(fx.has(h(folders[0])));
    EXPECT_FALSE(fx.has(h(folders[0] + QStringLiteral("/model.bin"))));
    EXPECT_EQ(folders[23], QStringLiteral("Library/Application Support/zoom.us/data"));
    EXPECT_TRUE(fx.has(QStringLiteral("outside/keep.bin")));
    // A second run finds the folders empty and frees nothing, so cleaning can be repeated.
    EXPECT_EQ(actions().cleanBrowserAICaches(), 0);
}

TEST_F(CacheCleanersTest, MetadataClutterRemovesOnlyFinderFiles)
{
    // Four entries are expected to go: this one, ._notes.txt, ._clip.mov and the .DS_Store
    // directly in the home folder.
    fx.makeFile(h(QStringLiteral("Desktop/.DS_Store")), 1);
    fx.makeFile(h(QStringLiteral("Documents/notes/._notes.txt")), 1);
    // The bare prefix with no name after it is not taken for a Finder file.
    fx.makeFile(h(QStringLiteral("Documents/notes/._")), 1);
    // The next three lie inside node_modules, .git and an .app bundle, which the clean does not
    // enter.
    fx.makeFile(h(QStringLiteral("Downloads/node_modules/.DS_Store")), 1);
    fx.makeFile(h(QStringLiteral("Documents/repo/.git/.DS_Store")), 1);
    fx.makeFile(h(QStringLiteral("Pictures/Editor.app/Contents/.DS_Store")), 1);
    // The right name, but a folder, so it stays.
    fx.makeDir(h(QStringLiteral("Music/.DS_Store")));
    fx.makeFile(h(QStringLiteral("Videos/clip/._clip.mov")), 1);
    fx.makeFile(h(QStringLiteral(".DS_Store")), 1);
    EXPECT_EQ(actions().cleanMetadataClutter(), 4);
    EXPECT_FALSE(fx.has(h(QStringLiteral("Documents/notes/._notes.txt"))));
    EXPECT_FALSE(fx.has(h(QStringLiteral("Videos/clip/._clip.mov"))));
    EXPECT_TRUE(fx.has(h(QStringLiteral("Documents/notes/._"))));
    EXPECT_TRUE(fx.has(h(QStringLiteral("Downloads/node_modules/.DS_Store"))));
    EXPECT_TRUE(fx.has(h(QStringLiteral("Documents/repo/.git/.DS_Store"))));
    EXPECT_TRUE(fx.has(h(QStringLiteral("Pictures/Editor.app/Contents/.DS_Store"))));
    EXPECT_TRUE(fx.has(h(QStringLiteral("Music/.DS_Store"))));
}

TEST_F(CacheCleanersTest, EmptyFoldersGoBottomUpButStandardFoldersStay)
{
    // Metadata alone does not make a folder full. With the .DS_Store gone c is empty, then b, then
    // a, which gives 3 of the expected count.
    fx.makeFile(h(QStringLiteral("Downloads/a/b/c/.DS_Store")), 1);
    // Any other hidden file does keep its folder.
    fx.makeFile(h(QStringLiteral("Downloads/keep/.hidden")), 1);
    // Photo libraries, node_modules and app bundles are not entered, so the empty folders inside
    // them stay. The upper-case .APP shows that the suffix is matched in any case.
    fx.makeDir(h(QStringLiteral("Pictures/Library.photoslibrary/empty")));
    fx.makeDir(h(QStringLiteral("Documents/node_modules/empty")));
    fx.makeDir(h(QStringLiteral("Documents/Tool.APP/empty")));
    fx.makeFile(h(QStringLiteral("Documents/keepme/.DS_Store/data.txt")), 1);
    // Desktop holds nothing but metadata and Music nothing at all, yet both are standard folders
    // and must remain.
    fx.makeFile(h(QStringLiteral("Desktop/.DS_Store")), 1);
    fx.makeDir(h(QStringLiteral("Music")));
    fx.makeDir(h(QStringLiteral("Library/Caches/empty-cache")));
    EXPECT_EQ(actions().cleanEmptyDirectories(), 3 + 1); // a/b/c and empty-cache
    EXPECT_FALSE(fx.has(h(QStringLiteral("Downloads/a"))));
    EXPECT_TRUE(fx.has(h(QStringLiteral("Downloads/keep/.hidden"))));
    EXPECT_TRUE(fx.has(h(QStringLiteral("Pictures/Library.photoslibrary/empty"))));
    EXPECT_TRUE(fx.has(h(QStringLiteral("Documents/node_modules/empty"))));
    EXPECT_TRUE(fx.has(h(QStringLiteral("Documents/Tool.APP/empty"))));
    // A folder named like Finder metadata is not metadata: it and its parent stay.
    EXPECT_TRUE(fx.has(h(QStringLiteral("Documents/keepme/.DS_Store/data.txt"))));
    for (const char* standard : {"Desktop", "Downloads", "Documents", "Pictures", "Music", "Library/Caches"})
        EXPECT_TRUE(fx.has(h(QString::fromLatin1(standard)))) << standard;
}

TEST_F(CacheCleanersTest, AStandardFolderSwitchedOffToTheHomeFolderIsNotSwept)
{
    QFile dirs(fx.makeFile(h(QStringLiteral(".config/user-dirs.dirs")), 0));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    // In user-dirs.dirs a folder set to $HOME is switched off. Taken literally it would make the
    // whole home folder a place to sweep. Both spellings, with and without the closing slash, have
    // to be recognised.
    dirs.write("XDG_DESKTOP_DIR=\"$HOME/\"\nXDG_DOCUMENTS_DIR=\"$HOME\"\n");
    // Closing flushes the text to disk; the object lives to the end of the test, so the cleaners
    // would otherwise find an empty file.
    dirs.close();
    // From here on there is bait for each of the three cleaners: empty folders, a link without a
    // destination and a ._ file, all of them outside the standard folders.
    fx.makeDir(h(QStringLiteral("Projects")));
    fx.makeDir(h(QStringLiteral(".local/share/app/empty")));
    // Such a link stores text rather than a path, so it always looks broken although the program
    // that made it may still need it.
    fx.makeLink(h(QStringLiteral(".mozilla/profile/lock")), QStringLiteral("127.0.0.1:+4242"));
    fx.makeFile(h(QStringLiteral(".config/app/._settings")), 1);
    EXPECT_EQ(actions().cleanEmptyDirectories(), 0);
    EXPECT_EQ(actions().cleanBrokenSymlinks(), 0);
    EXPECT_EQ(actions().cleanMetadataClutter(), 0);
    EXPECT_TRUE(fx.has(h(QStringLiteral("Projects"))));
    EXPECT_TRUE(fx.has(h(QStringLiteral(".local/share/app/empty"))));
    EXPECT_TRUE(fx.has(h(QStringLiteral(".mozilla/profile/lock"))));
    EXPECT_TRUE(fx.has(h(QStringLiteral(".config/app/._settings"))));
}

TEST_F(CacheCleanersTest, BrokenLinksGoWhenTheirDestinationIsReallyMissing)
{
    fx.makeDir(h(QStringLiteral("Desktop/real")));
    // A relative destination is resolved from the link's own folder, so "missing.txt" means
    // Desktop/missing.txt.
    fx.makeLink(h(QStringLiteral("Desktop/relative-broken")), QStringLiteral("missing.txt"));
    fx.makeLink(h(QStringLiteral("Desktop/to-real")), QStringLiteral("real"));
    fx.makeLink(h(QStringLiteral("Downloads/sub/absolute-broken")), fx.path(QStringLiteral("nowhere/file")));
    // This link's direct destination exists, but it is itself a broken link. The chain as a whole
    // leads nowhere, so it goes too.
    fx.makeLink(h(QStringLiteral("Downloads/chain")), QStringLiteral("sub/absolute-broken"));
    // A missing destination under /media may just be on a drive that is not mounted now, so the
    // link is kept.
    fx.makeLink(h(QStringLiteral("Documents/usb-stick")),
                QStringLiteral("/media/zelvix-test-unmounted/photo.jpg"));
    fx.makeLink(h(QStringLiteral("Documents/Editor.app/broken")), QStringLiteral("missing"));
    // The three are relative-broken, absolute-broken and chain; the link inside the app bundle is
    // not visited.
    EXPECT_EQ(actions().cleanBrokenSymlinks(), 3);
    EXPECT_FALSE(fx.has(h(QStringLiteral("Desktop/relative-broken"))));
    EXPECT_TRUE(fx.has(h(QStringLiteral("Desktop/to-real"))));
    EXPECT_FALSE(fx.has(h(QStringLiteral("Downloads/sub/absolute-broken"))));
    EXPECT_FALSE(fx.has(h(QStringLiteral("Downloads/chain"))));
    EXPECT_TRUE(fx.has(h(QStringLiteral("Documents/usb-stick"))));
    EXPECT_TRUE(fx.has(h(QStringLiteral("Documents/Editor.app/broken"))));
}

TEST_F(CacheCleanersTest, DiagnosticReportsOlderThanTheCutoffGo)
{
    const auto now = MaintenanceFixture::fixedNow();
    // With a limit of 7 days, the report of 8 days goes and the one of 6 days stays.
    fx.makeFile(h(QStringLiteral("Library/Logs/DiagnosticReports/old.ips")), 100, now - 8 * 24h);
    fx.makeFile(h(QStringLiteral("Library/Logs/DiagnosticReports/new.ips")), 100, now - 6 * 24h);
    // Old enough by far, but hidden, so it is passed over.
    fx.makeFile(h(QStringLiteral("Library/Logs/DiagnosticReports/.old-hidden")), 100, now - 30 * 24h);
    fx.makeFile(h(QStringLiteral("Library/Logs/CrashReporter/crash.log")), 50, now - 10 * 24h);
    // The system's report folder is cleaned along with the home folder's.
    fx.makeFile(QStringLiteral("sys/Library/Logs/DiagnosticReports/kernel.panic"), 70, now - 9 * 24h);
    const std::int64_t old = fx.blocks(h(QStringLiteral("Library/Logs/DiagnosticReports/old.ips"))) +
                             fx.blocks(h(QStringLiteral("Library/Logs/CrashReporter/crash.log"))) +
                             fx.blocks(QStringLiteral("sys/Library/Logs/DiagnosticReports/kernel.panic"));
    // Also read in advance, because the second clean removes new.ips.
    const std::int64_t newer = fx.blocks(h(QStringLiteral("Library/Logs/DiagnosticReports/new.ips")));
    EXPECT_EQ(actions().cleanDiagnosticReports(7), old);
    EXPECT_TRUE(fx.has(h(QStringLiteral("Library/Logs/DiagnosticReports/new.ips"))));
    EXPECT_TRUE(fx.has(h(QStringLiteral("Library/Logs/DiagnosticReports/.old-hidden"))));

    fx.makeFile(h(QStringLiteral("Library/Logs/DiagnosticReports/now.ips")), 5, now);
    // With 0 days the cutoff is the present moment. A report changed exactly then is not older and
    // stays, so the blocks of new.ips are all that is freed.
    EXPECT_EQ(actions().cleanDiagnosticReports(0), newer);
    EXPECT_TRUE(fx.has(h(QStringLiteral("Library/Logs/DiagnosticReports/now.ips"))));
}

} // namespace
