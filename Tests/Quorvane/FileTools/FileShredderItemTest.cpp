// The destruction of single items in each mode, on a real file system.

#include "FileShredder.h"
#include "file-tools/FileShredderError.h"
#include "InLanguage.h"
#include "ShredderTestSupport.h"

#include <QRegularExpression>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>

using namespace zelvix;
using namespace zelvix::test;

using zelvix::platform::NativePath;

namespace {

// The loops over this list are what make a check hold for each mode, so a mode that is not listed
// here goes untested in them without any failure.
const QList<ShredMode> allModes = {ShredMode::quickForce, ShredMode::secureZero, ShredMode::militaryDoD};

QString modeName(ShredMode mode)
{
    return ShredModes::rawValue(mode);
}

/// Sets or clears the immutable flag; false where the file system or our rights refuse.
bool setImmutable(const QString& path, bool on)
{
    // Reading access is enough for the flag calls, and a file that is already immutable refuses to
    // be opened for writing. O_NONBLOCK keeps the open from waiting if the path is a pipe.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    // The current flags are read first because the set call replaces the whole word. Changing one
    // bit of what was read keeps the file's other flags as they were.
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    // False covers a failed open, a failed read and a failed write of the flags alike, so a caller
    // can tell only that the flag was not changed.
    return done;
}

} // namespace

// Runs one file, one empty file and one folder through each mode and expects the tree to end up
// bare. The folder holds hidden and nested entries, so a walk that skips dot names could not
// remove it.
TEST(FileShredderItemTest, EachModeDestroysFilesAndFoldersWhole)
{
    for (const ShredMode mode : allModes) {
        SCOPED_TRACE(modeName(mode).toStdString());
        ShredderTree tree;
        // The size is above one write piece of 65536 bytes, so an overwriting mode needs a second,
        // shorter piece of 34464. The 70000 bytes in the nested file do the same with a rest of
        // 4464.
        const QString file = tree.file("file.txt", QByteArray(100000, 'a'));
        const QString empty = tree.file("empty.txt", {});
        const QString folder = tree.folder("folder");
        tree.file("folder/.hidden", "secret");
        tree.file("folder/nested/deeper/data.bin", QByteArray(70000, 'b'));
        tree.folder("folder/nested/.cache");
        for (const QString& item : {file, empty, folder}) {
            EXPECT_NO_THROW(FileShredder::shredItem(NativePath::fromText(item), mode));
            EXPECT_FALSE(ShredderTree::present(item)) << item.toStdString();
        }
        // Nothing is left under a temporary name either.
        EXPECT_TRUE(ShredderTree::names(tree.path(".")).isEmpty()) << ShredderTree::names(tree.path(".")).join(',').toStdString();
        // Nothing at the path is a failure: what is gone was not destroyed here.
        EXPECT_THROW(FileShredder::shredItem(NativePath::fromText(file), mode), platform::FileSystemError);
    }
}

// Links are queued directly and also met inside a queued folder. In both cases the link goes,
// while the content, permissions and entries behind it stay as they were.
TEST(FileShredderItemTest, LinksLoseOnlyTheirOwnNames)
{
    for (const ShredMode mode : allModes) {
        SCOPED_TRACE(modeName(mode).toStdString());
        ShredderTree tree;
        const QByteArray content(80000, 'k');
        // Both targets lie outside the queued folder, so a change to them can only have come
        // through a link.
        const QString target = tree.file("outside/keep.txt", content);
        ::chmod(QFile::encodeName(target).constData(), 0640);
        const QString targetFolder = tree.folder("outside/folder");
        const QString inner = tree.file("outside/folder/inner.txt", content);
        tree.file("queued/plain.txt", "x");
        tree.link("queued/to-file", target);
        tree.link("queued/to-folder", targetFolder);
        // The target does not exist, so code that looks through the link instead of at it would
        // find nothing to remove and the folder would not go away.
        tree.link("queued/dangling", tree.path("nowhere"));
        const QString queuedLink = tree.link("queued-link", target);
        const QString danglingLink = tree.link("dangling-link", tree.path("gone"));

        for (const QString& item : {tree.path("queued"), queuedLink, danglingLink}) {
            EXPECT_NO_THROW(FileShredder::shredItem(NativePath::fromText(item), mode));
            EXPECT_FALSE(ShredderTree::present(item)) << item.toStdString();
        }
        EXPECT_EQ(ShredderTree::read(target), content);
        // Shredding sets permissions on a file before removing it, and a plain chmod follows
        // links. A mode other than 0640 here would mean that the target was treated as the item.
        EXPECT_EQ(ShredderTree::mode(target), mode_t(0640));
        EXPECT_EQ(ShredderTree::read(inner), content);
        EXPECT_EQ(ShredderTree::names(targetFolder), QStringList{"inner.txt"});
    }
}

