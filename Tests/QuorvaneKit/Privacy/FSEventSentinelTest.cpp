/*
 * Tests the folder watcher in two ways. Some tests hand ready-made batches to handleEvents under a
 * clock set by hand, which makes the half-second rule, the pruning and the rescan requests exact.
 * The others change real folders and let the watcher's reader thread report through inotify. There
 * each step changes something, flushes the sentinel and then takes the collected paths, because
 * reports arrive on another thread. FakeClock and WatchedTree supply the time, and Reports is the
 * state shared between the threads.
 */
#include "FSEventSentinel.h"
#include "EventWait.h"
#include "HostPaths.h"
#include "UniqueFd.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include <fcntl.h>
#include <unistd.h>

namespace zelvix {
namespace {

using platform::FolderEvent;

/// Collects reported paths from the reader thread.
struct Reports
{
    // Guards paths, which the reader thread appends to while the test thread takes from it.
    std::mutex mutex;
    QStringList paths;

    // The returned function keeps a pointer to this object, so a Reports must outlive its use by
    // the sentinel.
    FSEventSentinel::Listener listener()
    {
        return [this](const QUrl& url) {
            std::lock_guard lock(mutex);
            paths.append(url.toLocalFile());
        };
    }
    QStringList take()
    {
        std::lock_guard lock(mutex);
        // Leaves an empty list behind, so each call returns just what was reported since the one
        // before.
        return std::exchange(paths, {});
    }
};

struct FakeClock
{
    // Shared, so the function handed to the sentinel keeps the value alive by itself, and atomic,
    // so that another thread may read it while a test sets it.
    std::shared_ptr<std::atomic<double>> now = std::make_shared<std::atomic<double>>(100.0);
    FSEventSentinel::Clock clock() const
    {
        return [now = now] { return now->load(); };
    }
};

TEST(FSEventSentinel, ReportsAPathAtMostOncePerHalfSecondFromTheLastReport)
{
    FakeClock time;
    FSEventSentinel sentinel(time.clock());
    Reports reports;
    sentinel.setOnFileEvent(reports.listener());
    struct Step
    {
        double at;
        const char* path;
        unsigned flags;
        bool reported;
    };
    // Dropped events do not restart the wait: /w/a is reported at 100.0, dropped at 100.3 and
    // 100.45, and reported at 100.5. Events filtered out by their flags leave no time behind, so
    // /w/c passes at 100.8, a tenth of a second after its removal. That step also shows that a
    // created flag is enough even beside a removed one.
    const Step steps[] = {
        {100.0, "/w/a", platform::itemModified, true},
        {100.3, "/w/a", platform::itemModified, false},
        {100.45, "/w/a", platform::itemCreated, false},
        {100.5, "/w/a", platform::itemModified, true}, // exactly half a second after the report
        {100.6, "/w/b", platform::itemRenamed, true},
        {100.7, "/w/c", platform::itemRemoved, false},
        {100.7, "/w/c", platform::itemAttributesChanged, false},
        {100.8, "/w/c", platform::itemRemoved | platform::itemCreated, true},
        {101.1, "/w/a", platform::itemModified, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.at) + " " + step.path);
        time.now->store(step.at);
        sentinel.handleEvents({{QString::fromLatin1(step.path), step.flags}});
        EXPECT_EQ(reports.take(), step.reported ? QStringList{step.path} : QStringList{});
    }

    // One batch takes the time once: a repeated path inside it is dropped.
    time.now->store(200.0);
    sentinel.handleEvents({{"/w/d", platform::itemCreated}, {"/w/d", platform::itemModified}});
    EXPECT_EQ(reports.take(), QStringList{"/w/d"});

