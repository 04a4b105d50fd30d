// The large-file finder and the similar-photos finder on names that are not text: each finds
// the odd file, shows it, and reveals, opens and trashes exactly its bytes, leaving the
// sibling a lossy decode would name as it was.

#include "texts/AppLanguage.h"
#include "DuplicateFinderPresenter.h"
#include "DuplicateTestSupport.h"
#include "EventWait.h"
#include "LargeFileFinder.h"
#include "LargeFileFinderScreenModel.h"
#include "OddNamesFixture.h"
#include "preferences/Settings.h"
#include "file-tools/SimilarPhotosFinder.h"
#include "SimilarPhotosScreenModel.h"
#include "linux/FreedesktopTrash.h"

#include <set>

using namespace zelvix;
using namespace zelvix::test;
using platform::NativePath;

namespace {

// Each test starts from a new temporary tree holding a planted Downloads folder, and the trash
// directory lies inside that same tree, so what is trashed stays there. The revealer and the
// opened list record the paths the models hand over, which the tests then compare byte for byte.
class FileToolsOddNamesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The settings object is shared between tests, so the language is set before each one.
        Settings::shared().setLanguage(AppLanguage::english);
        folder = tree.path("Downloads");
        QDir().mkpath(folder);
        // Odd files are large, their siblings small: the finder must list exactly the odd ones.
        OddNames::plant(folder, [](const QByteArray& name) {
            // The name is appended to the contents, so an odd file with a 9-byte name holds 5009
            // bytes. That clears the 1000-byte threshold used below, while the 10-byte siblings
            // stay under it.
            return OddNames::isOdd(name) ? QByteArray(5000, 'o') + name : QByteArray(10, 's');
        });
    }

    DuplicateTree tree;
    QString folder;
    // This must be declared after the tree, because its initializer calls tree.path() and members
    // are built in declaration order.
    platform::FreedesktopTrash trash{tree.path(".local/share/Trash")};
    RecordingRevealer revealer;
    QList<NativePath> opened;
};

TEST_F(FileToolsOddNamesTest, LargeFilesListRevealOpenAndTrashTheWalkedBytes)
{
    const std::vector<LargeFile> found = LargeFileFinder(tree.hostPaths()).scan(1000, std::nullopt, {});
    // Raw bytes are compared rather than decoded text, since decoding replaces invalid bytes and
    // could make two different names look equal. A set leaves the order of the results out of the
    // check.
    std::set<QByteArray> listed;
    for (const LargeFile& file : found)
        listed.insert(file.location().bytes());
    std::set<QByteArray> expected;
    for (const OddNames::Name& n : OddNames::all())
        expected.insert(OddNames::pathIn(folder, n.name));
    EXPECT_EQ(listed, expected);

    LargeFileFinderServices services;
    ScriptedRunner<LargeFileFinderServices::Files> scans;
    ScriptedRunner<LargeFileFinder::Removal> removals;
    // The model is given the result of the real walk above, so the paths it acts on come from the
    // disk and not from the test.
    services.scan = [&](std::int64_t, const std::optional<QString>&, const LargeFileFinder::Progress&) { return found; };
    // std::ref makes the model and the test use the same runner. With a copy, finish() here would
    // not see the scan the model queued.
    services.runScan = std::ref(scans);
    services.runRemoval = std::ref(removals);
    services.trash = &trash;
    services.revealer = &revealer;
    services.open = [this](const NativePath& path) { opened.append(path); };
    services.pickFolder = [](const QString&) { return std::optional<QString>(); };
    services.home = tree.home();
    LargeFileFinderScreenModel model;
    model.setServices(services);
    model.startScan();
    scans.finish();
    ASSERT_TRUE(waitUntil([&] { return !model.isScanning(); }));

    for (const OddNames::Name& odd : OddNames::all()) {
        SCOPED_TRACE(odd.name.toHex().toStdString());
        const NativePath path(OddNames::pathIn(folder, odd.name));
        std::optional<LargeFileItem> row;
        // Rows show decoded text, so the odd name is decoded the same way to find its row. A
        // sibling of the same shown name cannot be matched by mistake, as it is too small to be
        // listed.
        for (const LargeFileItem& r : model.fileRows()) {
            if (r.name == QString::fromUtf8(odd.name))
                row = r;
        }
        // The assertion ends the test here if no row matched, before the optional is dereferenced.
        ASSERT_FALSE(!row);
        const QString id = row->id;
        revealer.revealedPaths.clear();
        opened.clear();
        model.reveal(id);
        model.open(id);
        EXPECT_EQ(revealer.revealedPaths, QList<NativePath>{path});
        EXPECT_EQ(opened, QList<NativePath>{path});

        // The listing and the row count are taken again for each name, because every earlier pass
        // has already removed one file.
        const auto before = OddNames::listing(folder);
        const std::size_t rows = model.fileRows().size();
        model.toggleSelection(id);
        model.requestTrash();
        model.confirmTrash();
        // Confirming queues the removal, and it runs when the runner is told to finish.
        removals.finish();
        ASSERT_TRUE(waitUntil([&] { return model.fileRows().size() == rows - 1; }));
        // The freed figure is the size of what left the folder, and only that file left.
        EXPECT_EQ(model.resultText(), DuplicateFinderPresenter::freedText(5000 + odd.name.size()));
        EXPECT_EQ(OddNames::listing(folder), OddNames::without(before, odd.name));
    }
}

