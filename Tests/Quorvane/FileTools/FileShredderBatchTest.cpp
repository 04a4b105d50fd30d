// The shredder's queue and batches: what is published on the main thread, and when.

#include "EventWait.h"
#include "FileShredder.h"
#include "FileSystemError.h"
#include "InLanguage.h"
#include "ShredderTestSupport.h"

#include <QSignalSpy>
#include <QUrl>

#include <atomic>

using namespace zelvix;
using namespace zelvix::test;

using zelvix::platform::NativePath;

namespace {

// Builds `file:` URLs, the form in which the queue accepts paths.
QList<QUrl> urls(const QStringList& paths)
{
    QList<QUrl> result;
    for (const QString& path : paths)
        result.append(QUrl::fromLocalFile(path));
    return result;
}

class FileShredderBatchTest : public ::testing::Test
{
protected:
    FileShredderBatchTest()
    {
        // Every path the operations are about to locate passes the gate first, so a test can stop
        // a batch at a chosen file. Tests that set their own `beforeLocate` replace this and run
        // without the gate.
        operations.beforeLocate = [this](const QString& path) { gate.arriveAt(path); };
    }
    ~FileShredderBatchTest() override
    {
        // A test that failed while holding the gate would leave the batch stuck. The gate has to
        // open before the wait, and the wait has to end before the members the batch uses are
        // destroyed.
        gate.open();
        waitUntil([this] { return !shredder.isShredding(); });
    }

    FileShredder::Services services()
    {
        FileShredder::Services s;
        s.operations = &operations;
        s.playCompletionSound = [this] { ++sounds; };
        return s;
    }

    void runBatch()
    {
        // The spy exists before the batch starts, so the signal cannot be missed. It is new on
        // each call, so the count of 1 also holds for a test that runs several batches.
        QSignalSpy finished(&shredder, &FileShredder::batchFinished);
        shredder.shredSelectedFiles();
        ASSERT_TRUE(waitUntil([&finished] { return finished.count() == 1; }));
    }

    ShredderTree tree;
    ScriptedOperations operations;
    Gate gate;
    std::atomic<int> sounds = 0;
    // Has to stay the last member: `services()` hands out the address of `operations` and a
    // callback on `sounds`, so both must be built before the shredder and outlive it.
    FileShredder shredder{services()};
};

} // namespace

TEST_F(FileShredderBatchTest, TheQueueTakesEachLocalPathOnce)
{
    const QString a = tree.file("a", "1");
    const QString b = tree.file("b", "2");
    shredder.addURLs(urls({a, a, b}));
    // `b` is queued already, and the other URL is not a local file even though its path looks like
    // one. Neither changes the queue.
    shredder.addURLs(urls({b}) + QList<QUrl>{QUrl("https://127.0.0.1/etc/passwd")});
    EXPECT_EQ(shredder.selectedURLs(), urls({a, b}));
    // An index past the end or below zero is ignored.
    shredder.removeAt(5);
    shredder.removeAt(-1);
    EXPECT_EQ(shredder.selectedURLs().size(), 2);
    shredder.removeAt(1);
    EXPECT_EQ(shredder.selectedURLs(), urls({a}));
}

TEST_F(FileShredderBatchTest, SizesAreMeasuredAwayFromTheMainThread)
{
    const QString a = tree.file("a", QByteArray(1500, 'a'));
    const QString folder = tree.folder("f");
    tree.file("f/b", QByteArray(2500, 'b'));
    shredder.addURLs(urls({a, folder}));
    // Sizes arrive some time after `addURLs()` returns, so the total is waited for: 1500 for the
    // file and 2500 for what the folder holds.
    ASSERT_TRUE(waitUntil([this] { return shredder.totalSelectedBytes() == 4000; }));
    EXPECT_EQ(shredder.measuredSize(NativePath::fromText(a)), 1500);
    EXPECT_EQ(shredder.measuredSize(NativePath::fromText(folder)), 2500);
    shredder.removeAt(0);
    // The total drops by the 1500 bytes of the removed file.
    ASSERT_TRUE(waitUntil([this] { return shredder.totalSelectedBytes() == 2500; }));
}

