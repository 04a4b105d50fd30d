// The shredder on names that are not text: it destroys the file of the dropped bytes and
// leaves the sibling a lossy decode would name.

#include "EventWait.h"
#include "FileShredder.h"
#include "OddNamesFixture.h"
#include "ShredderTestSupport.h"

#include <QSignalSpy>
#include <QUrl>

using namespace zelvix;
using namespace zelvix::test;
using zelvix::platform::NativePath;

namespace {

// A drop from a file manager: the path's bytes percent-encoded, as text/uri-list carries them.
QUrl droppedUrl(const QByteArray& path)
{
    // The slash is exempt from the encoding, so the path keeps its separators while a byte such as
    // 0xff becomes "%FF". Building the URL from a QString would already have lost that byte.
    return QUrl::fromEncoded("file://" + path.toPercentEncoding("/"));
}

// Starts a batch and waits for its end. The assertion returns from this helper only, so after a
// timeout the caller still runs its own checks.
void runBatch(FileShredder& shredder)
{
    // The spy is connected before the batch starts, so even a batch that ends at once is counted.
    QSignalSpy finished(&shredder, &FileShredder::batchFinished);
    shredder.shredSelectedFiles();
    ASSERT_TRUE(waitUntil([&finished] { return finished.count() == 1; }));
}

} // namespace

// Uses a new tree for each pair of mode and name, since each run destroys one of the planted
// files. The other files, including the one a lossy decode would hit, must all be left.
TEST(FileShredderOddNamesTest, EachModeDestroysExactlyTheDroppedBytes)
{
    for (const ShredMode mode : {ShredMode::quickForce, ShredMode::secureZero, ShredMode::militaryDoD}) {
        SCOPED_TRACE(ShredModes::rawValue(mode).toStdString());
        for (const OddNames::Name& odd : OddNames::all()) {
            SCOPED_TRACE(odd.name.toHex().toStdString());
            ShredderTree tree;
            // The content depends on the name, so the freed size checked below is worked out for
            // this very file.
            OddNames::plant(tree.root(), OddNames::distinctContents);
            const auto before = OddNames::listing(tree.root());
            const QByteArray path = OddNames::pathIn(tree.root(), odd.name);

            FileShredder shredder(FileShredder::Services{});
            shredder.setShredMode(mode);
            shredder.addURLs({droppedUrl(path)});
            ASSERT_EQ(shredder.queue(), QList<NativePath>{NativePath(path)});
            // The queue hands the same bytes back to whoever reads its URLs.
            EXPECT_EQ(NativePath::fromLocalFileUrl(shredder.selectedURLs().value(0)), NativePath(path));
            runBatch(shredder);

            EXPECT_EQ(shredder.errorMessage(), std::nullopt);
            EXPECT_EQ(shredder.lastShreddedCount(), 1);
            EXPECT_EQ(shredder.lastFreedBytes(), OddNames::distinctContents(odd.name).size());
            // The name shown is decoded text in which invalid bytes are replaced, so it may equal
            // a sibling's name. It is for display and must not be used to find the file. It also
            // keeps its value after the batch ends.
            EXPECT_EQ(shredder.currentFileName(), QString::fromUtf8(odd.name));
            EXPECT_EQ(OddNames::listing(tree.root()), OddNames::without(before, odd.name));
        }
    }
}

TEST(FileShredderOddNamesTest, AnOddNameThatIsGoneFailsAndItsSiblingStays)
{
    ShredderTree tree;
    OddNames::plant(tree.root(), OddNames::distinctContents);
    // A shredder that went through text would turn the 0xff byte into the replacement character,
    // find the sibling and report a success.
    const QByteArray gone = OddNames::pathIn(tree.root(), QByteArrayLiteral("gone\xff.txt"));
    // Only the sibling of the queued name exists.
    OddNames::writeFile(tree.root(), OddNames::lossySibling(QByteArrayLiteral("gone\xff.txt")), "keep me");
    const auto before = OddNames::listing(tree.root());

    FileShredder shredder(FileShredder::Services{});
    shredder.addURLs({droppedUrl(gone)});
    runBatch(shredder);

    EXPECT_EQ(shredder.lastShreddedCount(), 0);
    EXPECT_EQ(shredder.lastFreedBytes(), 0);
    EXPECT_TRUE(shredder.errorMessage().has_value());
    EXPECT_EQ(OddNames::listing(tree.root()), before);
}

TEST(FileShredderOddNamesTest, AFolderOfAnOddNameIsMeasuredAndDestroyedByItsBytes)
{
    ShredderTree tree;
    const QByteArray folderName = QByteArrayLiteral("old\xff");
    const QByteArray folder = OddNames::pathIn(tree.root(), folderName);
    ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
    // The sibling folder exists under the decoded name, so a lossy path would measure and destroy
    // this one without any error.
    ASSERT_EQ(::mkdir(OddNames::pathIn(tree.root(), OddNames::lossySibling(folderName)).constData(), 0755), 0);
    // With 100 bytes in each file the expected size depends only on how many files are found: 8
    // files give 800.
    OddNames::plant(folder, [](const QByteArray&) { return QByteArray(100, 'x'); });
    OddNames::writeFile(OddNames::pathIn(tree.root(), OddNames::lossySibling(folderName)), "keep", "kept");
    const auto before = OddNames::listing(tree.root());

    const auto inside = OddNames::listing(folder);
    // Fixes the number of files, because with an empty listing the size check below would compare
    // 0 with 0 and pass.
    EXPECT_EQ(inside.size(), 8u);
    EXPECT_EQ(FileShredder::nonisolatedCalculateSize(NativePath(folder)), 100 * std::int64_t(inside.size()));
    FileShredder shredder(FileShredder::Services{});
    // The trailing slash is part of the dropped URL here, and the batch must still remove the
    // folder itself and not just what is in it.
    shredder.addURLs({droppedUrl(folder + '/')});
    runBatch(shredder);
    EXPECT_EQ(shredder.errorMessage(), std::nullopt);
    EXPECT_EQ(shredder.lastShreddedCount(), 1);
    EXPECT_EQ(OddNames::listing(tree.root()), OddNames::without(before, folderName));
}