TEST_F(FileToolsOddNamesTest, SimilarPhotosTrashTheOddShotAndKeepItsSibling)
{
    const QString photos = tree.path("Pictures");
    QDir().mkpath(photos);
    // The byte 0xFF never occurs in valid UTF-8, so decoding this name loses it. The dot also ends
    // the hex escape; a hex digit in its place would be read as part of it.
    const QByteArray odd = QByteArrayLiteral("IMG_\xff.jpg");
    const QByteArray sibling = OddNames::lossySibling(odd);
    // The sibling is the larger shot, so it is the best one and the odd shot goes.
    OddNames::writeFile(photos, odd, QByteArray(30000, 'a'));
    OddNames::writeFile(photos, sibling, QByteArray(40000, 'b'));
    const auto before = OddNames::listing(photos);

    const auto groups = SimilarPhotosFinder(tree.hostPaths()).scanForSimilarPhotos(QStringList{photos}, 60.0);
    ASSERT_EQ(groups.size(), 1u);
    ASSERT_EQ(groups[0].items.size(), 2u);
    // The test takes whichever of the two is not the best shot, so it does not depend on their
    // order. The reference points into groups, which must stay alive and unchanged.
    const SimilarPhotoItem& shot = groups[0].items[0].isBestShot ? groups[0].items[1] : groups[0].items[0];
    EXPECT_EQ(shot.location(), NativePath(OddNames::pathIn(photos, odd)));
    EXPECT_EQ(shot.name(), QString::fromUtf8(odd));
    // Both names decode to the same text, so an id built from the shown name would make the two
    // shots one.
    EXPECT_NE(groups[0].items[0].id, groups[0].items[1].id);

    SimilarPhotosServices services;
    ScriptedRunner<SimilarPhotosServices::Scan> scans;
    services.scan = [&] { return groups; };
    services.runScan = std::ref(scans);
    services.canShowPicture = [](const QString&) { return true; };
    services.revealer = &revealer;
    services.open = [this](const NativePath& path) { opened.append(path); };
    SimilarPhotosScreenModel model;
    model.setServices(services);
    model.scanPhotos();
    scans.finish();
    ASSERT_TRUE(waitUntil([&] { return !model.isLoading(); }));
    model.reveal(shot.id);
    model.open(shot.id);
    EXPECT_EQ(revealer.revealedPaths, QList<NativePath>{shot.location()});
    EXPECT_EQ(opened, QList<NativePath>{shot.location()});

    // Nothing was ticked in this test, so the choice of the odd shot comes from the scan itself,
    // which leaves the best shot out.
    const auto removal = SimilarPhotosFinder::trashSelectedItems(groups, trash);
    EXPECT_EQ(removal.trashedCount, 1);
    EXPECT_EQ(removal.freedBytes, 30000);
    EXPECT_EQ(OddNames::listing(photos), OddNames::without(before, odd));
}

} // namespace