TEST_F(FileShredderBatchTest, AnItemThatCannotBeOpenedFailsAloneAndFirst)
{
    const QString a = tree.file("a", QByteArray(1000, 'a'));
    const QString b = tree.file("b", QByteArray(2000, 'b'));
    const QString c = tree.file("c", QByteArray(4000, 'c'));
    const QString d = tree.file("d", QByteArray(8000, 'd'));
    // The second and the last item fail, which shows both that the batch goes on after a failure
    // and that it can end on one.
    operations.unwritable = {"b", "d"};
    shredder.setShredMode(ShredMode::secureZero);
    shredder.addURLs(urls({a, b, c, d}));

    QList<double> progress;
    QObject::connect(&shredder, &FileShredder::progressChanged,
                     [&] { progress.append(shredder.progress()); });
    runBatch();

    EXPECT_EQ(shredder.lastShreddedCount(), 2);
    // `a` and `c` give 1000 + 4000; the failed items add nothing.
    EXPECT_EQ(shredder.lastFreedBytes(), 5000);
    // The first failure, with the path it failed on.
    EXPECT_EQ(shredder.errorMessage(), QStringLiteral("Could not shred ") + b +
                                           QStringLiteral(": Cannot open the file for writing"));
    // Failed items leave the queue too, so trying `b` again means adding it again.
    EXPECT_TRUE(shredder.selectedURLs().isEmpty());
    EXPECT_EQ(ShredderTree::read(b), QByteArray(2000, 'b'));
    EXPECT_FALSE(ShredderTree::present(a));
    EXPECT_FALSE(ShredderTree::present(c));
    // Progress counts items, not bytes, and a failed one counts as done: each of the four adds a
    // quarter whatever its size.
    EXPECT_EQ(progress, (QList<double>{0.25, 0.5, 0.75, 1.0}));
    EXPECT_EQ(shredder.currentFileName(), "d");
    // One sound for the batch, not one for each file.
    EXPECT_EQ(sounds.load(), 1);
}

TEST_F(FileShredderBatchTest, NoSoundWhenNothingWasDestroyed)
{
    const QString a = tree.file("a", "x");
    operations.unwritable = {"a"};
    shredder.setShredMode(ShredMode::militaryDoD);
    shredder.addURLs(urls({a}));
    runBatch();
    EXPECT_EQ(shredder.lastShreddedCount(), 0);
    // The reason depends on the mode: the same failure reads differently under `secureZero` in the
    // test above.
    EXPECT_EQ(shredder.errorMessage(), QStringLiteral("Could not shred ") + a +
                                           QStringLiteral(": Cannot open the file for the DoD procedure"));
    // The batch did finish, so the sound depends on at least one item being destroyed, not on
    // reaching the end.
    EXPECT_EQ(sounds.load(), 0);
}

// The path safety guard is asked before anything is touched: a system file in the queue
// never reaches the operations (which would refuse it here if it did, before any change).
TEST_F(FileShredderBatchTest, SystemFilesAreRefusedByTheGuardAndTheRestGoes)
{
    QStringList located;
    // The path is noted before the throw, so a system file that got this far would show up in
    // `located` as well.
    operations.beforeLocate = [&located](const QString& path) {
        located.append(path);
        if (path.startsWith(QLatin1String("/etc")))
            throw platform::FileSystemError(EPERM, path);
    };
    const QString mine = tree.file("mine.txt", "m");
    shredder.addURLs(urls({QStringLiteral("/etc/hostname"), mine}));
    runBatch();

    // The list is filled while the batch works in the background, so it is read only once the
    // batch has finished.
    EXPECT_EQ(located, QStringList{mine});
    EXPECT_EQ(shredder.lastShreddedCount(), 1);
    EXPECT_EQ(shredder.errorMessage(),
              QStringLiteral("Operation blocked: the path belongs to the operating system's files: /etc/hostname"));
    EXPECT_FALSE(ShredderTree::present(mine));
}