    // Without a listener the times are still recorded.
    sentinel.setOnFileEvent({});
    sentinel.handleEvents({{"/w/e", platform::itemCreated}});
    // The five are /w/a, /w/b, /w/c, /w/d and /w/e, the last recorded though nobody was listening.
    EXPECT_EQ(sentinel.debounceEntryCount(), 5);
}

TEST(FSEventSentinel, PrunesTimesTenSecondsOldOncePastAThousandPaths)
{
    FakeClock time;
    FSEventSentinel sentinel(time.clock());
    std::vector<FolderEvent> old;
    for (int i = 0; i < 600; ++i)
        old.push_back({QStringLiteral("/old/%1").arg(i), platform::itemCreated});
    sentinel.handleEvents(old);
    time.now->store(105.0);
    std::vector<FolderEvent> recent;
    for (int i = 0; i < 400; ++i)
        recent.push_back({QStringLiteral("/recent/%1").arg(i), platform::itemCreated});
    sentinel.handleEvents(recent);
    // 600 and 400 make exactly a thousand, and the oldest are five seconds old, so nothing goes
    // yet.
    EXPECT_EQ(sentinel.debounceEntryCount(), 1000);

    // The new path is number 1001, which triggers the pruning. The 600 from 100.0 go, the 400 from
    // 105.0 are five seconds old and stay, and with the new one 401 remain.
    time.now->store(110.0); // the old ones are now exactly ten seconds old
    sentinel.handleEvents({{"/new/0", platform::itemCreated}});
    EXPECT_EQ(sentinel.debounceEntryCount(), 401);
}

TEST(FSEventSentinel, LostEventsAskForARescanOfTheFolderWithoutPassingTheFileFilter)
{
    FakeClock time;
    FSEventSentinel sentinel(time.clock());
    Reports files;
    Reports rescans;
    sentinel.setOnFileEvent(files.listener());
    sentinel.setOnRescanNeeded(rescans.listener());
    // The two losses surround an ordinary event, so the test also shows that a loss does not
    // swallow the rest of its batch.
    const std::vector<FolderEvent> batch{{"/w", platform::mustScanSubfolders},
                                         {"/w/a", platform::itemCreated},
                                         {"/w", platform::mustScanSubfolders}};
    sentinel.handleEvents(batch);
    // Each loss is passed on, none is held back by the half-second rule or counted in it.
    EXPECT_EQ(rescans.take(), (QStringList{"/w", "/w"}));
    EXPECT_EQ(files.take(), QStringList{"/w/a"});
    // The one entry is /w/a; the folder /w has left no time.
    EXPECT_EQ(sentinel.debounceEntryCount(), 1);

    // With no rescan listener the loss is dropped and must not turn into a file report instead.
    sentinel.setOnRescanNeeded({});
    sentinel.handleEvents({{"/w", platform::mustScanSubfolders}});
    EXPECT_TRUE(files.take().isEmpty());
}

/// A real folder tree watched through inotify; each batch moves the clock on by a second so
/// that debouncing never hides a step of these tests.
struct WatchedTree
{
    // Declared first and so destroyed last: the sentinel is gone before the folder is removed from
    // disk.
    QTemporaryDir folder;
    std::shared_ptr<std::atomic<double>> now = std::make_shared<std::atomic<double>>(0);
    // Before the sentinel, so it outlives the reader: a test's last descriptors close as the
    // tree goes, and their events may still be reported while the sentinel stops.
    Reports reports;
    // fetch_add returns the old value, so successive reads give 1, 2, 3 and so on, each a full
    // second apart and thus past the half-second limit.
    FSEventSentinel sentinel{[now = now] { return now->fetch_add(1.0) + 1.0; }};

