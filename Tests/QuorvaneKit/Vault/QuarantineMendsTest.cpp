/*
 * Puts the vault through its awkward cases: links, a metadata write that fails, altered records,
 * items on another file system, no data folder and missing rights. Where an operation is refused,
 * the tests check that the original's bytes are intact and, in most cases, that no half-made item
 * stays in the vault. Pairs of fixtures keep items and vault on different file systems, where a
 * move has to be a copy followed by a removal. The permission cases set up ownership as root if
 * needed, then run the manager in an unprivileged child that reports its outcome as a number, with
 * 0 for the expected one.
 */
#include "VaultFixture.h"

#include "FileSystemError.h"
#include "SafetyError.h"
#include "SystemBaselineManager.h"
#include "SystemErrorText.h"
#include "UnprivilegedChild.h"

#include <QDirIterator>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cerrno>

namespace zelvix {
namespace {

using test::contentsOf;
using test::exists;
using test::fileUrl;
using test::isolate;
using test::modeOf;
using test::thrownBy;

/// A vault whose metadata can never be written, as on a full disk.
class FullDiskVault : public QuarantineManager
{
public:
    using QuarantineManager::QuarantineManager;

protected:
    // Replaces the manager's virtual write, so isolate runs its normal course up to this step and
    // then has to undo it.
    void writeMetadata(const QString& path, const QByteArray&) const override
    {
        // The manager turns this into a QuarantineError of kind ioError, which is the type the
        // test below catches.
        throw platform::FileSystemError(ENOSPC, path);
    }
};

// Gives the file to the user and to the group of the same number. The leading :: is needed because
// this function hides the system call of that name. A failing ASSERT leaves just this helper, not
// the calling test.
void chown(const QString& path, uid_t owner)
{
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), owner, owner), 0) << path.toStdString();
}

TEST(QuarantineMendsTest, ALinkMovesAsALinkAndItsTargetKeepsItsMode)
{
    test::VaultFixture fixture;
    QuarantineManager manager(fixture.dataFolder());
    const QString target = fixture.write(QStringLiteral("target.txt"), "t", 0640);
    const QString link = fixture.file(QStringLiteral("link"));
    // The relative target resolves beside the link. In the vault it leads nowhere, so the move
    // must work on the link itself and cannot rely on opening what it points to.
    ASSERT_EQ(::symlink("target.txt", QFile::encodeName(link).constData()), 0);

    const QuarantineRecord record = isolate(manager, link);
    EXPECT_TRUE(S_ISLNK(test::statOf(record.vaultURL.toLocalFile())->st_mode));
    // chmod follows links, so setting the payload's mode the way it is done for files could have
    // changed this target.
    EXPECT_EQ(modeOf(target), 0640u);
    manager.restore(record);
    EXPECT_TRUE(S_ISLNK(test::statOf(link)->st_mode));
    EXPECT_EQ(modeOf(target), 0640u);

    // The restore above made the link available again, so the same path can be isolated a second
    // time and deleted.
    manager.permanentlyDelete(isolate(manager, link));
    EXPECT_FALSE(exists(link));
    EXPECT_EQ(contentsOf(target), QByteArray("t"));
    EXPECT_EQ(modeOf(target), 0640u);
}

