// The privacy scan over fixture homes and the clean that follows it.

#include "ByteListing.h"
#include "EventWait.h"
#include "FakePasteboard.h"
#include "OddNamesFixture.h"
#include "PrivacyScanner.h"
#include "sweepers/PrivacyTraceTable.h"
#include "preferences/Settings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace zelvix;
using namespace zelvix::test;

namespace {

const QString chrome = QStringLiteral("Library/Application Support/Google/Chrome/Default/");

/// A home folder of the test's own.
class Home
{
public:
    Home() { EXPECT_TRUE(m_dir.isValid()); }
    QString path(const QString& relative = {}) const { return relative.isEmpty() ? m_dir.path() : m_dir.filePath(relative); }
    void file(const QString& relative, qsizetype bytes)
    {
        const QString full = path(relative);
        QDir().mkpath(QFileInfo(full).absolutePath());
        QFile out(full);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray(bytes, 'x'));
    }
    void folder(const QString& relative) { QDir().mkpath(path(relative)); }
    void link(const QString& relative, const QString& target)
    {
        QDir().mkpath(QFileInfo(path(relative)).absolutePath());
        EXPECT_TRUE(QFile::link(target, path(relative)));
    }
    bool present(const QString& relative) const
    {
        struct stat st
        {
        };
        return ::lstat(QFile::encodeName(path(relative)).constData(), &st) == 0;
    }

private:
    QTemporaryDir m_dir;
};

std::vector<PrivacyItem> scanOf(const Home& home, bool access = true, int types = 0)
{
    return PrivacyScanner::performPrivacyScan({home.path(), access, types});
}

QStringList idsOf(const std::vector<PrivacyItem>& items)
{
    QStringList ids;
    for (const PrivacyItem& item : items)
        ids.append(item.id);
    return ids;
}

const PrivacyItem* itemWith(const std::vector<PrivacyItem>& items, const QString& id)
{
    for (const PrivacyItem& item : items) {
        if (item.id == id)
            return &item;
    }
    return nullptr;
}

/// A home with something at every row's paths.
void fillEveryRow(Home& home)
{
    home.file("Library/Containers/com.apple.Safari/Data/Library/Caches/a", 10);
    home.file("Library/Containers/com.apple.Safari/Data/Library/HTTPStorages/b", 20);
    home.file("Library/Safari/Favicon Cache/c", 30);
    home.file("Library/Safari/History.db", 40);
    for (const char* base : {"Library/Application Support/Google/Chrome/Default/",
                             "Library/Application Support/BraveSoftware/Brave-Browser/Default/",
                             "Library/Application Support/Arc/User Data/Default/",
                             "Library/Application Support/Microsoft Edge/Default/",
                             "Library/Application Support/Vivaldi/Default/"}) {
        home.file(QString::fromUtf8(base) + "Cache/one", 100);
        home.file(QString::fromUtf8(base) + "Code Cache/js/two", 200);
        home.file(QString::fromUtf8(base) + "GPUCache/three", 300);
    }
    home.file(chrome + "History", 50);
    home.file(chrome + "Cookies", 60);
    home.file("Library/Application Support/Vivaldi/Default/History", 70);
    home.file("Library/Caches/Firefox/Profiles/abc.default/cache2/x", 80);
    home.file("Library/Caches/com.operasoftware.Opera/o", 90);
    home.file("Library/Application Support/com.apple.sharedfilelist/recent.sfl", 15);
    home.file("Library/Caches/com.apple.QuickLook.thumbnailcache/index.sqlite", 25);
    home.file(".bash_history", 35);
    home.file(".lesshst", 5);
    home.file(".ssh/known_hosts", 400);
}

class PrivacyScannerTest : public ::testing::Test
{
protected:
    void SetUp() override { Settings::shared().setLanguage(AppLanguage::english); }

    PrivacyScanner::Services services()
    {
        PrivacyScanner::Services s;
        s.homeDirectory = home.path();
        s.checkFullDiskAccess = [] { return true; };
        s.pasteboard = &pasteboard;
        s.playTrashSound = [this] { ++sounds; };
        return s;
    }