// One pipe is queued itself and the other is found while its folder is walked, so both ways of
// reaching a pipe are covered. The recorded operations then show whether an open took place.
TEST(FileShredderItemTest, PipesAreUnlinkedWithoutBeingOpened)
{
    for (const ShredMode mode : allModes) {
        SCOPED_TRACE(modeName(mode).toStdString());
        ShredderTree tree;
        const QString queued = tree.fifo("queued.fifo");
        const QString inside = tree.fifo("folder/inside.fifo");
        ScriptedOperations operations;
        // Opening a pipe for writing would wait for a reader for ever.
        EXPECT_NO_THROW(FileShredder::shredItem(NativePath::fromText(queued), mode, operations));
        EXPECT_NO_THROW(FileShredder::shredItem(NativePath::fromText(tree.path("folder")), mode, operations));
        EXPECT_FALSE(ShredderTree::present(queued));
        EXPECT_FALSE(ShredderTree::present(inside));
        // An open is recorded as the word and the file's name, as in "open data.bin", so searching
        // the joined events finds an open of either pipe.
        EXPECT_FALSE(operations.events().join(' ').contains("open")) << operations.events().join(' ').toStdString();
    }
}

// Two names share one content, so overwriting through the queued name would destroy the other
// name's data too. Quick force writes nothing and may drop the name; the two overwriting modes
// must refuse with code 3 and leave both names in place.
TEST(FileShredderItemTest, HardLinkedContentIsNeverOverwritten)
{
    // The error text is compared in Polish below, so the language has to be set before the first
    // failure is described.
    const InLanguage polish(AppLanguage::polish);
    struct Case
    {
        ShredMode mode;
        bool nameRemoved;
    };
    for (const Case& c : {Case{ShredMode::quickForce, true}, Case{ShredMode::secureZero, false},
                          Case{ShredMode::militaryDoD, false}}) {
        SCOPED_TRACE(modeName(c.mode).toStdString());
        ShredderTree tree;
        const QByteArray content(5000, 'h');
        const QString queued = tree.file("queued.txt", content);
        ::chmod(QFile::encodeName(queued).constData(), 0604);
        const QString other = tree.hardLink("other-name.txt", queued);
        if (c.nameRemoved) {
            EXPECT_NO_THROW(FileShredder::shredItem(NativePath::fromText(queued), c.mode));
        } else {
            try {
                FileShredder::shredItem(NativePath::fromText(queued), c.mode);
                // Without this line a call that returns normally would skip the catch block and
                // the refusal would go unchecked.
                ADD_FAILURE() << "no failure";
            } catch (const FileShredderError& error) {
                EXPECT_EQ(error.code(), 3);
                EXPECT_EQ(error.description(),
                          QString::fromUtf8("Plik ma inne dowiązania – zawartość nie została nadpisana"));
            }
        }
        EXPECT_EQ(ShredderTree::present(queued), !c.nameRemoved);
        EXPECT_EQ(ShredderTree::read(other), content);
        // Permissions belong to the content and not to the name, so changing them through the
        // queued name would show here. Quick force changes the mode of a file with a single name,
        // which makes this check matter for that mode too.
        EXPECT_EQ(ShredderTree::mode(other), mode_t(0604));
    }
}

// Stops the shredding at its last step and inspects what is left. By then the file must have lost
// its attributes, been given new permissions and been renamed, with its content untouched in quick
// force.
TEST(FileShredderItemTest, ExtendedAttributesAndPermissionsGoBeforeTheName)
{
    ShredderTree tree;
    const QString file = tree.file("tagged.txt", "content");
    // The first attribute doubles as a probe. Once it has been accepted, a refusal of the second
    // is a real failure and no reason to skip.
    if (!ShredderTree::setAttribute(file, "user.origin", "https://127.0.0.1/"))
        GTEST_SKIP() << "this file system keeps no user attributes";
    ASSERT_TRUE(ShredderTree::setAttribute(file, "user.second", "2"));
    ::chmod(QFile::encodeName(file).constData(), 0444);
    ScriptedOperations operations;
    operations.removalsFail = true; // keeps the file to look at
    EXPECT_THROW(FileShredder::shredItem(NativePath::fromText(file), ShredMode::quickForce, operations), platform::FileSystemError);

    const QStringList left = ShredderTree::names(tree.path("."));
    // This must stop the test when it fails, because the lines below take the first entry of the
    // list.
    ASSERT_EQ(left.size(), 1);
    // The temporary name is a random identifier in upper case, in groups of 8, 4, 4, 4 and 12 hex
    // digits, followed by ".tmp". The anchors rule out any trace of the old name before or after
    // it.
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\.tmp$")
                    .match(left.front())
                    .hasMatch())
        << left.front().toStdString();
    const QString renamed = tree.path(left.front());
    EXPECT_TRUE(ShredderTree::attributeNames(renamed).isEmpty());
    // The file started at 0444, so 0700 shows that the permissions were replaced and not merely
    // extended with write access, which would have left the read bits of group and others.
    EXPECT_EQ(ShredderTree::mode(renamed), mode_t(0700));
    EXPECT_EQ(ShredderTree::read(renamed), "content"); // quick force writes nothing
}