TEST(QuarantineMendsTest, AFailedMetadataWriteLeavesTheItemInPlace)
{
    // /dev/shm is normally a memory file system of its own, so the second round usually has the
    // item and the vault on different ones, and undoing the move takes another route.
    for (const QString& base : {QDir::tempPath(), QStringLiteral("/dev/shm")}) {
        SCOPED_TRACE(base.toStdString());
        if (!QFileInfo(base).isDir())
            continue;
        test::VaultFixture items(base);
        test::VaultFixture data;
        FullDiskVault manager(data.dataFolder());
        // 0604 is an unusual mode, so a file put back with a common default such as 0644 would be
        // noticed.
        const QString file = items.write(QStringLiteral("keep.txt"), "keep", 0604);
        const auto error = thrownBy<QuarantineError>([&] { isolate(manager, file); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind(), QuarantineError::Kind::ioError);
        // Just the end is compared, because the path before it holds the item folder's id, which
        // is new on each run.
        EXPECT_TRUE(error->payload().endsWith(QStringLiteral("/metadata.json: ") +
                                              platform::systemErrorText(ENOSPC)))
            << error->payload().toStdString();
        EXPECT_EQ(contentsOf(file), QByteArray("keep"));
        EXPECT_EQ(modeOf(file), 0604u);
        // The item folder made for the attempt must be gone too.
        EXPECT_TRUE(data.vaultEntries().isEmpty());
    }
}

TEST(QuarantineMendsTest, RecordsPointingOutsideTheirItemFolderChangeNothing)
{
    test::VaultFixture fixture;
    QuarantineManager manager(fixture.dataFolder());
    // The payload_ prefix makes the name look like a real payload, so a check of the file name
    // alone would let it pass.
    const QString outside = fixture.write(QStringLiteral("outside/payload_x"), "precious");
    const QuarantineRecord genuine = isolate(manager, fixture.write(QStringLiteral("q.txt"), "q"));

    // These copies keep the genuine id and change one field, so the refusal has to come from
    // comparing vaultURL with the item folder.
    QuarantineRecord elsewhere = genuine;
    elsewhere.vaultURL = fileUrl(outside);
    QuarantineRecord climbing = genuine;
    // As text this begins with the item folder, yet the ".." leads to payload_q.txt in the vault
    // itself; a plain prefix comparison would accept it.
    climbing.vaultURL = fileUrl(fixture.itemFolder(genuine) + QStringLiteral("/../payload_q.txt"));

    // An item folder replaced by a link to another folder.
    const QuarantineRecord linked = isolate(manager, fixture.write(QStringLiteral("r.txt"), "r"));
    // The real folder has to go first, since symlink fails when the name is taken.
    QDir(fixture.itemFolder(linked)).removeRecursively();
    ASSERT_EQ(::symlink(QFile::encodeName(fixture.file(QStringLiteral("outside"))).constData(),
                        QFile::encodeName(fixture.itemFolder(linked)).constData()),
              0);
    QuarantineRecord throughLink = linked;
    // The path is spelled as if inside the item folder, but through the link it reaches
    // outside/payload_x, a file that exists.
    throughLink.vaultURL = fileUrl(fixture.itemFolder(linked) + QStringLiteral("/payload_x"));

    for (const QuarantineRecord& record : {elsewhere, climbing, throughLink}) {
        SCOPED_TRACE(record.vaultURL.toString().toStdString());
        // Each record goes through both calls, because deleting would destroy the outside file and
        // restoring would move it away.
        const auto deleteError = thrownBy<QuarantineError>([&] { manager.permanentlyDelete(record); });
        ASSERT_TRUE(deleteError);
        EXPECT_EQ(deleteError->kind(), QuarantineError::Kind::metadataCorrupted);
        const auto restoreError = thrownBy<QuarantineError>([&] { manager.restore(record); });
        ASSERT_TRUE(restoreError);
        EXPECT_EQ(restoreError->kind(), QuarantineError::Kind::metadataCorrupted);
        EXPECT_EQ(contentsOf(outside), QByteArray("precious"));
    }
    // Two of the refused records carried this item's id, and its payload must have survived them.
    EXPECT_TRUE(exists(genuine.vaultURL.toLocalFile()));
}

TEST(QuarantineMendsTest, RestoreRefusesOriginalPlacesThatAreRelativeInTheVaultOrProtected)
{
    test::VaultFixture fixture;
    QuarantineManager manager(fixture.dataFolder());
    const QuarantineRecord record = isolate(manager, fixture.write(QStringLiteral("z.txt"), "z"));

    QUrl relative(QStringLiteral("file:relative/z.txt"));
    const QUrl inVault = fileUrl(fixture.vault() + QStringLiteral("/planted/z.txt"));
    const QUrl underUsr = fileUrl(QStringLiteral("/usr/share/zelvix-planted/z.txt"));
    // These two count as a damaged record, while the place under /usr is a SafetyError; the types
    // differ, so that case is checked apart from the loop.
    for (const QUrl& original : {relative, inVault}) {
        QuarantineRecord planted = record;
        planted.originalURL = original;
        const auto error = thrownBy<QuarantineError>([&] { manager.restore(planted); });
        ASSERT_TRUE(error) << original.toString().toStdString();
        EXPECT_EQ(error->kind(), QuarantineError::Kind::metadataCorrupted);
    }
    QuarantineRecord planted = record;
    planted.originalURL = underUsr;
    const auto refused = thrownBy<SafetyError>([&] { manager.restore(planted); });
    ASSERT_TRUE(refused);
    EXPECT_EQ(*refused, SafetyError::systemProtectedPath(QStringLiteral("/usr/share/zelvix-planted/z.txt")));

    // Restore normally creates a missing parent folder, so these checks show that the refusal
    // comes before that step.
    EXPECT_FALSE(exists(QStringLiteral("/usr/share/zelvix-planted")));
    EXPECT_FALSE(exists(fixture.vault() + QStringLiteral("/planted")));
    EXPECT_TRUE(exists(record.vaultURL.toLocalFile()));
    // After three refusals the item is still listed and can be restored with its genuine record.
    EXPECT_EQ(manager.listQuarantinedItems().size(), 1);
}

TEST(QuarantineMendsTest, ItemsFromAnotherFileSystemReachTheVaultWholeAndGoBack)
{
    if (!QFileInfo(QStringLiteral("/dev/shm")).isDir())
        GTEST_SKIP() << "no /dev/shm";
    test::VaultFixture items(QStringLiteral("/dev/shm"));
    test::VaultFixture data;
    // Proves that the two fixtures are on different devices; on one device a plain rename would
    // pass the test without any copying.
    ASSERT_NE(test::statOf(items.root())->st_dev, test::statOf(data.root())->st_dev);
    QuarantineManager manager(data.dataFolder());

    // 300 * 1024 is 307200 bytes, filled as 76800 four-byte numbers. The size must stay a multiple
    // of four, or the last bytes would remain uninitialised. The fixed seed gives the same content
    // on each run.
    QByteArray big(300 * 1024, Qt::Uninitialized);
    QRandomGenerator(42).fillRange(reinterpret_cast<quint32*>(big.data()), big.size() / 4);
    const QString file = items.write(QStringLiteral("big.bin"), big, 0640);
    items.write(QStringLiteral("tree/sub/a.txt"), "a", 0600);
    // Relative to the tree, so the link still points at its own sub/a.txt wherever the whole tree
    // is moved.
    ASSERT_EQ(::symlink("sub/a.txt", QFile::encodeName(items.file(QStringLiteral("tree/link"))).constData()),
              0);
    ::chmod(QFile::encodeName(items.file(QStringLiteral("tree/sub"))).constData(), 0750);

    const QuarantineRecord fileRecord = isolate(manager, file);
    const QuarantineRecord treeRecord = isolate(manager, items.file(QStringLiteral("tree")));
    EXPECT_FALSE(exists(file));
    EXPECT_FALSE(exists(items.file(QStringLiteral("tree"))));
    // The expected digest comes from the bytes in memory, so it also shows that the recorded one
    // belongs to the original content.
    EXPECT_EQ(fileRecord.sha256, platform::FileDigest::ofBytes(platform::FileDigest::Algorithm::sha256, big));
    EXPECT_EQ(modeOf(fileRecord.vaultURL.toLocalFile()), 0u);
    const QString copiedTree = treeRecord.vaultURL.toLocalFile();
    // The inner folder keeps its 0750 through the copy, and the link next to it is copied as a
    // link, not as the file it names.
    EXPECT_EQ(modeOf(copiedTree + QStringLiteral("/sub")), 0750u);
    EXPECT_TRUE(S_ISLNK(test::statOf(copiedTree + QStringLiteral("/link"))->st_mode));
    EXPECT_EQ(manager.listQuarantinedItems().size(), 2);

    manager.restore(fileRecord);
    manager.restore(treeRecord);
    EXPECT_EQ(contentsOf(file), big);
    EXPECT_EQ(modeOf(file), 0640u);
    // Reading through the link checks two things at once: the link came back, and its target is in
    // place beneath it.
    EXPECT_EQ(contentsOf(items.file(QStringLiteral("tree/link"))), QByteArray("a"));
    EXPECT_EQ(modeOf(items.file(QStringLiteral("tree/sub/a.txt"))), 0600u);
    EXPECT_TRUE(data.vaultEntries().isEmpty());
}

// An empty data folder joined with "/Zelvix" would name a folder directly below the root, which
// the last check looks for.
TEST(QuarantineMendsTest, WithoutADataFolderNothingIsWrittenBelowTheRoot)
{
    test::VaultFixture fixture;
    const QString file = fixture.write(QStringLiteral("stay.txt"), "s");
    // The braces matter: with parentheses this line would declare a function instead of a manager.
    QuarantineManager manager{QString()};
    EXPECT_TRUE(thrownBy<QuarantineError>([&] { isolate(manager, file); }));
    // Listing answers with nothing rather than throwing, unlike isolate just above.
    EXPECT_TRUE(manager.listQuarantinedItems().isEmpty());
    SystemBaselineManager baseline{QString()};
    // The baseline manager reports the same situation with a different type, FileSystemError,
    // while clearing it is allowed and does nothing harmful to the caller.
    EXPECT_TRUE(thrownBy<platform::FileSystemError>([&] { baseline.createBaselineSnapshot({}); }));
    EXPECT_NO_THROW(baseline.clearBaselineSnapshot());
    EXPECT_EQ(contentsOf(file), QByteArray("s"));
    EXPECT_FALSE(exists(QStringLiteral("/Zelvix")));
}

// The cases below need a user without root's rights; CI runs as root and drops them in a child.

TEST(QuarantineMendsTest, ANonRootUserDeletesAQuarantinedFolderWithEverythingInIt)
{
    test::VaultFixture fixture;
    fixture.write(QStringLiteral("tree/sub/deep/x.txt"), "x");
    // Root can read and remove entries whatever their mode, so the tree is handed over here and
    // the work is done in the child.
    if (::geteuid() == 0) {
        chown(fixture.root(), test::unprivilegedId);
        // The iterator returns what is below the root folder but not the folder itself, hence the
        // separate chown before it.
        QDirIterator it(fixture.root(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            chown(it.next(), test::unprivilegedId);
    }
    const QString tree = fixture.file(QStringLiteral("tree"));
    const QString data = fixture.dataFolder();
    const int status = test::runUnprivileged([&] {
        QuarantineManager manager(data);
        try {
            const QuarantineRecord record = isolate(manager, tree);
            // The payload folder has mode 0 at this point; its owner must regain access before the
            // contents can be listed and removed.
            manager.permanentlyDelete(record);
        } catch (const UserFacingError&) {
            return 1;
        }
        return 0;
    });
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(exists(tree));
    EXPECT_TRUE(fixture.vaultEntries().isEmpty());
}

TEST(QuarantineMendsTest, RefusedAccessFailsWithTheSystemsTextAndTheFileStays)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to set up another user's folders";
    test::VaultFixture fixture;
    // Other users need to pass through this folder, or the child would be refused before it got to
    // the case under test.
    ASSERT_EQ(::chmod(QFile::encodeName(fixture.root()).constData(), 0755), 0);

    // The vault belongs to root: the item folder cannot be made.
    {
        // Built as root and dropped before the child starts, so whatever it creates in the data
        // folder belongs to root.
        QuarantineManager rootOwned(fixture.dataFolder());
    }
    QDir().mkpath(fixture.file(QStringLiteral("mine")));
    const QString mine = fixture.write(QStringLiteral("mine/a.txt"), "a");
    // Both the folder and the file go to the user, which leaves the vault as the one place where
    // access can be refused.
    chown(fixture.file(QStringLiteral("mine")), test::unprivilegedId);
    chown(mine, test::unprivilegedId);
    const QString data = fixture.dataFolder();
    // The child's result: 0 is the expected error, 1 no error at all, 2 a QuarantineError with
    // other details, 3 an exception of another type.
    const int folderStatus = test::runUnprivileged([&] {
        QuarantineManager manager(data);
        try {
            isolate(manager, mine);
        } catch (const QuarantineError& error) {
            // The path in the error must lie in the data folder, which shows that the vault was
            // refused and not the item.
            return error.kind() == QuarantineError::Kind::permissionDenied &&
                           error.payload().startsWith(data + QStringLiteral("/Zelvix"))
                       ? 0
                       : 2;
        } catch (...) {
            return 3;
        }
        return 1;
    });
    EXPECT_EQ(folderStatus, 0);
    EXPECT_EQ(contentsOf(mine), QByteArray("a"));

    // The user's own vault and file, but the file's folder belongs to root: the move is refused.
    const QString ownData = fixture.root() + QStringLiteral("/own-data");
    QDir().mkpath(ownData);
    chown(ownData, test::unprivilegedId);
    const QString rootFile = fixture.write(QStringLiteral("rootdir/b.txt"), "b");
    // Owning the file is not enough to move it: a rename changes the folder's entries, and rootdir
    // is writable by root alone.
    chown(rootFile, test::unprivilegedId);
    ::chmod(QFile::encodeName(fixture.file(QStringLiteral("rootdir"))).constData(), 0755);
    const int moveStatus = test::runUnprivileged([&] {
        QuarantineManager manager(ownData);
        try {
            isolate(manager, rootFile);
        } catch (const QuarantineError& error) {
            const bool expected = error.kind() == QuarantineError::Kind::ioError &&
                                  error.description() ==
                                      QStringLiteral("Błąd wejścia/wyjścia: Nie udało się przenieść pliku do "
                                                     "kwarantanny: ") +
                                          rootFile + QStringLiteral(": Permission denied");
            // Looked at after isolate has thrown, to see that the item folder made for the failed
            // move was taken away again.
            const bool noItemLeft = QDir(ownData + QStringLiteral("/Zelvix/Guard/QuarantineVault"))
                                        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                                        .isEmpty();
            return expected && noItemLeft ? 0 : 2;
        } catch (...) {
            return 3;
        }
        return 1;
    });
    EXPECT_EQ(moveStatus, 0);
    EXPECT_EQ(contentsOf(rootFile), QByteArray("b"));
}

TEST(QuarantineMendsTest, ACopyWhoseOriginalCannotBeRemovedIsDroppedAndTheOriginalStays)
{
    if (::geteuid() != 0 || !QFileInfo(QStringLiteral("/dev/shm")).isDir())
        GTEST_SKIP() << "needs root and /dev/shm";
    test::VaultFixture items(QStringLiteral("/dev/shm"));
    test::VaultFixture data;
    ASSERT_EQ(::chmod(QFile::encodeName(items.root()).constData(), 0755), 0);
    // The file can be read by the child, so the copy to the other file system succeeds and the
    // first refusal comes when the original is to be removed.
    const QString file = items.write(QStringLiteral("locked/c.txt"), "c", 0644);
    chown(file, test::unprivilegedId);
    ::chmod(QFile::encodeName(items.file(QStringLiteral("locked"))).constData(), 0755);
    const QString ownData = data.root() + QStringLiteral("/own-data");
    QDir().mkpath(ownData);
    // Opened for passage as above, this time so that the child can reach its own data folder on
    // the vault's side.
    ASSERT_EQ(::chmod(QFile::encodeName(data.root()).constData(), 0755), 0);
    chown(ownData, test::unprivilegedId);

    const int status = test::runUnprivileged([&] {
        QuarantineManager manager(ownData);
        try {
            isolate(manager, file);
        } catch (const QuarantineError& error) {
            // The text is the same as for a refused rename, so a caller sees one message whichever
            // way the move was tried.
            return error.description() ==
                           QStringLiteral("Błąd wejścia/wyjścia: Nie udało się przenieść pliku "
                                          "do kwarantanny: ") +
                               file + QStringLiteral(": Permission denied")
                       ? 0
                       : 2;
        } catch (...) {
            return 3;
        }
        return 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(contentsOf(file), QByteArray("c"));
    // The finished copy must be dropped with its item folder; otherwise the file would exist both
    // in its place and in the vault.
    EXPECT_TRUE(QDir(ownData + QStringLiteral("/Zelvix/Guard/QuarantineVault"))
                    .entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                    .isEmpty());
}

} // namespace
} // namespace zelvix
