/*
 * Trashes real files in a temporary tree and checks the result on disk: items land in a files
 * folder, each with a .trashinfo record in the info folder beside it. The path under test goes
 * from a move, by text path or by raw bytes, through listing and measuring to emptying. Later
 * tests add volume roots through a callback, so one trash object covers several folders. Names
 * that do not survive a trip through QString are made, looked up and deleted with POSIX calls. In
 * each test the tree is declared before the trash object whose callback may refer to it.
 */
#include "TreeFixture.h"

#include "ByteListing.h"
#include "PrivateMountNamespace.h"

#include "linux/FreedesktopTrash.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace zelvix::platform;
using zelvix::test::TreeFixture;

namespace {

// A file that cannot be opened reads as empty bytes, so a missing record shows up as a failed
// content check in the caller.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(FreedesktopTrashTest, MovesAnItemWithItsRecordAndMeasuresIt)
{
    TreeFixture tree;
    FreedesktopTrash trash(tree.path(QStringLiteral("data/Trash")));
    const QString item = tree.makeFile(QStringLiteral("home/Downloads/setup 1.dmg"), 2048);
    ASSERT_TRUE(trash.moveToTrash(item));
    EXPECT_FALSE(tree.has(QStringLiteral("home/Downloads/setup 1.dmg")));
    EXPECT_EQ(tree.sizeOf(QStringLiteral("data/Trash/files/setup 1.dmg")), 2048);

    const QByteArray record = readAll(tree.path(QStringLiteral("data/Trash/info/setup 1.dmg.trashinfo")));
    // Splitting an empty record still gives one empty element, so the size check below must be
    // fatal: it guards the reads of lines[1] and lines[2].
    const QList<QByteArray> lines = record.split('\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], "[Trash Info]");
    // Only blanks are escaped in the expected value, so this holds as long as the fixture's own
    // path has no other byte that needs percent-encoding. Slashes stay as they are.
    EXPECT_EQ(lines[1], "Path=" + QFile::encodeName(item).replace(" ", "%20"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^DeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d$"))
                    .match(QString::fromLatin1(lines[2]))
                    .hasMatch());

    EXPECT_EQ(trash.itemFolders(), QStringList{tree.path(QStringLiteral("data/Trash/files"))});
    // The size is that of the item alone; the bytes of its record are not added.
    EXPECT_EQ(trash.sizeBytes(), 2048);
}

TEST(FreedesktopTrashTest, NeverOverwritesAnEarlierItemOfTheSameName)
{
    TreeFixture tree;
    FreedesktopTrash trash(tree.path(QStringLiteral("Trash")));
    // The three sizes differ so that each can be traced to its source: the 1-byte file keeps the
    // plain name, and the 2-byte and 3-byte files get .2 and .3 before the extension. An overwrite
    // would show as a wrong size under report.txt.
    ASSERT_TRUE(trash.moveToTrash(tree.makeFile(QStringLiteral("a/report.txt"), 1)));
    ASSERT_TRUE(trash.moveToTrash(tree.makeFile(QStringLiteral("b/report.txt"), 2)));
    ASSERT_TRUE(trash.moveToTrash(tree.makeFile(QStringLiteral("c/report.txt"), 3)));
    EXPECT_EQ(tree.sizeOf(QStringLiteral("Trash/files/report.txt")), 1);
    EXPECT_EQ(tree.sizeOf(QStringLiteral("Trash/files/report.2.txt")), 2);
    EXPECT_EQ(tree.sizeOf(QStringLiteral("Trash/files/report.3.txt")), 3);
    // The record takes the numbered name too, which keeps item and record paired.
    EXPECT_TRUE(tree.has(QStringLiteral("Trash/info/report.3.txt.trashinfo")));
}

TEST(FreedesktopTrashTest, MovesANameThatIsNotTextByItsBytes)
{
    TreeFixture tree;
    FreedesktopTrash trash(tree.path(QStringLiteral("Trash")));
    // Creates the home folder for the raw calls below, and leaves a decoy: a move that lost the
    // odd bytes of a folder name could end up at this file instead.
    tree.makeFile(QStringLiteral("home/keep"), 1);
    const QByteArray name("odd\nname\xff.dmg");
    const QByteArray item = QFile::encodeName(tree.path(QStringLiteral("home"))) + '/' + name;
    // Made with fopen because the byte 0xff is not valid UTF-8 and might not come back unchanged
    // from a QString path.
    FILE* file = ::fopen(item.constData(), "w");
    ASSERT_NE(file, nullptr);
    ::fclose(file);

    ASSERT_TRUE(trash.moveNativeToTrash(item));
    EXPECT_NE(::access(item.constData(), F_OK), 0);
    const QByteArray trashed = QFile::encodeName(tree.path(QStringLiteral("Trash/files"))) + '/' + name;
    EXPECT_EQ(::access(trashed.constData(), F_OK), 0);
    const QByteArray recordPath =
        QFile::encodeName(tree.path(QStringLiteral("Trash/info"))) + '/' + name + ".trashinfo";
    // The zeroed buffer is read one byte short of its size, so it stays null-terminated for the
    // QByteArray built from it below.
    char record[512] = {};
    FILE* info = ::fopen(recordPath.constData(), "r");
    ASSERT_NE(info, nullptr);
    EXPECT_GT(::fread(record, 1, sizeof record - 1, info), 0u);
    ::fclose(info);
    // The newline in the name must be escaped as %0A, since a raw one would end the Path line
    // early. The byte 0xff becomes %FF, so the exact name can be recovered from the record.
    EXPECT_TRUE(QByteArray(record).contains("/home/odd%0Aname%FF.dmg\n")) << record;
    // Removed by their bytes: the fixture's own clean-up cannot name them.
    ::unlink(trashed.constData());
    ::unlink(recordPath.constData());

    // The folders above go by their bytes too (a missing one is nothing to move), and the
    // name must be a name.
    EXPECT_FALSE(trash.moveNativeToTrash(QFile::encodeName(tree.path(QStringLiteral("home"))) + "/."));
    // With nothing after the last slash there is no item name, so the folder itself must not be
    // moved.
    EXPECT_FALSE(trash.moveNativeToTrash(QFile::encodeName(tree.path(QStringLiteral("home"))) + "/"));
    EXPECT_FALSE(
        trash.moveNativeToTrash(QFile::encodeName(tree.path(QStringLiteral("home"))) + "/\xff/keep"));
    // The refused call named keep inside a folder called 0xff that does not exist. Had that byte
    // been dropped, the path would have become home//keep and this file would be gone.
    EXPECT_TRUE(tree.has(QStringLiteral("home/keep")));
    // The counterpart of the refusal above: this time the folder with an undecodable name exists,
    // and the keep inside it is the one that has to move.
    const QByteArray oddFolder = QFile::encodeName(tree.path(QStringLiteral("home"))) + "/\xfe";
    ASSERT_EQ(::mkdir(oddFolder.constData(), 0755), 0);
    const int fd = ::open((oddFolder + "/keep").constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
    ASSERT_TRUE(trash.moveNativeToTrash(oddFolder + "/keep"));
    EXPECT_NE(::access((oddFolder + "/keep").constData(), F_OK), 0);
    // Both files are called keep, so this shows that the move took the one in the odd folder and
    // not its namesake one level up.
    EXPECT_TRUE(tree.has(QStringLiteral("home/keep")));
    ::rmdir(oddFolder.constData());
}

TEST(FreedesktopTrashTest, ANameOfTheLongestLengthMovesUnderAShorterNameWithItsRecord)
{
    struct Case
    {
        QByteArray name;
        QByteArray trashedAs;
    };
    // The record's name adds the 10 bytes of ".trashinfo", which leaves 245 of 255 for the item.
    // With a 4-byte ".bin" the stem may have 241 bytes: 241 + 4 + 10 = 255. In the last case byte
    // 241 would be the first half of a two-byte letter, so the stem stops at 240.
    const Case cases[] = {
        // The record's name may be 255 bytes too: the name loses bytes before its extension.
        {QByteArray(251, 'L') + ".bin", QByteArray(241, 'L') + ".bin"},
        {QByteArray(250, 'M') + "\xfe.bin", QByteArray(241, 'M') + ".bin"},
        // A cut never splits a UTF-8 sequence ("\xc5\xbc" is one letter): 241 would.
        {QByteArray(240, 'Z') + QByteArray(5, 'x').replace("x", "\xc5\xbc") + ".bin",
         QByteArray(240, 'Z') + ".bin"},
    };
    for (const Case& c : cases) {
        // A fresh tree for each case keeps one case's items from forcing a numbered name on the
        // next.
        TreeFixture tree;
        FreedesktopTrash trash(tree.path(QStringLiteral("Trash")));
        tree.makeDir(QStringLiteral("home"));
        const QByteArray item = QFile::encodeName(tree.path(QStringLiteral("home"))) + '/' + c.name;
        // Checks the table itself: a longer name could not be created on a file system with a
        // 255-byte limit, and the failure would look like one of the move.
        ASSERT_LE(c.name.size(), 255);
        FILE* file = ::fopen(item.constData(), "w");
        // Names are printed as hex because they are long and one holds a byte that is not text.
        ASSERT_NE(file, nullptr) << c.name.toHex().toStdString();
        ::fclose(file);

        ASSERT_TRUE(trash.moveNativeToTrash(item)) << c.name.toHex().toStdString();
        EXPECT_NE(::access(item.constData(), F_OK), 0);
        const QByteArray trashed = QFile::encodeName(tree.path(QStringLiteral("Trash/files"))) + '/' + c.trashedAs;
        const QByteArray record =
            QFile::encodeName(tree.path(QStringLiteral("Trash/info"))) + '/' + c.trashedAs + ".trashinfo";
        EXPECT_EQ(::access(trashed.constData(), F_OK), 0) << c.name.toHex().toStdString();
        // The record keeps the full original name although the item was shortened, so the path to
        // restore to is not lost. The record's own path can go through decodeName here because all
        // the shortened names are plain ASCII.
        EXPECT_TRUE(readAll(QFile::decodeName(record)).contains("Path=" + item.toPercentEncoding("/") + '\n'));
        ::unlink(trashed.constData());
        ::unlink(record.constData());
    }
}

TEST(FreedesktopTrashTest, TrashesALinkAsALinkAndRefusesItsOwnItems)
{
    TreeFixture tree;
    FreedesktopTrash trash(tree.path(QStringLiteral("Trash")));
    tree.makeFile(QStringLiteral("target/keep"), 10);
    // The link points at a folder with a 10-byte file. Following it would move or count that file,
    // so the file must stay and the trash must measure 0.
    ASSERT_TRUE(
        trash.moveToTrash(tree.makeLink(QStringLiteral("link"), tree.path(QStringLiteral("target")))));
    EXPECT_TRUE(tree.has(QStringLiteral("target/keep")));
    EXPECT_EQ(trash.sizeBytes(), 0);
    // An item already inside the trash is refused, and so is a path that does not exist.
    EXPECT_FALSE(trash.moveToTrash(tree.path(QStringLiteral("Trash/files/link"))));
    EXPECT_FALSE(trash.moveToTrash(tree.path(QStringLiteral("missing"))));
}

TEST(FreedesktopTrashTest, EmptiesHomeAndVolumeTrashesWithTheirRecords)
{
    TreeFixture tree;
    const QString uid = QString::number(::geteuid());
    // The callback supplies volume roots; the trash of a root is its .Trash-<uid> folder, which is
    // why the test needs the effective user id.
    FreedesktopTrash trash(tree.path(QStringLiteral("Trash")),
                           [&] { return QStringList{tree.path(QStringLiteral("volume"))}; });
    ASSERT_TRUE(trash.moveToTrash(tree.makeFile(QStringLiteral("doc/a.bin"), 100)));
    ASSERT_TRUE(trash.moveToTrash(tree.makeFile(QStringLiteral("doc/dir/b.bin"), 50)));
    // Written by hand rather than moved, so emptying has to find items that this trash object did
    // not put there itself.
    tree.makeFile(QStringLiteral("volume/.Trash-") + uid + QStringLiteral("/files/c.bin"), 7);
    tree.makeFile(QStringLiteral("volume/.Trash-") + uid + QStringLiteral("/info/c.bin.trashinfo"), 1);
    // A record without an item: emptying has to clear the info folder as a whole, not just the
    // records that match an item.
    tree.makeFile(QStringLiteral("Trash/info/orphan.trashinfo"), 1);
    tree.makeFile(QStringLiteral("Trash/files/.hidden"), 9);

    EXPECT_EQ(trash.itemFolders().size(), 2);
    EXPECT_EQ(trash.sizeBytes(), 100 + 50 + 7 + 9);
    // Passing true leaves out the 9-byte hidden item, giving 157 where the full size is 166.
    EXPECT_EQ(trash.sizeBytes(true), 100 + 50 + 7);
    // Emptying gives back the blocks of the items and of their records.
    std::int64_t blocks = 0;
    // Measured before emptying, because afterwards there is nothing left to measure.
    for (const TrashFolder& folder : trash.trashFolders())
        blocks += TreeFixture::blocksBelow(folder.path + QStringLiteral("/files")) +
                  TreeFixture::blocksBelow(folder.path + QStringLiteral("/info"));
    // The items' lengths add up to 166. Requiring more blocks than that makes the comparison below
    // able to tell freed disk space from summed file lengths.
    ASSERT_GT(blocks, 166);

    const RemovalResult result = trash.empty();
    EXPECT_TRUE(result.removed);
    EXPECT_EQ(result.removedBytes, blocks);
    EXPECT_EQ(trash.sizeBytes(), 0);
    // Hidden entries are listed as well, so a leftover dot file would also fail the check.
    EXPECT_EQ(QDir(tree.path(QStringLiteral("Trash/info")))
                  .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
              QStringList());
    EXPECT_FALSE(tree.has(QStringLiteral("volume/.Trash-") + uid + QStringLiteral("/info/c.bin.trashinfo")));
    // Emptying removes the contents but keeps the files folder itself.
    EXPECT_TRUE(tree.has(QStringLiteral("Trash/files")));
}

// A move from a memory file system or a bind mount writes that mount's own trash folder; the
// Trash lists, measures and empties each one it wrote. An item holding a mount stays put.
TEST(FreedesktopTrashTest, EveryTrashAMoveWritesIsListedAndEmptied)
{
    // Mounts are made only inside a private mount namespace; without one the test ends here,
    // before it touches anything.
    if (!zelvix::test::inPrivateMountNamespace())
        return;
    TreeFixture tree;
    const QString uid = QString::number(::geteuid());
    tree.makeDir(QStringLiteral("home/.cache"));
    tree.makeDir(QStringLiteral("home/view"));
    tree.makeDir(QStringLiteral("home/app/bound"));
    tree.makeFile(QStringLiteral("Documents/note.txt"), 30);
    tree.makeFile(QStringLiteral("Photos/kept.jpg"), 5);
    // The mounts are declared after the tree, so they are destroyed before it. Files meant for the
    // tmpfs must be created after this line, or the mount would hide them.
    const auto cache = zelvix::test::ScopedMount::tmpfs(tree.path(QStringLiteral("home/.cache")));
    const auto view = zelvix::test::ScopedMount::bind(tree.path(QStringLiteral("Documents")), tree.path(QStringLiteral("home/view")));
    const auto inApp = zelvix::test::ScopedMount::bind(tree.path(QStringLiteral("Photos")),
                                                       tree.path(QStringLiteral("home/app/bound")));
    ASSERT_TRUE(cache.isMounted() && view.isMounted() && inApp.isMounted());
    tree.makeFile(QStringLiteral("home/.cache/thumb.png"), 200);
    tree.makeFile(QStringLiteral("home/plain.txt"), 7);
    // Only this fixture's mounts: the machine's own trashes are none of this test's business.
    FreedesktopTrash trash(tree.path(QStringLiteral("data/Trash")), [&] {
        QStringList own;
        for (const QString& root : FreedesktopTrash::mountedVolumeRoots()) {
            // The slash added to the root keeps out a mount whose path merely begins with the same
            // characters.
            if (root.startsWith(tree.root() + QLatin1Char('/')))
                own << root;
        }
        return own;
    });

    // The listing taken here is compared after the refused moves and again after emptying, so even
    // a partial move of the folder or of the bound content would show.
    const QStringList beforeApp = zelvix::test::inodeListing(tree.path(QStringLiteral("home/app")));
    EXPECT_FALSE(trash.moveToTrash(tree.path(QStringLiteral("home/app"))));
    EXPECT_FALSE(trash.moveToTrash(tree.path(QStringLiteral("home/app/bound"))));
    EXPECT_EQ(zelvix::test::inodeListing(tree.path(QStringLiteral("home/app"))), beforeApp);

    ASSERT_TRUE(trash.moveToTrash(tree.path(QStringLiteral("home/.cache/thumb.png"))));
    ASSERT_TRUE(trash.moveToTrash(tree.path(QStringLiteral("home/view/note.txt"))));
    ASSERT_TRUE(trash.moveToTrash(tree.path(QStringLiteral("home/plain.txt"))));
    EXPECT_EQ(tree.sizeOf(QStringLiteral("home/.cache/.Trash-") + uid + QStringLiteral("/files/thumb.png")), 200);
    // The note was trashed through home/view, but that is a bind mount of Documents, so the same
    // trash folder is visible there.
    EXPECT_EQ(tree.sizeOf(QStringLiteral("Documents/.Trash-") + uid + QStringLiteral("/files/note.txt")), 30);
    QStringList listed;
    for (const TrashFolder& folder : trash.trashFolders())
        listed << folder.path.mid(tree.root().size() + 1);
    // Sorted so that the comparison does not depend on the order of listing. The mount at
    // home/app/bound has no entry: nothing was trashed from it.
    listed.sort();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("data/Trash"), QStringLiteral("home/.cache/.Trash-") + uid,
                                   QStringLiteral("home/view/.Trash-") + uid}));
    EXPECT_EQ(trash.sizeBytes(), 200 + 30 + 7);
    std::int64_t blocks = 0;
    for (const TrashFolder& folder : trash.trashFolders())
        blocks += TreeFixture::blocksBelow(folder.path + QStringLiteral("/files")) +
                  TreeFixture::blocksBelow(folder.path + QStringLiteral("/info"));

    const RemovalResult emptied = trash.empty();
    EXPECT_TRUE(emptied.removed);
    EXPECT_EQ(emptied.removedBytes, blocks) << "the items' blocks and their records'";
    EXPECT_EQ(trash.sizeBytes(), 0);
    EXPECT_EQ(zelvix::test::inodeListing(tree.path(QStringLiteral("home/app"))), beforeApp);
}

} // namespace