// Queues the folder and not the file, so the flag has to be cleared on an entry met during the
// walk. Where the flag cannot be set the test is skipped.
TEST(FileShredderItemTest, ImmutableFilesAreUnlockedFirst)
{
    ShredderTree tree;
    const QString folder = tree.folder("locked");
    const QString file = tree.file("locked/frozen.txt", QByteArray(3000, 'f'));
    if (!setImmutable(file, true))
        GTEST_SKIP() << "no immutable flag here (file system or rights)";
    // Proves that the flag really blocks removal here. If a plain unlink worked, the shredding
    // below would succeed without unlocking anything.
    ASSERT_EQ(::unlink(QFile::encodeName(file).constData()), -1);
    EXPECT_NO_THROW(FileShredder::shredItem(NativePath::fromText(folder), ShredMode::secureZero));
    // If the shredding failed, the flag would still be on the file and would block the tree's own
    // clean-up as well.
    if (ShredderTree::present(file))
        setImmutable(file, false);
    EXPECT_FALSE(ShredderTree::present(folder));
}

// Shows what is on disk once the overwriting is done but the name cannot be removed. Zeroing
// leaves the full length in zeros, while the DoD mode ends with a truncation and leaves an empty
// file.
TEST(FileShredderItemTest, AFailedRemovalLeavesTheOverwrittenContent)
{
    struct Case
    {
        ShredMode mode;
        QByteArray expected;
    };
    const qsizetype size = 150000;
    for (const Case& c : {Case{ShredMode::secureZero, QByteArray(size, '\0')}, Case{ShredMode::militaryDoD, {}}}) {
        SCOPED_TRACE(modeName(c.mode).toStdString());
        ShredderTree tree;
        const QString file = tree.file("doomed.bin", QByteArray(size, 'd'));
        ScriptedOperations operations;
        operations.removalsFail = true;
        EXPECT_THROW(FileShredder::shredItem(NativePath::fromText(file), c.mode, operations), platform::FileSystemError);
        const QStringList left = ShredderTree::names(tree.path("."));
        ASSERT_EQ(left.size(), 1);
        // The comparison sits inside EXPECT_TRUE, so a mismatch does not put 150000 bytes into the
        // test log.
        EXPECT_TRUE(ShredderTree::read(tree.path(left.front())) == c.expected);
    }
}

