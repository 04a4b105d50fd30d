/*
 * Builds small home folders on disk, runs the junk scan over them and compares the delivered
 * categories with hand-worked lists. A test first creates files, links and dates through the
 * fixture, then calls scanAll, which returns the categories keyed by index; the labels helper
 * turns one of them into a list of strings to compare. Many files sit exactly on a limit with a
 * twin one step past it, so both sides of the comparison are pinned. Expected lists are mostly
 * ordered by falling size, so the byte counts decide the order as well as the membership. Folder
 * dates have to be set after the last file is written inside, since creating an entry renews its
 * folder's date.
 */
#include "CleanupFixture.h"

#include "cleanup/DiskScanItem.h"
#include "InLanguage.h"

#include <QDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace zelvix;
using zelvix::test::CleanupFixture;
using platform::FakeToolRunner;

namespace {

// GoogleTest builds a new object of this class for each TEST_F, so the fixture home starts fresh
// and files from one test can't reach another. The two path helpers are not interchangeable: h()
// gives the form that the fixture's file makers take, home() the form that a scanned item reports
// as its path.
class JunkScanTest : public ::testing::Test
{
protected:
    QString h(const QString& relative) const { return fx.homeRel(relative); }
    QString home(const QString& relative) const { return fx.home(relative); }

    /// The labels (or paths) of a delivered category's items, in order.
    static QStringList labels(const std::optional<DiskScanCategory>& category)
    {
        // A category that was not delivered gives an empty list, so a comparison with expected
        // labels fails with a readable difference instead of reading an empty optional.
        QStringList result;
        if (category) {
            for (const DiskScanItem& item : category->items)
                result.append(item.label());
        }
        return result;
    }

    CleanupFixture fx;
};

} // namespace

// Pins how a raw folder name becomes a label. Known words match anywhere and in any case, so
// "pipeline-words" holds "pip" and "swordfish" holds "word", while "Google" has to be the whole
// name and "GoogleUpdater" stays as it is. The first matching row wins: "Chrome Service Worker"
// meets Chrome before the service worker row. Without a match, leading prefixes are dropped in
// lower case only: "com.org.tool" loses two, "io.net.x" loses just "io.", and "Com.example" keeps
// its own.
TEST(DiskScanItemTest, HumanReadableNamesFollowTheRowOrder)
{
    const std::pair<const char*, const char*> cases[] = {
        {"com.spotify.client", "Spotify"},
        {"Google", "Google Chrome"},
        {"google", "Google Chrome"},
        {"GoogleUpdater", "GoogleUpdater"},
        {"com.tinyspeck.slackmacgap", "Slack"},
        {"us.zoom.xos", "Zoom"},
        {"pipeline-words", "Python pip"},
        {"OptGuideOnDeviceModel", "Chrome AI Models"},
        {"Chrome Service Worker", "Google Chrome"},
        {"Service Worker", "Chrome Web Cache"},
        {"swordfish", "Microsoft Word"},
        {"_cacache.npm", "npm Cache"},
        {"com.apple.Safari", "apple.Safari"},
        {"com.brave.Browser", "brave.Browser"},
        {"com.org.tool", "tool"},
        {"Com.example", "Com.example"},
        {"io.net.x", "net.x"},
        {"TELEGRAM Desktop", "Telegram"},
        {"ДискPIP", "Python pip"},
        {"", ""},
    };
    // The streamed name tells which row failed, as the loop shares one assertion.
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(DiskScanItem::humanReadableName(QString::fromUtf8(name)), QString::fromUtf8(expected)) << name;
}

