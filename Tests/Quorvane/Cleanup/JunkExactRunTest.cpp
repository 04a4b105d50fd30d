// A junk run over a fixture home where the scan's places hold things it must not propose, and
// things appear or change after it: what leaves the disk is exactly what was proposed, by the
// bytes of its name, and the freed figure is the bytes that left.

#include "CleanupFixture.h"

#include "FileRemover.h"

#include "ByteListing.h"
#include "OddNamesFixture.h"

#include <gtest/gtest.h>

using namespace zelvix;
using zelvix::test::CleanupFixture;
namespace OddNames = zelvix::test::OddNames;

namespace {

class JunkExactRunTest : public ::testing::Test
{
protected:
    // The fixture's own clean-up goes by text and cannot reach a name that is not UTF-8.
    void TearDown() override { platform::FileRemover::emptyDirectory(fx.root()); }

    QString h(const QString& relative) const { return fx.homeRel(relative); }
    static CleanupFixture::Clock::time_point old() { return CleanupFixture::ago(40 * CleanupFixture::day); }

    /// Every item of a real scan of the fixture, in category order, as "select all" hands them over.
    std::vector<DiskScanItem> scannedItems()
    {
        std::vector<DiskScanItem> items;
        for (const auto& [index, category] : fx.scanAll()) {
            if (category)
                items.insert(items.end(), category->items.begin(), category->items.end());
        }
        return items;
    }

    static QSet<QByteArray> bytesOf(const std::vector<DiskScanItem>& items)
    {
        QSet<QByteArray> paths;
        for (const DiskScanItem& item : items)
            paths.insert(item.nativePath.bytes());
        return paths;
    }

    /// The lines of the home folder alone that left (the Trash gains what moved there).
    static QStringList homeLinesGone(const QStringList& before, const QStringList& after)
    {
        QStringList gone;
        for (const QString& line : test::linesGone(before, after)) {
            const QString path = line.section(QLatin1Char(' '), 1);
            if (path.startsWith(QStringLiteral("home/")) || path.startsWith(QStringLiteral("bytes:home/")))
                gone << line;
        }
        return gone;
    }

    CleanupFixture fx;
};

} // namespace