    void scanAndWait(PrivacyScanner& scanner)
    {
        QSignalSpy finished(&scanner, &PrivacyScanner::scanFinished);
        scanner.scan();
        ASSERT_TRUE(waitUntil([&] { return finished.count() == 1; }));
    }
    /// Cleans, and waits for the rescan that follows to end too.
    void cleanAndWait(PrivacyScanner& scanner)
    {
        QSignalSpy cleaned(&scanner, &PrivacyScanner::cleanFinished);
        QSignalSpy scanned(&scanner, &PrivacyScanner::scanFinished);
        scanner.cleanSelected();
        ASSERT_TRUE(waitUntil([&] { return cleaned.count() == 1 && scanned.count() == 1; }));
    }

    Home home;
    FakePasteboard pasteboard;
    int sounds = 0;
};

} // namespace

TEST_F(PrivacyScannerTest, EveryRowInTableOrderWithItsFigures)
{
    fillEveryRow(home);
    const auto items = scanOf(home, true, 3);
    EXPECT_EQ(idsOf(items), (QStringList{"safari_cache", "safari_history", "chrome_cache", "chrome_history",
                                         "chrome_cookies", "brave_cache", "arc_cache", "edge_cache", "firefox_cache",
                                         "opera_cache", "vivaldi_cache", "vivaldi_history", "system_recent_items",
                                         "system_quicklook_cache", "cli_shell_history", "system_clipboard"}));
    struct Figures
    {
        const char* id;
        std::int64_t size;
        int count;
    };
    for (const Figures& f : {Figures{"safari_cache", 60, 2}, Figures{"safari_history", 40, 1},
                             Figures{"chrome_cache", 600, 2}, Figures{"arc_cache", 300, 2},
                             Figures{"firefox_cache", 80, 1}, Figures{"opera_cache", 90, 1},
                             Figures{"system_recent_items", 15, 1}, Figures{"system_quicklook_cache", 25, 1},
                             Figures{"cli_shell_history", 40, 2}, Figures{"system_clipboard", 1024, 3}}) {
        const PrivacyItem* item = itemWith(items, QLatin1String(f.id));
        ASSERT_NE(item, nullptr) << f.id;
        EXPECT_EQ(item->sizeBytes, f.size) << f.id;
        EXPECT_EQ(item->count, f.count) << f.id;
    }
    // The pinned SSH host keys are never a trace to delete.
    const PrivacyItem* shell = itemWith(items, "cli_shell_history");
    EXPECT_EQ(shell->paths, (QStringList{home.path(".bash_history"), home.path(".lesshst")}));
    EXPECT_EQ(itemWith(items, "opera_cache")->paths, QStringList{home.path("Library/Caches/com.operasoftware.Opera")});
    EXPECT_EQ(itemWith(items, "chrome_cache")->icon, "globe");
    EXPECT_EQ(itemWith(items, "system_clipboard")->appName, QString::fromUtf8("Bieżący Schowek Systemowy"));
    EXPECT_TRUE(itemWith(items, "system_clipboard")->paths.isEmpty());
}

TEST_F(PrivacyScannerTest, AnEmptyHomeListsOnlyTheAlwaysRows)
{
    const auto items = scanOf(home);
    EXPECT_EQ(idsOf(items), (QStringList{"safari_history", "chrome_history", "chrome_cookies", "system_quicklook_cache"}));
    for (const PrivacyItem& item : items) {
        EXPECT_EQ(item.sizeBytes, 0) << item.id.toStdString();
        EXPECT_EQ(item.count, 1) << item.id.toStdString();
    }
    // Without Full Disk Access the Safari rows are not looked at, whatever is there.
    fillEveryRow(home);
    const auto withoutAccess = idsOf(scanOf(home, false));
    EXPECT_FALSE(withoutAccess.contains("safari_cache"));
    EXPECT_FALSE(withoutAccess.contains("safari_history"));
    EXPECT_TRUE(withoutAccess.contains("chrome_cache"));
}