TEST(DiskScanItemTest, LabelIsTheCustomNameUnlessEmpty)
{
    DiskScanItem item = DiskScanItem::atPath(QStringLiteral("/h/Library/Caches/com.spotify.client"), 5);
    EXPECT_EQ(item.label(), QStringLiteral("Spotify"));
    // A custom name that is set but empty counts as none, so the label falls back to the readable
    // form of the folder name.
    item.customDisplayName = QString();
    EXPECT_EQ(item.label(), QStringLiteral("Spotify"));
    item.customDisplayName = QStringLiteral("Spotify Cache");
    EXPECT_EQ(item.label(), QStringLiteral("Spotify Cache"));
    // An item made from a path uses that path as its id, which lets other code look items up by
    // path.
    EXPECT_EQ(item.id, item.path());
}

// Even with nothing to list, the scan reports the indices 1 to 17, with an empty optional for
// each. A receiver can therefore count progress by index and must not take a call to mean that a
// category exists.
TEST_F(JunkScanTest, AnEmptyHomeDeliversEveryIndexInOrderAndNoCategory)
{
    const auto delivered = fx.scanAll();
    const std::vector<int> expected = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
    EXPECT_EQ(fx.indices, expected);
    for (const auto& [index, category] : delivered)
        EXPECT_FALSE(category.has_value()) << index;
}