// The guard's refusal reads in the user's language and names this system, not the Mac.
TEST_F(FileShredderBatchTest, TheGuardsRefusalIsInTheInterfaceLanguage)
{
    const struct
    {
        AppLanguage language;
        const char* message;
    } cases[] = {
        {AppLanguage::english, "Operation blocked: the path belongs to the system's critical resources: "
                               "/usr/local/probe.txt"},
        {AppLanguage::polish, "Operacja zablokowana: ścieżka należy do krytycznych zasobów systemu: "
                              "/usr/local/probe.txt"},
    };
    operations.beforeLocate = [](const QString&) {};
    for (const auto& c : cases) {
        // Stays in scope for the whole turn, so the batch runs and its message is read in this
        // language.
        const test::InLanguage shown(c.language);
        shredder.addURLs(urls({QStringLiteral("/usr/local/probe.txt")}));
        runBatch();
        EXPECT_EQ(shredder.lastShreddedCount(), 0);
        EXPECT_EQ(shredder.errorMessage(), QString::fromUtf8(c.message));
        // `value_or` keeps this check from reading a message that is not there.
        EXPECT_FALSE(shredder.errorMessage().value_or(QString()).contains(QLatin1String("macOS")));
        // Also drops the message, so the next turn cannot pass on the text of this one.
        shredder.clear();
    }
}

TEST_F(FileShredderBatchTest, ClearingKeepsTheLastFigures)
{
    const QString a = tree.file("a", QByteArray(300, 'a'));
    const QString b = tree.file("b", "b");
    operations.unwritable = {"b"};
    shredder.setShredMode(ShredMode::secureZero);
    shredder.addURLs(urls({a, b}));
    runBatch();
    ASSERT_TRUE(shredder.errorMessage().has_value());
    // The finished batch emptied the queue; this gives `clear()` an item to remove.
    shredder.addURLs(urls({b}));
    shredder.clear();
    EXPECT_TRUE(shredder.selectedURLs().isEmpty());
    EXPECT_FALSE(shredder.errorMessage().has_value());
    EXPECT_EQ(shredder.progress(), 0);
    EXPECT_EQ(shredder.currentFileName(), "");
    EXPECT_EQ(shredder.lastShreddedCount(), 1);
    // The 300 bytes of `a`; `b` failed and is not in the figure. What the last batch achieved
    // stays readable after the queue, message and progress are reset.
    EXPECT_EQ(shredder.lastFreedBytes(), 300);
}

TEST_F(FileShredderBatchTest, WhatChangesDuringABatchDoesNotReachIt)
{
    const QString a = tree.file("a", QByteArray(100, 'a'));
    const QString b = tree.file("b", QByteArray(100, 'b'));
    const QString late = tree.file("late", "late");
    shredder.setShredMode(ShredMode::secureZero);
    shredder.addURLs(urls({a, b}));
    // The batch stops at its second item, so the changes below fall in the middle of its run.
    gate.holdAt(b);
    QSignalSpy started(&shredder, &FileShredder::isShreddingChanged);
    shredder.shredSelectedFiles();
    // The flag is set before `shredSelectedFiles()` returns, with no wait needed.
    ASSERT_TRUE(shredder.isShredding());
    ASSERT_TRUE(waitUntil([this] { return gate.arrived(); }));

    // A second start, a new item, a removed one and another mode: all for later.
    shredder.shredSelectedFiles();
    shredder.addURLs(urls({late}));
    shredder.removeAt(0);
    shredder.setShredMode(ShredMode::militaryDoD);
    // One change, from idle to busy: the second start did nothing, and the batch has not ended
    // yet.
    EXPECT_EQ(started.count(), 1);
    // Created while the gate still holds the batch, so its end cannot slip past.
    QSignalSpy finished(&shredder, &FileShredder::batchFinished);
    gate.open();
    ASSERT_TRUE(waitUntil([&finished] { return finished.count() == 1; }));

    // Both files go, although the item at index 0 was removed from the queue midway: the batch
    // works on the list it started with.
    EXPECT_EQ(shredder.lastShreddedCount(), 2);
    EXPECT_FALSE(ShredderTree::present(a));
    EXPECT_FALSE(ShredderTree::present(b));
    // The late file is neither shredded nor left in the queue, so it has to be added again for
    // another batch.
    EXPECT_EQ(ShredderTree::read(late), "late");
    EXPECT_TRUE(shredder.selectedURLs().isEmpty());
    // The DoD mode was set before `b` was written, so a pass of ones here would mean the running
    // batch had picked it up.
    EXPECT_FALSE(operations.events().join(' ').contains("ones"));
    EXPECT_EQ(shredder.shredMode(), ShredMode::militaryDoD);
}