TEST_F(PrivacyScannerTest, RowsListedByWhatExists)
{
    home.file("Library/Caches/com.operasoftware.OperaGX/gx", 12);
    home.file("Library/Application Support/Vivaldi/Default/Code Cache/c", 7);
    home.file("Library/Application Support/Vivaldi/Default/History", 0);
    home.folder("Library/Application Support/Google/Chrome/Default/Cache/.hidden-only");
    const auto items = scanOf(home);
    const PrivacyItem* opera = itemWith(items, "opera_cache");
    ASSERT_NE(opera, nullptr);
    EXPECT_EQ(opera->paths, QStringList{home.path("Library/Caches/com.operasoftware.OperaGX")});
    EXPECT_EQ(opera->sizeBytes, 12);
    const PrivacyItem* vivaldi = itemWith(items, "vivaldi_cache");
    ASSERT_NE(vivaldi, nullptr);
    EXPECT_EQ(vivaldi->paths.size(), 1);
    EXPECT_NE(itemWith(items, "vivaldi_history"), nullptr);
    // A hidden entry counts as an entry though it weighs nothing.
    const PrivacyItem* chromeCache = itemWith(items, "chrome_cache");
    ASSERT_NE(chromeCache, nullptr);
    EXPECT_EQ(chromeCache->sizeBytes, 0);
    EXPECT_EQ(chromeCache->count, 1);
    EXPECT_EQ(itemWith(items, "system_clipboard"), nullptr);
}

TEST_F(PrivacyScannerTest, ScanningSelectsTheSafeItemsAndIgnoresASecondStart)
{
    fillEveryRow(home);
    pasteboard.copy("text", {{"text/html", "<b>text</b>"}, {"x-special", "1"}});
    PrivacyScanner scanner(services());
    QSignalSpy flags(&scanner, &PrivacyScanner::isScanningChanged);
    QSignalSpy finished(&scanner, &PrivacyScanner::scanFinished);
    scanner.scan();
    scanner.scan();
    ASSERT_TRUE(waitUntil([&] { return finished.count() == 1; }));
    test::spinFor(std::chrono::milliseconds(50));
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(flags.count(), 2);
    EXPECT_EQ(itemWith(scanner.items(), "system_clipboard")->count, 3);
    EXPECT_EQ(scanner.selectedItemIDs(), PrivacyScanner::safeDefaultIDs(scanner.items()));
    EXPECT_TRUE(scanner.selectedItemIDs().contains("chrome_cache"));
    EXPECT_FALSE(scanner.selectedItemIDs().contains("chrome_history"));
    EXPECT_FALSE(scanner.selectedItemIDs().contains("system_clipboard"));
}