TEST_F(JunkExactRunTest, ARunRemovesExactlyWhatTheScanProposedAndCountsItsBytes)
{
    // Proposed: an installer, an old log, a cache entry, an old download, and an installer
    // whose name is not UTF-8.
    fx.makeFile(h(QStringLiteral("Downloads/setup.dmg")), 4'000, old());
    fx.makeFile(h(QStringLiteral("Library/Logs/old.log")), 3'000, old());
    fx.makeFile(h(QStringLiteral("Library/Caches/app/blob")), 600'000);
    fx.makeFile(h(QStringLiteral("Downloads/film.mkv")), 11'000'000, old());
    const QString downloads = fx.path(h(QStringLiteral("Downloads")));
    OddNames::writeFile(downloads, QByteArrayLiteral("big\xff" "A.dmg"), QByteArray(7'000, 'o'));
    // Not proposed: a log still being written, a small cache entry, an installer outside the
    // scan's places, a hidden file, a new download.
    fx.makeFile(h(QStringLiteral("Library/Logs/current.log")), 2'000);
    fx.makeFile(h(QStringLiteral("Library/Caches/small")), 1'000);
    fx.makeFile(h(QStringLiteral("Documents/kept.dmg")), 5'000, old());
    fx.makeFile(h(QStringLiteral("Downloads/.hidden.dmg")), 6'000, old());
    fx.makeFile(h(QStringLiteral("Downloads/new.mkv")), 12'000'000);
    // An installer rewritten after the scan: another file now, not the one proposed.
    fx.makeFile(h(QStringLiteral("Downloads/tool.pkg")), 8'000, old());

    const std::vector<DiskScanItem> items = scannedItems();
    const QByteArray odd = OddNames::pathIn(downloads, QByteArrayLiteral("big\xff" "A.dmg"));
    ASSERT_TRUE(bytesOf(items).contains(odd));
    // Shown with U+FFFD, identified by its bytes.
    for (const DiskScanItem& item : items) {
        if (item.nativePath.bytes() == odd)
            EXPECT_EQ(item.label(), QString::fromUtf8("big\xef\xbf\xbd" "A.dmg"));
    }

    // After the scan: the odd name's U+FFFD sibling, a new installer, a new cache entry, and
    // the rewrite.
    OddNames::writeFile(downloads, QByteArrayLiteral("big\xef\xbf\xbd" "A.dmg"), QByteArray(9'000, 's'));
    fx.makeFile(h(QStringLiteral("Downloads/late.dmg")), 4'500);
    fx.makeFile(h(QStringLiteral("Library/Caches/late/blob")), 700'000);
    fx.makeFile(h(QStringLiteral("Downloads/tool.pkg")), 9'999, old());
    const QStringList before = test::byteListing(fx.root());
    // What the proposed items hold on the disk (the large download is sparse).
    std::int64_t blocks = test::blocksOf(odd);
    for (const char* relative : {"Downloads/setup.dmg", "Library/Logs/old.log", "Library/Caches/app/blob",
                                 "Library/Caches/app", "Downloads/film.mkv"})
        blocks += test::blocksOf(QFile::encodeName(fx.home(QString::fromLatin1(relative))));
    ASSERT_GT(blocks, 7'000);

    const DiskScanDeleteResult result = fx.scanner().deleteItems(items);

    const QStringList after = test::byteListing(fx.root());
    const QStringList gone = homeLinesGone(before, after);
    const auto file = [](const QString& path, std::int64_t size, const QByteArray& contents) {
        return QStringLiteral("f ") + path + QLatin1Char(' ') + QString::number(size) + QLatin1Char(' ') +
               QString::fromLatin1(QCryptographicHash::hash(contents, QCryptographicHash::Sha256).toHex());
    };
    const QStringList expectedGone = {
        QStringLiteral("d home/Library/Caches/app"),
        file(QStringLiteral("bytes:home/Downloads/big%FFA.dmg"), 7'000, QByteArray(7'000, 'o')),
        file(QStringLiteral("home/Downloads/film.mkv"), 11'000'000, QByteArray(11'000'000, '\0')),
        file(QStringLiteral("home/Downloads/setup.dmg"), 4'000, QByteArray(4'000, '\0')),
        file(QStringLiteral("home/Library/Caches/app/blob"), 600'000, QByteArray(600'000, '\0')),
        file(QStringLiteral("home/Library/Logs/old.log"), 3'000, QByteArray(3'000, '\0')),
    };
    EXPECT_EQ(gone, expectedGone);
    EXPECT_EQ(result.freedBytes, blocks);
    // The rewritten installer is left and counted as not done.
    EXPECT_EQ(result.failedCount, 1);
    EXPECT_FALSE(result.deletedIDs.contains(fx.home(QStringLiteral("Downloads/tool.pkg"))));
    EXPECT_TRUE(result.deletedIDs.contains(platform::NativePath(odd).identifier()));
    // The sibling is byte-identical where it was; the odd file is in the Trash under its bytes.
    EXPECT_EQ(OddNames::contentsOf(OddNames::pathIn(downloads, QByteArrayLiteral("big\xef\xbf\xbd" "A.dmg"))),
              QByteArray(9'000, 's'));
    EXPECT_EQ(OddNames::contentsOf(OddNames::pathIn(fx.path(QStringLiteral("data/Trash/files")),
                                                    QByteArrayLiteral("big\xff" "A.dmg"))),
              QByteArray(7'000, 'o'));
}

TEST_F(JunkExactRunTest, OddNamesAreProposedAndRemovedByTheirBytesAndTheirSiblingsStay)
{
    // Each odd name as an old log; its sibling, the same name after a lossy decode, is new
    // (so not proposed). With the Trash refusing everything, logs are removed directly.
    const QString logs = fx.makeDir(h(QStringLiteral("Library/Logs")));
    const auto plantOld = [&](const QByteArray& name) {
        OddNames::writeFile(logs, name, OddNames::distinctContents(name));
        const auto when = std::chrono::duration_cast<std::chrono::seconds>(old().time_since_epoch()).count();
        const struct timespec times[2] = {{when, 0}, {when, 0}};
        EXPECT_EQ(::utimensat(AT_FDCWD, OddNames::pathIn(logs, name).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
    };
    for (const OddNames::Name& n : OddNames::all()) {
        plantOld(n.name);
        if (!n.sibling.isEmpty())
            OddNames::writeFile(logs, n.sibling, OddNames::distinctContents(n.sibling));
    }
    const auto listingBefore = OddNames::listing(logs);

    struct Case
    {
        const char* name;
        bool refuseTrash;
    };
    for (const Case c : {Case{"to the Trash", false}, Case{"removed directly", true}}) {
        SCOPED_TRACE(c.name);
        // Each round starts from the same planted folder.
        for (const OddNames::Name& n : OddNames::all()) {
            if (!OddNames::exists(OddNames::pathIn(logs, n.name)))
                plantOld(n.name);
        }
        ASSERT_EQ(OddNames::listing(logs), listingBefore);
        fx.refusingTrash.refuseAll = c.refuseTrash;

        std::vector<DiskScanItem> items;
        for (const auto& [index, category] : fx.scanAll()) {
            if (index == 8 && category)
                items = category->items;
        }
        QSet<QByteArray> proposed = bytesOf(items);
        QSet<QByteArray> expected;
        std::int64_t oddBlocks = 0;
        for (const OddNames::Name& n : OddNames::all()) {
            expected.insert(OddNames::pathIn(logs, n.name));
            oddBlocks += test::blocksOf(OddNames::pathIn(logs, n.name));
        }
        EXPECT_EQ(proposed, expected);

        const DiskScanDeleteResult result = fx.scanner().deleteItems(items);
        EXPECT_EQ(result.failedCount, 0);
        EXPECT_EQ(result.freedBytes, oddBlocks);
        auto expectedAfter = listingBefore;
        for (const OddNames::Name& n : OddNames::all())
            expectedAfter = OddNames::without(expectedAfter, n.name);
        EXPECT_EQ(OddNames::listing(logs), expectedAfter);
    }
}