// Compares the complete list of recorded operations, so a missing sync, an extra pass or a changed
// order fails, not just wrong data.
TEST(FileShredderItemTest, PassesWritePiecesOfZerosOnesAndRandomBytes)
{
    // The pieces add up to the file's 150000 bytes: two full ones of 65536 make 131072, and 18928
    // remain.
    const QStringList pieces = {"65536", "65536", "18928"};
    // Builds the events of one pass: for "zeros" these are "write zeros 65536" twice, "write zeros
    // 18928" and then "sync". The sync closes the pass, so one kind of data is flushed before the
    // next replaces it.
    auto pass = [&pieces](const char* kind) {
        QStringList events;
        for (const QString& size : pieces)
            events << QStringLiteral("write %1 %2").arg(QLatin1String(kind), size);
        return events << "sync";
    };
    struct Case
    {
        ShredMode mode;
        QStringList expected;
    };
    // Zeroing starts writing right after the open, while the DoD mode rewinds before each of its
    // three passes, the first included. The truncation comes after the last sync; any earlier and
    // there would be no length left to overwrite.
    const QList<Case> cases = {
        {ShredMode::quickForce, {}},
        {ShredMode::secureZero, QStringList{"open data.bin"} + pass("zeros")},
        {ShredMode::militaryDoD, QStringList{"open data.bin", "rewind"} + pass("zeros") + QStringList{"rewind"} +
                                     pass("ones") + QStringList{"rewind"} + pass("random") +
                                     QStringList{"truncate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(modeName(c.mode).toStdString());
        ShredderTree tree;
        const QString file = tree.file("data.bin", QByteArray(150000, 'p'));
        ScriptedOperations operations;
        FileShredder::shredItem(NativePath::fromText(file), c.mode, operations);
        EXPECT_EQ(operations.events(), c.expected);
        EXPECT_FALSE(ShredderTree::present(file));
    }
}

TEST(FileShredderItemTest, EmptyFilesAreNotWrittenAndStillGo)
{
    for (const ShredMode mode : {ShredMode::secureZero, ShredMode::militaryDoD}) {
        ShredderTree tree;
        const QString file = tree.file("empty", {});
        ScriptedOperations operations;
        FileShredder::shredItem(NativePath::fromText(file), mode, operations);
        // Not even an open is recorded, so a length of zero is settled before the file is touched
        // for writing.
        EXPECT_TRUE(operations.events().isEmpty()) << operations.events().join(' ').toStdString();
        EXPECT_FALSE(ShredderTree::present(file));
    }
}

// Renaming only hides the old name, so a refusal must not stop the removal. The error is swallowed
// and the file is unlinked as it is.
TEST(FileShredderItemTest, AFileThatCannotBeRenamedGoesUnderItsOwnName)
{
    ShredderTree tree;
    const QString file = tree.file("stubborn.txt", "x");
    ScriptedOperations operations;
    operations.renamesFail = true;
    EXPECT_NO_THROW(FileShredder::shredItem(NativePath::fromText(file), ShredMode::secureZero, operations));
    EXPECT_FALSE(ShredderTree::present(file));
}

// Each overwriting mode reports a refused open with its own code and text: 1 for zeroing and 2 for
// the DoD mode. The file must survive such a failure under its own name and with its content.
TEST(FileShredderItemTest, OverwriteFailuresCarryTheirOwnTexts)
{
    const InLanguage polish(AppLanguage::polish);
    struct Case
    {
        ShredMode mode;
        int code;
        const char* text;
    };
    for (const Case& c : {Case{ShredMode::secureZero, 1, "Nie można otworzyć pliku do zapisu"},
                          Case{ShredMode::militaryDoD, 2, "Nie można otworzyć pliku do procedury DoD"}}) {
        ShredderTree tree;
        const QString file = tree.file("locked.txt", "keep me");
        ScriptedOperations operations;
        // The refusal goes by the file's original name, which works because the file is opened for
        // overwriting before it is renamed.
        operations.unwritable = {"locked.txt"};
        try {
            FileShredder::shredItem(NativePath::fromText(file), c.mode, operations);
            ADD_FAILURE() << "no failure";
        } catch (const FileShredderError& error) {
            EXPECT_EQ(error.code(), c.code);
            EXPECT_EQ(error.description(), QString::fromUtf8(c.text));
        }
        EXPECT_EQ(ShredderTree::read(file), "keep me");
    }
}

// Measures a file, a folder, a link, a pipe and a missing path. Hidden entries are destroyed with
// their folder but are not part of its measured size.
TEST(FileShredderItemTest, SizesCountRegularFilesOnly)
{
    ShredderTree tree;
    const QString file = tree.file("a.bin", QByteArray(1234, 'a'));
    tree.file("folder/b.bin", QByteArray(1000, 'b'));
    tree.file("folder/.hidden", QByteArray(500, 'h'));
    tree.file("folder/.hidden-folder/c.bin", QByteArray(700, 'c'));
    tree.file("folder/sub/d.bin", QByteArray(10, 'd'));
    tree.link("folder/link", file);
    const QString link = tree.link("link", file);
    const QString fifo = tree.fifo("pipe");
    EXPECT_EQ(FileShredder::nonisolatedCalculateSize(NativePath::fromText(file)), 1234);
    // Only b.bin and d.bin count: 1000 + 10 = 1010. Counting hidden entries would add 500 and 700,
    // and following the link would add 1234.
    EXPECT_EQ(FileShredder::nonisolatedCalculateSize(NativePath::fromText(tree.path("folder"))), 1010);
    EXPECT_EQ(FileShredder::nonisolatedCalculateSize(NativePath::fromText(link)), 0);
    EXPECT_EQ(FileShredder::nonisolatedCalculateSize(NativePath::fromText(fifo)), 0);
    // A missing path measures as 0 and does not throw, unlike shredding one, so a caller cannot
    // tell it from an empty file by size.
    EXPECT_EQ(FileShredder::nonisolatedCalculateSize(NativePath::fromText(tree.path("missing"))), 0);
}