TEST_F(PrivacyScannerTest, ACleanDeletesForGoodAndReportsWhatWent)
{
    home.file(chrome + "Cache/data_1", 1000);
    home.file(chrome + "Cache/.hidden", 500);
    home.file(chrome + "Code Cache/js/index", 2000);
    home.file(chrome + "History", 3000);
    home.file(chrome + "History-wal", 400);
    home.file(chrome + "History-journal", 100);
    home.file(chrome + "Cookies", 50);
    pasteboard.copy("secret");
    PrivacyScanner scanner(services());
    scanAndWait(scanner);
    scanner.setSelectedItemIDs({"chrome_cache", "chrome_history", "system_clipboard"});
    const std::int64_t proposed =
        itemWith(scanner.items(), "chrome_cache")->sizeBytes + itemWith(scanner.items(), "chrome_history")->sizeBytes;
    const QStringList before = test::byteListing(home.path());
    cleanAndWait(scanner);
    const QStringList gone = test::linesGone(before, test::byteListing(home.path()));

    EXPECT_FALSE(home.present(chrome + "Cache"));
    EXPECT_FALSE(home.present(chrome + "Code Cache"));
    EXPECT_FALSE(home.present(chrome + "History"));
    EXPECT_FALSE(home.present(chrome + "History-wal"));
    EXPECT_FALSE(home.present(chrome + "History-journal"));
    EXPECT_TRUE(home.present(chrome + "Cookies"));
    // Deleted, not moved to the Trash.
    const QString trash = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash/files";
    EXPECT_TRUE(QDir(trash).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_EQ(pasteboard.clears, 1);
    // The bytes that left: the blocks of every cache file (the hidden one too) and folder, the
    // database with its journals; clearing the clipboard frees no disk.
    EXPECT_EQ(scanner.lastFreedBytes(), test::listedBlocks(gone));
    EXPECT_GE(scanner.lastFreedBytes(), 1000 + 500 + 2000 + 3500);
    // With nothing changed since the scan, the files that went are what the scan showed.
    EXPECT_EQ(test::listedFileBytes(gone), proposed);
    EXPECT_EQ(sounds, 1);
    EXPECT_FALSE(scanner.isCleaning());
    // The rescan's list and its default selection.
    EXPECT_EQ(itemWith(scanner.items(), "chrome_cache"), nullptr);
    EXPECT_EQ(itemWith(scanner.items(), "system_clipboard"), nullptr);
    EXPECT_EQ(scanner.selectedItemIDs(), PrivacyScanner::safeDefaultIDs(scanner.items()));
}

TEST_F(PrivacyScannerTest, ACleanTakesOnlyWhatTheScanListedAsItWasAndCountsWhatLeft)
{
    home.file(chrome + "Cache/data_1", 1000);
    // A cache entry whose name is not UTF-8 is measured and removed with its folder.
    OddNames::writeFile(home.path(chrome + "Cache"), "doc\xffX", QByteArray(300, 'x'));
    home.file(chrome + "Code Cache/js/index", 2000);
    home.file(chrome + "History", 3000);
    home.file("Library/Safari/History.db", 400);
    home.file(".bash_history", 50);
    home.file("Documents/notes.txt", 60);
    PrivacyScanner scanner(services());
    scanAndWait(scanner);
    scanner.setSelectedItemIDs({"chrome_cache", "chrome_history", "safari_history", "cli_shell_history"});

    // After the scan: the history rewritten, a journal and a shell history made, a cache
    // folder that was not there.
    home.file(chrome + "History", 3500);
    home.file(chrome + "History-wal", 700);
    home.file(".lesshst", 5);
    home.file(chrome + "GPUCache/late", 800);
    const QStringList before = test::byteListing(home.path());
    cleanAndWait(scanner);
    const QStringList gone = test::linesGone(before, test::byteListing(home.path()));

    const auto file = [](const QString& path, qsizetype size) {
        return "f " + path + " " + QString::number(size) + " " +
               QString::fromLatin1(QCryptographicHash::hash(QByteArray(size, 'x'), QCryptographicHash::Sha256).toHex());
    };
    EXPECT_EQ(gone, (QStringList{
                        "d " + chrome + "Cache",
                        "d " + chrome + "Code Cache",
                        "d " + chrome + "Code Cache/js",
                        file(".bash_history", 50),
                        file(chrome + "Cache/data_1", 1000),
                        file(chrome + "Code Cache/js/index", 2000),
                        file("Library/Safari/History.db", 400),
                        file("bytes:" + QString::fromLatin1(QByteArray(chrome.toUtf8() + "Cache/doc\xffX")
                                                                .toPercentEncoding("/")),
                             300),
                    }));
    EXPECT_EQ(scanner.lastFreedBytes(), test::listedBlocks(gone));
    EXPECT_EQ(test::listedFileBytes(gone), 1000 + 300 + 2000 + 400 + 50);
}

TEST_F(PrivacyScannerTest, NothingSelectedStillEndsWithTheResultLine)
{
    home.file(chrome + "History", 10);
    PrivacyScanner scanner(services());
    scanAndWait(scanner);
    scanner.setSelectedItemIDs({});
    QSignalSpy cleaning(&scanner, &PrivacyScanner::isCleaningChanged);
    QSignalSpy cleaned(&scanner, &PrivacyScanner::cleanFinished);
    scanner.cleanSelected();
    scanner.cleanSelected();
    ASSERT_TRUE(waitUntil([&] { return cleaned.count() == 1; }));
    test::spinFor(std::chrono::milliseconds(50));
    EXPECT_EQ(cleaned.count(), 1);
    EXPECT_EQ(cleaning.count(), 2);
    EXPECT_EQ(scanner.actionMessage(), "Freed Zero KB");
    EXPECT_EQ(scanner.lastFreedBytes(), 0);
    EXPECT_TRUE(home.present(chrome + "History"));
    // The line stands through the rescan the clean started.
    ASSERT_TRUE(waitUntil([&] { return !scanner.isScanning(); }));
    EXPECT_EQ(scanner.actionMessage(), "Freed Zero KB");
    Settings::shared().setLanguage(AppLanguage::polish);
    scanner.cleanSelected();
    ASSERT_TRUE(waitUntil([&] { return cleaned.count() == 2; }));
    EXPECT_EQ(scanner.actionMessage(), "Zwolniono Zero KB");
    Settings::shared().setLanguage(AppLanguage::english);
    ASSERT_TRUE(waitUntil([&] { return !scanner.isScanning(); }));
}

TEST_F(PrivacyScannerTest, LinksAreRemovedAsLinksAndNeverFollowed)
{
    QTemporaryDir outside;
    const QString kept = outside.filePath("profile/cache2/entry");
    QDir().mkpath(QFileInfo(kept).absolutePath());
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4000, 'k'));
    file.close();

    // A folder on the way that is a link: its row finds nothing and a clean touches nothing.
    home.link("Library/Caches/Firefox", outside.path());
    QDir().mkpath(outside.filePath("Profiles/p"));
    // The trace itself a link: only the link goes.
    home.link("Library/Caches/com.operasoftware.Opera", outside.filePath("profile"));
    EXPECT_EQ(itemWith(scanOf(home), "firefox_cache"), nullptr);
    EXPECT_EQ(itemWith(scanOf(home), "opera_cache"), nullptr);
    EXPECT_EQ(PrivacyScanner::pathSize(home.path("Library/Caches/com.operasoftware.Opera"), home.path()), 0);

    PrivacyItem firefox;
    firefox.id = "firefox_cache";
    firefox.paths = {home.path("Library/Caches/Firefox/Profiles")};
    PrivacyItem opera;
    opera.id = "opera_cache";
    opera.paths = {home.path("Library/Caches/com.operasoftware.Opera")};
    EXPECT_EQ(PrivacyScanner::removeItems({firefox, opera}, home.path()), 0);
    EXPECT_TRUE(QFileInfo::exists(outside.filePath("Profiles/p")));
    EXPECT_FALSE(home.present("Library/Caches/com.operasoftware.Opera"));
    EXPECT_TRUE(QFileInfo::exists(kept));
    EXPECT_EQ(QFileInfo(kept).size(), 4000);
}

TEST_F(PrivacyScannerTest, TheTableKeepsItsTexts)
{
    const auto& rules = PrivacyTraceTable::fileRules();
    ASSERT_EQ(rules.size(), 15u);
    EXPECT_EQ(rules[14].appName, QString::fromUtf8("Terminal & Narzędzia CLI"));
    EXPECT_EQ(rules[9].appName, "Opera / Opera GX");
    EXPECT_EQ(rules[12].appName, "System macOS");
    EXPECT_EQ(PrivacyTraceTable::databaseCompanions("/h/History.db"),
              (QStringList{"/h/History.db-journal", "/h/History.db-wal", "/h/History.db-shm"}));
    EXPECT_TRUE(PrivacyTraceTable::databaseCompanions("/h/Cache").isEmpty());
    EXPECT_TRUE(PrivacyTraceTable::databaseCompanions("/h/History-wal").isEmpty());
}