// QML sets the mode through the property as the enumeration's number; a number that is no
// mode changes nothing.
TEST_F(FileShredderBatchTest, TheModePropertyTakesOnlyAMode)
{
    QSignalSpy changed(&shredder, &FileShredder::shredModeChanged);
    EXPECT_TRUE(shredder.setProperty("shredMode", QVariant::fromValue(ShredMode::secureZero)));
    EXPECT_EQ(shredder.shredMode(), ShredMode::secureZero);
    shredder.setProperty("shredMode", 7);
    EXPECT_EQ(shredder.property("shredMode").value<ShredMode>(), ShredMode::secureZero);
    // The one signal belongs to `secureZero`; the rejected number sends none.
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(FileShredderBatchTest, APathSwappedForALinkLosesOnlyTheLink)
{
    const QByteArray content(4096, 's');
    const QString target = tree.file("elsewhere/secret", content);
    const QString a = tree.file("a", "first");
    const QString b = tree.file("b", "second");
    shredder.setShredMode(ShredMode::militaryDoD);
    shredder.addURLs(urls({a, b}));
    // The swap happens after `b` was queued and just before it is located, so a check made only
    // when the item was added would not notice it.
    operations.beforeLocate = [&](const QString& path) {
        if (path == b) {
            QFile::remove(b);
            QFile::link(target, b);
        }
    };
    runBatch();
    // Removing the link counts as a success, so there is no error either.
    EXPECT_EQ(shredder.lastShreddedCount(), 2);
    EXPECT_FALSE(ShredderTree::present(b));
    // All 4096 bytes are still there: the overwrite did not follow the link.
    EXPECT_EQ(ShredderTree::read(target), content);
    EXPECT_FALSE(shredder.errorMessage().has_value());
}

TEST_F(FileShredderBatchTest, AnEmptyQueueStartsNothing)
{
    QSignalSpy changes(&shredder, &FileShredder::isShreddingChanged);
    shredder.shredSelectedFiles();
    EXPECT_FALSE(shredder.isShredding());
    // Not even a short switch to busy and back is signalled.
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(FileShredderBatchTest, AFolderCountsAsOneItemWithItsVisibleBytes)
{
    const QString folder = tree.folder("project");
    tree.file("project/a.txt", QByteArray(600, 'a'));
    tree.file("project/.env", QByteArray(50, 'e'));
    tree.file("project/src/b.txt", QByteArray(400, 'b'));
    // Only builds the path; nothing is created there, so this item has to fail.
    const QString vanished = tree.path("vanished");
    shredder.addURLs(urls({folder, vanished}));
    runBatch();
    // Nothing at a path is reported, never counted as destroyed.
    EXPECT_EQ(shredder.lastShreddedCount(), 1);
    // 600 + 400 from the two visible files, one of them in a subfolder. The 50 bytes of `.env` are
    // left out of the figure, though the file goes with its folder.
    EXPECT_EQ(shredder.lastFreedBytes(), 1000);
    EXPECT_TRUE(shredder.errorMessage().has_value());
    EXPECT_FALSE(ShredderTree::present(folder));
}