    WatchedTree() { sentinel.setOnFileEvent(reports.listener()); }
    QString path(const QString& relative) const { return folder.path() + QLatin1Char('/') + relative; }
    // The file is closed when the helper returns, so its bytes are written out before the caller
    // settles. The default mode empties an existing file; pass Append to keep its content. A
    // failed ASSERT leaves this helper but not the calling test.
    void write(const QString& relative, const QByteArray& bytes,
               QIODevice::OpenMode mode = QIODevice::WriteOnly)
    {
        QFile file(path(relative));
        ASSERT_TRUE(file.open(mode));
        file.write(bytes);
    }
    QStringList settle()
    {
        // Has to come before take, which would otherwise miss events still on their way through
        // the reader thread.
        sentinel.flush();
        QStringList paths = reports.take();
        // One write can cause several events, such as created and modified. As the clock moves on
        // between batches, the same path may be reported twice.
        paths.removeDuplicates();
        return paths;
    }
};

TEST(FSEventSentinel, StartsOnceAndStopsCleanly)
{
    WatchedTree tree;
    // Without folders there is nothing to watch, so the sentinel stays stopped.
    tree.sentinel.start({});
    EXPECT_FALSE(tree.sentinel.isRunning());
    tree.sentinel.stop(); // stopped: nothing happens
    tree.sentinel.flush();

    QDir().mkpath(tree.path("one"));
    QDir().mkpath(tree.path("two"));
    tree.sentinel.start({tree.path("one")});
    ASSERT_TRUE(tree.sentinel.isRunning());
    tree.sentinel.start({tree.path("two")}); // ignored while running
    // Compared with the canonical path because the temporary folder may itself lie behind a
    // symbolic link.
    EXPECT_EQ(tree.sentinel.watchedPaths(), QStringList{QFileInfo(tree.path("one")).canonicalFilePath()});
    // Written before the watched file, so a report for it would already be in the list checked
    // next.
    tree.write("two/ignored", "x");
    tree.write("one/seen", "x");
    EXPECT_EQ(tree.settle(), QStringList{QFileInfo(tree.path("one")).canonicalFilePath() + "/seen"});

    tree.sentinel.stop();
    EXPECT_FALSE(tree.sentinel.isRunning());
    // Stopping also forgets the recorded times and the folders, so a later start begins afresh and
    // can take other folders.
    EXPECT_EQ(tree.sentinel.debounceEntryCount(), 0);
    EXPECT_TRUE(tree.sentinel.watchedPaths().isEmpty());
    tree.sentinel.start({tree.path("one")});
    ASSERT_TRUE(tree.sentinel.isRunning());
    tree.write("one/seen", "y", QIODevice::Append);
    EXPECT_EQ(tree.settle(), QStringList{QFileInfo(tree.path("one")).canonicalFilePath() + "/seen"});
}

TEST(FSEventSentinel, ReportsCreatedRenamedAndModifiedFilesButNotDeletions)
{
    WatchedTree tree;
    QDir().mkpath(tree.path("watched/deep/er"));
    // Exists before the start. The first exact comparison below shows that files already present
    // at that point are not reported.
    tree.write("watched/existing", "x");
    tree.sentinel.start({tree.path("watched")});
    ASSERT_TRUE(tree.sentinel.isRunning());
    const QString root = QFileInfo(tree.path("watched")).canonicalFilePath();

    tree.write("watched/new.plist", "<plist/>");
    EXPECT_EQ(tree.settle(), QStringList{root + "/new.plist"});

    tree.write("watched/existing", "more", QIODevice::Append);
    EXPECT_EQ(tree.settle(), QStringList{root + "/existing"});

    tree.write("watched/deep/er/nested", "x");
    EXPECT_EQ(tree.settle(), QStringList{root + "/deep/er/nested"});

    ASSERT_TRUE(QFile::rename(tree.path("watched/existing"), tree.path("watched/renamed")));
    // Checks just that a rename is reported, not under which names.
    EXPECT_FALSE(tree.settle().isEmpty());

    ASSERT_TRUE(QFile::remove(tree.path("watched/renamed")));
    EXPECT_EQ(tree.settle(), QStringList{});

    // A folder made (or moved in) later is watched too, and what it already holds is reported.
    QDir().mkpath(tree.path("outside/job"));
    tree.write("outside/job/agent.plist", "x");
    ASSERT_TRUE(QDir().rename(tree.path("outside/job"), tree.path("watched/job")));
    // The move raises no event of its own for agent.plist, so the sentinel has to look inside the
    // folder. contains leaves room for other paths in the same batch.
    EXPECT_TRUE(tree.settle().contains(root + "/job/agent.plist"));
    tree.write("watched/job/later", "x");
    EXPECT_EQ(tree.settle(), QStringList{root + "/job/later"});

    QDir().mkpath(tree.path("watched/made"));
    // The result is dropped on purpose. This makes sure the new folder is being watched before a
    // file is written into it, and clears the reports of its creation.
    tree.settle();
    tree.write("watched/made/inside", "x");
    EXPECT_EQ(tree.settle(), QStringList{root + "/made/inside"});
}

TEST(FSEventSentinel, WatchesALinkedFolderAtItsResolvedLocation)
{
    WatchedTree tree;
    QDir().mkpath(tree.path("real"));
    ASSERT_TRUE(QFile::link(tree.path("real"), tree.path("link")));
    // The missing folder is left out without keeping the sentinel from starting for the other one.
    tree.sentinel.start({tree.path("link"), tree.path("missing")});
    ASSERT_TRUE(tree.sentinel.isRunning());
    const QString resolved = QFileInfo(tree.path("real")).canonicalFilePath();
    EXPECT_EQ(tree.sentinel.watchedPaths(), QStringList{resolved});
    // Written through the link, but reported under the real folder's path.
    tree.write("link/file", "x");
    EXPECT_EQ(tree.settle(), QStringList{resolved + "/file"});
}

TEST(FSEventSentinel, KeepsRunningWhenAWatchedFolderIsDeleted)
{
    WatchedTree tree;
    QDir().mkpath(tree.path("a"));
    QDir().mkpath(tree.path("b"));
    tree.sentinel.start({tree.path("a"), tree.path("b")});
    ASSERT_TRUE(QDir(tree.path("a")).removeRecursively());
    // Clears whatever the deletion reported, so the last comparison sees the file in b alone.
    tree.settle();
    EXPECT_TRUE(tree.sentinel.isRunning());
    tree.write("b/still", "x");
    EXPECT_EQ(tree.settle(), QStringList{QFileInfo(tree.path("b")).canonicalFilePath() + "/still"});
}

TEST(FSEventSentinel, AfterTheSystemQueueOverflowsItAsksForARescanAndWatchesFoldersMadeMeanwhile)
{
    QFile limitFile(QStringLiteral("/proc/sys/fs/inotify/max_queued_events"));
    // An unreadable file gives 0, and the test is then skipped. The upper bound keeps the number
    // of writes below reasonable.
    const int limit = limitFile.open(QIODevice::ReadOnly) ? limitFile.readAll().trimmed().toInt() : 0;
    if (limit <= 0 || limit > 1'000'000)
        GTEST_SKIP() << "the system's event queue limit is " << limit;

    // The listener holds the reader at its first report, so nothing drains the queue. The
    // gate outlives the tree, and the hold ends before the tree stops its reader.
    std::mutex gate;
    std::atomic<bool> held{false};
    Reports rescans;
    WatchedTree tree;
    QDir().mkpath(tree.path("watched"));
    tree.write("watched/a", "");
    tree.write("watched/b", "");
    tree.sentinel.start({tree.path("watched")});
    ASSERT_TRUE(tree.sentinel.isRunning());
    const QString root = QFileInfo(tree.path("watched")).canonicalFilePath();
    tree.sentinel.setOnRescanNeeded(rescans.listener());
    // Locked before the blocking listener is installed, so the very first report already finds the
    // gate closed.
    std::unique_lock hold(gate);
    tree.sentinel.setOnFileEvent([&](const QUrl& url) {
        // Set before waiting at the gate: it tells the test thread that the reader is now stuck.
        held = true;
        std::lock_guard pass(gate);
        tree.reports.listener()(url);
    });
    // Opened without truncating, so the write below is the first change. Both stay open through
    // the loop, so no closing mixes with the writes.
    const platform::UniqueFd a(::open(QFile::encodeName(tree.path("watched/a")).constData(), O_WRONLY));
    const platform::UniqueFd b(::open(QFile::encodeName(tree.path("watched/b")).constData(), O_WRONLY));
    ASSERT_TRUE(a.valid() && b.valid());
    ASSERT_EQ(::write(a.get(), "x", 1), 1);
    // Filling the queue must wait for this, or the reader would go on emptying it and it might
    // never overflow.
    ASSERT_TRUE(test::waitUntil([&] { return held.load(); }));

    // Alternating files, so the system cannot fold one change into the one before it; the
    // folders made after the queue is full are never announced.
    for (int i = 0; i <= limit + 64; ++i)
        ASSERT_EQ(::write((i % 2 ? a : b).get(), "x", 1), 1);
    // The loop has made limit + 65 writes, with i from 0 to limit + 64, so the queue is full with
    // room to spare. It began with b, as the single write before it went to a.
    QDir().mkpath(tree.path("watched/late/inner"));
    hold.unlock();

    ASSERT_TRUE(test::waitUntil([&] {
        // Looks at the list under its lock without emptying it, so that the exact check below
        // still finds the report.
        std::lock_guard lock(rescans.mutex);
        return !rescans.paths.isEmpty();
    }));
    // Drops the reports for a and b, which are not the point here.
    tree.settle();
    EXPECT_EQ(rescans.take(), QStringList{root});
    EXPECT_TRUE(tree.sentinel.isRunning());
    // The watch on inner cannot come from an event, so this report proves that the sentinel walked
    // the tree again after the overflow.
    tree.write("watched/late/inner/agent.plist", "x");
    EXPECT_EQ(tree.settle(), QStringList{root + "/late/inner/agent.plist"});
}

TEST(FSEventSentinel, DefaultFoldersAreThoseThatExistInTheirOrder)
{
    QTemporaryDir folder;
    const platform::HostPaths paths(folder.filePath("root"), folder.filePath("home"));
    // Made in another order than expected below, so the result must follow the sentinel's own
    // list. Default folders that were not made here must be missing from it.
    for (const char* made : {"home/Library/Application Support/Google/Chrome/Default/Extensions",
                             "home/Downloads", "root/Library/LaunchDaemons", "home/Library/LaunchAgents"})
        QDir().mkpath(folder.filePath(QString::fromLatin1(made)));
    // The system folder is given as seen from the root, "/Library/LaunchDaemons", without the
    // temporary folder in front, although it was looked up inside it.
    EXPECT_EQ(
        FSEventSentinel::defaultMonitoredPaths(paths),
        (QStringList{paths.home("Library/LaunchAgents"), paths.home("Downloads"), "/Library/LaunchDaemons",
                     paths.home("Library/Application Support/Google/Chrome/Default/Extensions")}));
}

} // namespace
} // namespace zelvix