// One home holds the boundary cases of many categories and is scanned once, so a file may count in
// more than one place. Adding a file here can change lists further down: a large new cache, for
// example, would also move the order expected for index 1.
TEST_F(JunkScanTest, ThresholdsAndCutOffs)
{
    // The expected labels contain translated parts such as "Archiwum", so the language is fixed
    // for the length of the test.
    const test::InLanguage polish(AppLanguage::polish);
    // Caches: entries above 500,000 bytes.
    fx.makeFile(h(QStringLiteral("Library/Caches/com.spotify.client/data")), 500'000);
    // One byte over the limit is listed; the Spotify folder at exactly 500,000 is not, so the
    // comparison is strict.
    fx.makeFile(h(QStringLiteral("Library/Caches/big/data")), 500'001);
    // Known folders: above 1,000,000 bytes.
    fx.makeFile(h(QStringLiteral("Library/Caches/Google/a")), 1'000'000);
    // The two limits meet here. Google with 1,000,000 bytes passes the 500,000 limit of index 1
    // but not the known-folder limit of index 3, while Brave with one byte more passes both and
    // appears twice under different labels.
    fx.makeFile(h(QStringLiteral("Library/Caches/com.brave.Browser/a")), 1'000'001);
    // Logs: older than three days, more than 0 bytes.
    fx.makeFile(h(QStringLiteral("Library/Logs/empty.log")), 0, CleanupFixture::ago(10 * CleanupFixture::day));
    // Exactly three days is not yet "older than", so this file stays out. The case holds only if
    // the scan measures age from the same instant as ago().
    fx.makeFile(h(QStringLiteral("Library/Logs/cutoff.log")), 10, CleanupFixture::ago(3 * CleanupFixture::day));
    fx.makeFile(h(QStringLiteral("Library/Logs/old.log")), 10, CleanupFixture::ago(3 * CleanupFixture::day + 1));
    // A folder is old only when nothing inside it is newer: its own date does not move when
    // a file inside is written.
    fx.makeFile(h(QStringLiteral("Library/Logs/quiet/a/run.log")), 20, CleanupFixture::ago(5 * CleanupFixture::day));
    // The new file sits two levels down, and the folders above it are dated back below. Only a
    // walk of the contents can tell that "live" is in use; the folder's own date says five days.
    fx.makeFile(h(QStringLiteral("Library/Logs/live/a/today.log")), 30);
    fx.makeFile(h(QStringLiteral("Library/Logs/live/old.log")), 30, CleanupFixture::ago(5 * CleanupFixture::day));
    // Dated after the files are in place, because creating them set the folders' dates to now.
    // Without this, "quiet" would be kept for its fresh folder date and the test would prove
    // nothing about the contents.
    for (const char* folder : {"Library/Logs/quiet/a", "Library/Logs/quiet", "Library/Logs/live/a", "Library/Logs/live"})
        fx.setModified(h(QString::fromLatin1(folder)), CleanupFixture::ago(5 * CleanupFixture::day));
    // Folders enough to be walked on several threads: one new file deep in one of them keeps
    // the whole folder, whichever thread meets it and whenever.
    QStringList wide{QStringLiteral("Library/Logs/wide"), QStringLiteral("Library/Logs/wide/b7/c/d")};
    // Twelve branches, b0 to b11, hold only old logs; the single new file goes into b7. If the
    // result of that one branch were lost when the branches are combined, "wide" would show up in
    // index 8.
    for (int b = 0; b < 12; ++b) {
        fx.makeFile(h(QStringLiteral("Library/Logs/wide/b%1/c/old.log").arg(b)), 5,
                    CleanupFixture::ago(5 * CleanupFixture::day));
        wide << QStringLiteral("Library/Logs/wide/b%1").arg(b) << QStringLiteral("Library/Logs/wide/b%1/c").arg(b);
    }
    // Has to come before the dating loop: it creates the folder "d" and so renews the date of "c"
    // as well.
    fx.makeFile(h(QStringLiteral("Library/Logs/wide/b7/c/d/now.log")), 5);
    for (const QString& folder : std::as_const(wide))
        fx.setModified(h(folder), CleanupFixture::ago(5 * CleanupFixture::day));
    // Installers: images of any size, archives above 50,000,000; a folder is not a file.
    fx.makeFile(h(QStringLiteral("Downloads/tool.DMG")), 1);
    // Exactly at the archive limit, so it is left out, while source.tar.gz one byte larger is
    // listed.
    fx.makeFile(h(QStringLiteral("Downloads/exact.zip")), 50'000'000);
    fx.makeFile(h(QStringLiteral("Downloads/source.tar.gz")), 50'000'001);
    fx.makeDir(h(QStringLiteral("Downloads/folder.dmg")));
    fx.makeFile(h(QStringLiteral("Desktop/setup.pkg")), 7);
    // Recordings: a marker in the name, "mov" or "mp4", more than 0 bytes.
    fx.makeFile(h(QStringLiteral("Desktop/Screen Recording 2024-05-01.mov")), 300);
    // The marker matches in lower case, so it is the extension "m4v" alone that keeps this one
    // out.
    fx.makeFile(h(QStringLiteral("Desktop/screen recording.m4v")), 300);
    fx.makeFile(h(QStringLiteral("Desktop/Screen Recording empty.mov")), 0);
    // A decomposed "ó" still matches the composed marker.
    fx.makeFile(h(QString::fromUtf8("Downloads/Grabacio\xcc\x81n de pantalla.mp4")), 200);
    // Partial downloads: empty ones at once, others after a day.
    fx.makeFile(h(QStringLiteral("Downloads/fresh.part")), 0, CleanupFixture::ago(60));
    // Ten bytes and a minute old: it may still be downloading. The empty fresh.part has the same
    // age but is listed, because an empty file needs no waiting time.
    fx.makeFile(h(QStringLiteral("Downloads/busy.crdownload")), 10, CleanupFixture::ago(60));
    fx.makeFile(h(QStringLiteral("Downloads/stale.tmp")), 10, CleanupFixture::ago(CleanupFixture::day + 1));
    // Old downloads: older than 30 days and above 10,000,000.
    fx.makeFile(h(QStringLiteral("Downloads/movie.mkv")), 10'000'001, CleanupFixture::ago(31 * CleanupFixture::day));
    // Old enough, but exactly at the size limit, so only movie.mkv remains for index 10.
    fx.makeFile(h(QStringLiteral("Downloads/small.mkv")), 10'000'000, CleanupFixture::ago(31 * CleanupFixture::day));
    // Backups and firmware.
    fx.makeFile(h(QStringLiteral("Library/Application Support/MobileSync/Backup/exact/a")), 50'000'000);
    fx.makeFile(h(QStringLiteral("Library/Application Support/MobileSync/Backup/phone/a")), 50'000'001);
    fx.makeFile(h(QStringLiteral("Library/iTunes/iPhone Software Updates/exact.ipsw")), 100'000'000);
    // The firmware extension matches in any case, unlike the preferences extension below.
    fx.makeFile(h(QStringLiteral("Library/iTunes/iPhone Software Updates/big.IPSW")), 100'000'001);
    // Empty preferences: the extension is case-sensitive.
    fx.makeFile(h(QStringLiteral("Library/Preferences/a.plist")), 0);
    // Needs a file system that tells upper from lower case; otherwise this name and "a.plist"
    // would be one file.
    fx.makeFile(h(QStringLiteral("Library/Preferences/A.PLIST")), 0);
    fx.makeFile(h(QStringLiteral("Library/Preferences/full.plist")), 40);
    fx.makeDir(h(QStringLiteral("Library/Preferences/dir.plist")));
    // Cloud caches above 1,000,000.
    fx.makeFile(h(QStringLiteral("Dropbox/.dropbox.cache/blob")), 2'000'000);

    const auto d = fx.scanAll();
    // Falling size: 1,000,001, then 1,000,000, then 500,001.
    EXPECT_EQ(labels(d.at(1)), (QStringList{QStringLiteral("brave.Browser"), QStringLiteral("Google Chrome"),
                                            QStringLiteral("big")}));
    EXPECT_EQ(labels(d.at(3)), QStringList{QStringLiteral("Brave Cache")});
    // Only the archive carries a kind in brackets; packages and disk images keep the bare file
    // name. The sizes 50,000,001, 7 and 1 give the order.
    EXPECT_EQ(labels(d.at(4)), (QStringList{QStringLiteral("source.tar.gz (Archiwum)"), QStringLiteral("setup.pkg"),
                                            QStringLiteral("tool.DMG")}));
    EXPECT_EQ(labels(d.at(7)), (QStringList{QStringLiteral("Screen Recording 2024-05-01.mov"),
                                            QString::fromUtf8("Grabacio\xcc\x81n de pantalla.mp4")}));
    EXPECT_EQ(labels(d.at(8)), (QStringList{QStringLiteral("quiet"), QStringLiteral("old.log")}));
    EXPECT_EQ(labels(d.at(10)), QStringList{QStringLiteral("movie.mkv")});
    EXPECT_EQ(labels(d.at(14)), QStringList{QStringLiteral("a.plist")});
    // The empty download comes last with size 0, after the ten bytes of stale.tmp.
    EXPECT_EQ(labels(d.at(15)), (QStringList{QStringLiteral("stale.tmp (Przerwane pobieranie)"),
                                             QStringLiteral("fresh.part (Przerwane pobieranie)")}));
    ASSERT_TRUE(d.at(16));
    // Stops the test here on a wrong count, since the lines below index into the vector.
    ASSERT_EQ(d.at(16)->items.size(), 2u);
    EXPECT_EQ(d.at(16)->items[0].label(), QStringLiteral("big.IPSW"));
    // Only the start of the backup's label is pinned, not what stands in the brackets.
    EXPECT_TRUE(d.at(16)->items[1].label().startsWith(QStringLiteral("Kopia zapasowa iOS (")));
    EXPECT_EQ(labels(d.at(17)), QStringList{QString::fromUtf8("Pamięć podręczna Dropbox")});
    EXPECT_EQ(d.at(17)->items[0].sizeBytes, 2'000'000);
}

// With all files at ten bytes, only the name can decide for packages and images, while the archive
// fails on its size. The table covers double extensions, upper case and names that merely contain
// a package word.
TEST_F(JunkScanTest, InstallersOfThisSystemAreListedBesideTheMacOnes)
{
    struct Case
    {
        const char* name;
        bool listed;
    };
    const Case cases[] = {
        {"tool_1.0_amd64.deb", true},  {"tool-1.0.x86_64.rpm", true}, {"Tool-x86_64.AppImage", true},
        {"org.example.Tool.flatpakref", true}, {"disk.dmg", true},   {"setup.PKG", true},
        // Not installers: a signature beside a package, a name that only contains the word,
        // a repository description, and an archive below the archive threshold.
        {"tool.deb.sig", false},       {"debian-notes.txt", false},   {"flathub.flatpakrepo", false},
        {"tool.tar.gz", false},
    };
    QStringList expected;
    for (const Case& c : cases) {
        fx.makeFile(h(QStringLiteral("Downloads/") + QString::fromLatin1(c.name)), 10);
        if (c.listed)
            expected.append(QString::fromLatin1(c.name));
    }
    // A folder named like a package is no package.
    fx.makeDir(h(QStringLiteral("Downloads/unpacked.deb")));
    QStringList found = labels(fx.scanAll().at(4));
    // Equal sizes leave no order worth pinning, so both lists are sorted and compared as sets.
    found.sort();
    expected.sort();
    EXPECT_EQ(found, expected);
}

// Index 1 draws on two folders and merges them into one list by size: 700,000 from the Mac place
// before 600,000 from ".cache". The entry at exactly 500,000 and the hidden one are not listed on
// their own, though the hidden one is larger than both rows shown.
TEST_F(JunkScanTest, ApplicationCachesComeFromTheMacPlaceAndFromThisSystemsCacheFolder)
{
    fx.makeFile(h(QStringLiteral("Library/Caches/com.spotify.client/data")), 700'000);
    fx.makeFile(h(QStringLiteral(".cache/thumbnails/normal/a.png")), 600'000);
    fx.makeFile(h(QStringLiteral(".cache/small/data")), 500'000);
    fx.makeFile(h(QStringLiteral(".cache/.hidden/data")), 900'000);
    const auto d = fx.scanAll();
    ASSERT_TRUE(d.at(1));
    EXPECT_EQ(labels(d.at(1)), (QStringList{QStringLiteral("Spotify"), QStringLiteral("thumbnails")}));
    EXPECT_EQ(d.at(1)->items[1].path(), home(QStringLiteral(".cache/thumbnails")));
    EXPECT_TRUE(d.at(1)->selectedByDefault);
    // The whole folder stays a developer row of its own, waiting for the user's tick.
    ASSERT_TRUE(d.at(6));
    // The same bytes may appear as a cache row and inside this whole-folder row, so sizes of the
    // two categories must not be added up as if they were separate.
    EXPECT_EQ(labels(d.at(6)), QStringList{QStringLiteral("User .cache Folder")});
    EXPECT_FALSE(d.at(6)->selectedByDefault);
}

// The home Trash row comes before the volume's although it is smaller (1500 against 2000), so this
// category keeps its source order and is not sorted by size. The volume "Macintosh HD" has 4000
// bytes in its Trash and still gives no row.
TEST_F(JunkScanTest, TrashFromItsFolderAndTheOtherVolumes)
{
    const test::InLanguage polish(AppLanguage::polish);
    struct Case
    {
        const char* name;
        std::int64_t trashed;        // bytes in the home Trash, -1 for none
        QStringList expected;
    };
    const Case cases[] = {
        {"measured folder", 1500, {QStringLiteral("Kosz systemowy 1500")}},
        {"an empty file frees nothing", 0, {}},
        {"no home Trash", -1, {}},
    };
    for (const Case& c : cases) {
        // A fixture of its own for each row, so that the Trash of one case is not measured in the
        // next.
        CleanupFixture fixture;
        // Zero still creates a file, of no length; only -1 leaves the folder without one. Both end
        // in no row for the home Trash.
        if (c.trashed >= 0)
            fixture.makeFile(QStringLiteral("data/Trash/files/old.bin"), c.trashed);
        fixture.makeVolume(QStringLiteral("Macintosh HD"), 4000);
        const QString usb = fixture.makeVolume(QStringLiteral("USB"), 2000);
        const auto d = fixture.scanAll();
        ASSERT_TRUE(d.at(9)) << c.name;
        QStringList found;
        for (const DiskScanItem& item : d.at(9)->items) {
            EXPECT_TRUE(item.isTrashItem);
            found.append(item.label() + QLatin1Char(' ') + QString::number(item.sizeBytes));
        }
        QStringList expected = c.expected;
        expected.append(QStringLiteral("Kosz dysku USB 2000"));
        EXPECT_EQ(found, expected) << c.name;
        EXPECT_EQ(d.at(9)->items.back().path(), usb) << c.name;
        EXPECT_FALSE(d.at(9)->selectedByDefault);
    }
}

// The same tree is scanned twice and only the access flag changes in between. Not every container
// is held back without access: the Teams one is still listed, while the media analysis cache and
// the Mail downloads appear only once access is granted.
TEST_F(JunkScanTest, WithoutFullDiskAccessProtectedContainersAndMailAreLeftAlone)
{
    const test::InLanguage polish(AppLanguage::polish);
    for (const char* relative :
         {"Library/Containers/com.apple.mediaanalysisd/Data/Library/Caches/a", "Library/Caches/GeoServices/a",
          "Library/Containers/com.microsoft.teams2.agent/Data/Library/Caches/a",
          "Library/Containers/com.apple.mail/Data/Library/Mail Downloads/a"})
        fx.makeFile(h(QString::fromLatin1(relative)), 2'000'000);
    fx.fullDiskAccess = false;
    auto d = fx.scanAll();
    EXPECT_EQ(labels(d.at(2)), (QStringList{QStringLiteral("Teams Agent Cache"), QStringLiteral("macOS Maps & Geo Cache")}));
    EXPECT_FALSE(d.at(13));

    fx.fullDiskAccess = true;
    d = fx.scanAll();
    // Only the count is checked here: the third row is the container that was left out before.
    EXPECT_EQ(labels(d.at(2)).size(), 3);
    EXPECT_EQ(labels(d.at(13)), QStringList{QString::fromUtf8("Pobrane załączniki poczty Mail")});
}

// The Signal and Telegram folders are larger than the Slack and Zoom rows, so their absence from
// index 5 can't come from a size limit. They hold messages, which a cache cleanup must not offer.
TEST_F(JunkScanTest, KnownFolderTablesKeepTheirLabelsAndLeaveMessageStoresOut)
{
    fx.makeFile(h(QStringLiteral("Library/Application Support/Signal/db.sqlite")), 5'000'000);
    fx.makeFile(h(QStringLiteral("Library/Group Containers/6N38VWS5BX.ru.keepcoder.Telegram/db")), 5'000'000);
    fx.makeFile(h(QStringLiteral("Library/Application Support/zoom.us/data/x")), 3'000'000);
    fx.makeFile(h(QStringLiteral("Library/Application Support/Slack/Cache/x")), 4'000'000);
    fx.makeFile(h(QStringLiteral(".cache/pip/wheel")), 2'000'000);
    fx.makeFile(h(QStringLiteral(".cache/other")), 1'000'000);
    const auto d = fx.scanAll();
    EXPECT_EQ(labels(d.at(5)), (QStringList{QStringLiteral("Slack Cache"), QStringLiteral("Zoom Data Cache")}));
    EXPECT_FALSE(d.at(5)->selectedByDefault);
    EXPECT_EQ(labels(d.at(6)), (QStringList{QStringLiteral("User .cache Folder"), QStringLiteral("Python pip User Cache")}));
    // 2,000,000 from pip plus 1,000,000 from "other": the pip row lies inside this one and its
    // bytes are counted in both.
    EXPECT_EQ(d.at(6)->items[0].sizeBytes, 3'000'000);
    // Holding the whole ".cache", the category waits for the user's tick.
    EXPECT_FALSE(d.at(6)->selectedByDefault);

    // Build caches alone keep the table's default.
    QDir(fx.home(QStringLiteral(".cache"))).removeRecursively();
    fx.makeFile(h(QStringLiteral("Library/Developer/Xcode/DerivedData/App/build")), 2'000'000);
    const auto again = fx.scanAll();
    EXPECT_EQ(labels(again.at(6)), QStringList{QStringLiteral("Xcode DerivedData")});
    EXPECT_TRUE(again.at(6)->selectedByDefault);
}

// The tool's output is only a list of candidates; the scan checks the files itself. Of the paths
// returned, one is a day old, one is empty, one no longer exists and one line is blank, which
// leaves two, the larger first.
TEST_F(JunkScanTest, OldScreenshotsComeFromTheSpotlightToolsOutput)
{
    const QString old = fx.makeFile(h(QStringLiteral("Pictures/old.png")), 300, CleanupFixture::ago(8 * CleanupFixture::day));
    const QString bigger = fx.makeFile(h(QStringLiteral("Pictures/bigger.png")), 900, CleanupFixture::ago(30 * CleanupFixture::day));
    const QString recent = fx.makeFile(h(QStringLiteral("Pictures/new.png")), 300, CleanupFixture::ago(CleanupFixture::day));
    const QString empty = fx.makeFile(h(QStringLiteral("Pictures/empty.png")), 0, CleanupFixture::ago(9 * CleanupFixture::day));
    const QByteArray output = (old + QLatin1Char('\n') + recent + QStringLiteral("\n\n") + empty + QLatin1Char('\n') +
                               home(QStringLiteral("Pictures/gone.png")) + QLatin1Char('\n') + bigger + QLatin1Char('\n'))
                                  .toUtf8();
    // The answer is queued for this exact query, so a changed argument in the scan has to be
    // changed here too.
    fx.runner.enqueue(fx.sys(QStringLiteral("/usr/bin/mdfind")), {QStringLiteral("kMDItemIsScreenCapture == 1")},
                      FakeToolRunner::exited(0, output));
    const auto d = fx.scanAll();
    ASSERT_TRUE(d.at(7));
    ASSERT_EQ(d.at(7)->items.size(), 2u);
    EXPECT_EQ(d.at(7)->items[0].path(), bigger);
    EXPECT_EQ(d.at(7)->items[1].path(), old);
    EXPECT_FALSE(d.at(7)->items[0].customDisplayName);

    // Not valid UTF-8, or no tool at all: no screenshots.
    fx.runner.enqueue(fx.sys(QStringLiteral("/usr/bin/mdfind")), FakeToolRunner::exited(0, old.toUtf8() + "\n\xff\xfe"));
    // One undecodable line discards the whole output, even though the first line names a valid old
    // screenshot.
    EXPECT_FALSE(fx.scanAll().at(7));
    // Not a repeat: the queued answer was used up by the scan above, so this one runs with no tool
    // result at all.
    EXPECT_FALSE(fx.scanAll().at(7));
}

// The link target is 900,000,000 bytes, above the size limits in use, so a link that was followed
// would show up as a row in index 1, 3, 4 or 6.
TEST_F(JunkScanTest, LinksAndPipesAreSkippedOddNamesListedByTheirBytesAndTheHomeIsLeftAsItWas)
{
    const test::InLanguage polish(AppLanguage::polish);
    // Outside the home: must never be measured through a link.
    fx.makeFile(QStringLiteral("outside/huge.bin"), 900'000'000);
    fx.makeLink(h(QStringLiteral("Library/Caches/linked")), fx.path(QStringLiteral("outside")));
    fx.makeLink(h(QStringLiteral("Library/Caches/Google")), fx.path(QStringLiteral("outside")));
    fx.makeLink(h(QStringLiteral("Downloads/huge.dmg")), fx.path(QStringLiteral("outside/huge.bin")));
    fx.makeLink(h(QStringLiteral(".npm")), fx.path(QStringLiteral("outside")));
    fx.makeFile(h(QStringLiteral("Library/Caches/real/data")), 600'000);
    // A name that is not UTF-8 is listed by its bytes, so the deletion reaches exactly it.
    const QByteArray odd = QFile::encodeName(home(QStringLiteral("Downloads/"))) + "bad\xff.dmg";
    // Plain system calls, because a QString can't carry the byte 0xff unchanged into a file name.
    const int fd = ::open(odd.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "x", 1), 1);
    ::close(fd);
    // Opening a pipe for reading waits for a writer, so a scan that opened this entry instead of
    // only asking for its status would hang here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(home(QStringLiteral("Downloads/pipe.part"))).constData(), 0600), 0);
    fx.setModified(h(QStringLiteral("Downloads/pipe.part")), CleanupFixture::ago(2 * CleanupFixture::day));

    // Taken after the last change of the setup, so that a difference later can only come from the
    // scan.
    const QStringList before = fx.snapshot();
    const auto d = fx.scanAll();
    EXPECT_EQ(labels(d.at(1)), QStringList{QStringLiteral("real")});
    EXPECT_FALSE(d.at(3));
    ASSERT_TRUE(d.at(4));
    ASSERT_EQ(d.at(4)->items.size(), 1u);
    // Compared as raw bytes: a decoded path would no longer name this file.
    EXPECT_EQ(d.at(4)->items[0].nativePath.bytes(), odd);
    EXPECT_EQ(d.at(4)->items[0].sizeBytes, 1);
    EXPECT_FALSE(d.at(6));
    // A pipe has no size: it is an interrupted download of size 0.
    EXPECT_EQ(labels(d.at(15)), QStringList{QStringLiteral("pipe.part (Przerwane pobieranie)")});
    EXPECT_EQ(fx.snapshot(), before);
    // The temporary tree cannot remove a name it cannot decode.
    ::unlink(odd.constData());
}

// Leftovers are handed to the scan ready-made, and the category only turns them into items,
// keeping id and order and adding the kind in brackets.
TEST_F(JunkScanTest, LeftoversKeepTheirOrderAndKind)
{
    AppLeftoverItem support;
    support.id = home(QStringLiteral("Library/Application Support/Editor"));
    support.path = support.id;
    support.appName = QStringLiteral("Editor");
    support.sizeBytes = 9'000'000;
    // Copied from the first one, so the fields not set again, such as the default kind, carry
    // over; the kind is therefore set explicitly below.
    AppLeftoverItem state = support;
    state.id = home(QStringLiteral("Library/Saved Application State/com.x.savedState"));
    state.path = state.id;
    state.appName = QStringLiteral("X");
    state.sizeBytes = 3'000'000;
    state.kind = AppLeftoverItem::LeftoverKind::savedState;
    fx.leftovers = {support, state};
    const auto d = fx.scanAll();
    EXPECT_EQ(labels(d.at(11)),
              (QStringList{QStringLiteral("Editor (Application Support)"), QStringLiteral("X (Saved Application State)")}));
    EXPECT_EQ(d.at(11)->items[1].id, state.id);
}

// The stop question is asked once before each producer: the first three answers are no, the fourth
// is yes, so exactly the indices 1 to 3 arrive.
TEST_F(JunkScanTest, AStopEndsTheScanBeforeTheNextProducer)
{
    std::vector<int> indices;
    int asked = 0;
    fx.scanner().scanIncrementally([&](std::optional<DiskScanCategory>, int index) { indices.push_back(index); },
                                   [&] { return ++asked > 3; });
    EXPECT_EQ(indices, (std::vector<int>{1, 2, 3}));
}
