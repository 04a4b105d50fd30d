// The privacy scan and clean over this system's browser profiles: every home kind of every
// browser, real SQLite databases emptied in place and left valid, and a database its
// browser holds open left as it was and named.

#include "BrowserProfileFixture.h"
#include "ByteListing.h"
#include "PrivacyCleanerPresenter.h"
#include "PrivacyScanner.h"
#include "preferences/Settings.h"
#include "sweepers/BrowserProfiles.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>

using namespace zelvix;
using namespace zelvix::test;

namespace {

// Tells build() whether to write a "profiles.ini" and how it names the profile. Where the profile
// and its cache are put follows from it too.
enum class ProfileList {
    /// Chromium's "Default" / "Profile N", or a Firefox home without "profiles.ini".
    none,
    /// "profiles.ini" naming the profile beside it.
    relative,
    /// "profiles.ini" naming a profile elsewhere in the home folder.
    absolute,
};

// One place a browser may keep its data, as paths relative to the user's home folder. build()
// turns it into real files.
struct HomeCase
{
    const char* browser;
    const char* profiles;
    const char* caches;
    // Taken under `profiles`, and under `caches` by the same name. With ProfileList::absolute it
    // starts from the home folder instead.
    const char* profile;
    ProfileList list;
    /// A Chromium profile keeps its cookies in "Network".
    bool networkCookies;
};

// Every home of every browser, spelled out here rather than read back from the table.
const HomeCase homeCases[] = {
    {"firefox", ".mozilla/firefox", ".cache/mozilla/firefox", "abcd1234.default-release", ProfileList::relative, false},
    {"firefox", "snap/firefox/common/.mozilla/firefox", "snap/firefox/common/.cache/mozilla/firefox",
     "q1w2e3r4.default", ProfileList::none, false},
    {"firefox", ".var/app/org.mozilla.firefox/.mozilla/firefox", ".var/app/org.mozilla.firefox/cache/mozilla/firefox",
     "Work Profiles/work", ProfileList::absolute, false},
    {"chromium", ".config/chromium", ".cache/chromium", "Default", ProfileList::none, false},
    {"chromium", ".var/app/org.chromium.Chromium/config/chromium", ".var/app/org.chromium.Chromium/cache/chromium",
     "Profile 1", ProfileList::none, true},
    {"chromium", "snap/chromium/common/chromium", "snap/chromium/common/.cache/chromium", "Default", ProfileList::none,
     true},
    {"chrome", ".config/google-chrome", ".cache/google-chrome", "Profile 2", ProfileList::none, true},
    {"chrome", ".var/app/com.google.Chrome/config/google-chrome", ".var/app/com.google.Chrome/cache/google-chrome",
     "Default", ProfileList::none, false},
    {"brave", ".config/BraveSoftware/Brave-Browser", ".cache/BraveSoftware/Brave-Browser", "Default",
     ProfileList::none, true},
    {"brave", ".var/app/com.brave.Browser/config/BraveSoftware/Brave-Browser",
     ".var/app/com.brave.Browser/cache/BraveSoftware/Brave-Browser", "Default", ProfileList::none, true},
    {"edge", ".config/microsoft-edge", ".cache/microsoft-edge", "Default", ProfileList::none, true},
    {"edge", ".var/app/com.microsoft.Edge/config/microsoft-edge", ".var/app/com.microsoft.Edge/cache/microsoft-edge",
     "Default", ProfileList::none, true},
    {"vivaldi", ".config/vivaldi", ".cache/vivaldi", "Default", ProfileList::none, true},
    {"vivaldi", ".var/app/com.vivaldi.Vivaldi/config/vivaldi", ".var/app/com.vivaldi.Vivaldi/cache/vivaldi",
     "Profile 7", ProfileList::none, false},
};

/// One profile laid out in a home of the test's own, with what a clean takes and leaves.
struct BuiltProfile
{
    // Both database lists hold absolute paths, unlike the lists below, since they are compared
    // with the paths of the scanned items and opened directly.
    QStringList historyDatabases;
    QStringList cookieDatabases;
    /// Relative to home: what must go whole.
    QStringList cacheFolders;
    // Grows with each cache file written, so the size expected of the scan follows the layout.
    std::int64_t cacheBytes = 0;
    /// Relative to home: what must stay byte for byte.
    QStringList kept;
};

// Lays out one profile and records what a clean must remove, empty or leave. Firefox returns early
// from its own branch; every other browser gets the Chromium layout.
BuiltProfile build(const HomeCase& c, const QString& home)
{
    const QDir h(home);
    BuiltProfile built;
    const QString profiles = QString::fromLatin1(c.profiles);
    const QString name = QString::fromLatin1(c.profile);
    // Writing and counting go together here, so the total can't drift from the files. A Chromium
    // profile comes to 5000 + 3000 + 2000 = 10000 bytes, a Firefox one to 5000, or 4000 when it is
    // kept elsewhere.
    const auto cacheFile = [&](const QString& relative, qsizetype bytes) {
        writeFile(h.filePath(relative), bytes);
        built.cacheBytes += bytes;
    };
    if (QLatin1String(c.browser) == QLatin1String("firefox")) {
        const bool elsewhere = c.list == ProfileList::absolute;
        const QString profile = elsewhere ? name : profiles + QLatin1Char('/') + name;
        const QString cache = QString::fromLatin1(c.caches) + QLatin1Char('/') + name;
        // Made explicitly because a profile kept elsewhere doesn't create this folder, yet
        // "profiles.ini" has to be written into it.
        QDir().mkpath(h.filePath(profiles));
        if (c.list != ProfileList::none) {
            // The absolute case also puts a space in the path, "Work Profiles/work", which the
            // reader has to keep.
            const QString path = elsewhere ? h.filePath(name) : name;
            // Uses CRLF line ends, and closes with an install section whose "Default" must not be
            // taken for a profile.
            const QByteArray ini = "[General]\r\nStartWithLastProfile=1\r\n\r\n[Profile0]\r\nName=default\r\nIsRelative=" +
                                   QByteArray(elsewhere ? "0" : "1") + "\r\nPath=" + path.toUtf8() +
                                   "\r\nDefault=1\r\n\r\n[Install4F96D1932A9F858E]\r\nDefault=elsewhere\r\n";
            QFile file(h.filePath(profiles + QStringLiteral("/profiles.ini")));
            // Not an ASSERT, since those return without a value and this function has to return
            // the built profile.
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(ini);
            built.kept << profiles + QStringLiteral("/profiles.ini");
        }
        writeFile(h.filePath(profile + QStringLiteral("/prefs.js")), 300);
        writeFile(h.filePath(profile + QStringLiteral("/sessionstore.jsonlz4")), 700);
        built.kept << profile + QStringLiteral("/prefs.js") << profile + QStringLiteral("/sessionstore.jsonlz4");
        makeFirefoxPlaces(h.filePath(profile + QStringLiteral("/places.sqlite")));
        makeFirefoxCookies(h.filePath(profile + QStringLiteral("/cookies.sqlite")));
        built.historyDatabases << h.filePath(profile + QStringLiteral("/places.sqlite"));
        built.cookieDatabases << h.filePath(profile + QStringLiteral("/cookies.sqlite"));
        if (elsewhere) {
            // A profile kept elsewhere holds its cache itself.
            cacheFile(profile + QStringLiteral("/cache2/entries/0A1B2C"), 4000);
            built.cacheFolders << profile + QStringLiteral("/cache2");
        } else {
            cacheFile(cache + QStringLiteral("/cache2/entries/0A1B2C"), 4000);
            cacheFile(cache + QStringLiteral("/startupCache/scriptCache.bin"), 1000);
            // The profile's whole folder under the cache root must go. For a profile kept
            // elsewhere only "cache2" may, because "prefs.js" and the databases sit beside it.
            built.cacheFolders << cache;
        }
        return built;
    }
    const QString profile = profiles + QLatin1Char('/') + name;
    const QString cache = QString::fromLatin1(c.caches) + QLatin1Char('/') + name;
    writeFile(h.filePath(profiles + QStringLiteral("/Local State")), 200);
    writeFile(h.filePath(profile + QStringLiteral("/Bookmarks")), 500);
    writeFile(h.filePath(profile + QStringLiteral("/Preferences")), 400);
    writeFile(h.filePath(profile + QStringLiteral("/Current Session")), 600);
    built.kept << profiles + QStringLiteral("/Local State") << profile + QStringLiteral("/Bookmarks")
               << profile + QStringLiteral("/Preferences") << profile + QStringLiteral("/Current Session");
    makeChromiumHistory(h.filePath(profile + QStringLiteral("/History")));
    const QString cookies = profile + (c.networkCookies ? QStringLiteral("/Network/Cookies") : QStringLiteral("/Cookies"));
    makeChromiumCookies(h.filePath(cookies));
    built.historyDatabases << h.filePath(profile + QStringLiteral("/History"));
    built.cookieDatabases << h.filePath(cookies);
    cacheFile(cache + QStringLiteral("/Cache/Cache_Data/f_000001"), 5000);
    cacheFile(cache + QStringLiteral("/Code Cache/js/index"), 3000);
    // This cache lies inside the profile, next to the files in `kept`, so a clean has to pick it
    // out without touching its neighbours.
    cacheFile(profile + QStringLiteral("/GPUCache/data_0"), 2000);
    built.cacheFolders << cache + QStringLiteral("/Cache") << cache + QStringLiteral("/Code Cache")
                       << profile + QStringLiteral("/GPUCache");
    return built;
}

// Returns a pointer into `items`, valid as long as that vector lives unchanged, or null when no
// item has the id. The rescan uses the null to show that the cache item is gone.
const PrivacyItem* itemWith(const std::vector<PrivacyItem>& items, const QString& id)
{
    for (const PrivacyItem& item : items) {
        if (item.id == id)
            return &item;
    }
    return nullptr;
}

// Copies the chosen items in the order of the scan, not of `ids`. An id the scan didn't list is
// passed over silently.
std::vector<PrivacyItem> itemsWith(const std::vector<PrivacyItem>& items, const QStringList& ids)
{
    std::vector<PrivacyItem> chosen;
    for (const PrivacyItem& item : items) {
        if (ids.contains(item.id))
            chosen.push_back(item);
    }
    return chosen;
}

// The order is fixed as cache, history, cookies: the caller picks them by index 0, 1 and 2.
QStringList traceIds(const char* browser)
{
    const QString prefix = QString::fromLatin1(browser);
    return {prefix + QStringLiteral("_cache"), prefix + QStringLiteral("_history"), prefix + QStringLiteral("_cookies")};
}

class BrowserTracesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The held-open message is compared with English text further down, so the language can't
        // be left to the machine's settings.
        Settings::shared().setLanguage(AppLanguage::english);
        ASSERT_TRUE(dir.isValid());
        // The temporary folder may be reached through a link. With the resolved path, what the
        // scanner returns can be compared as plain text.
        home = QDir(dir.path()).canonicalPath();
    }

    QTemporaryDir dir;
    QString home;
};

} // namespace

TEST_F(BrowserTracesTest, EveryHomeOfEveryBrowserIsListedAndCleanedInPlace)
{
    for (const HomeCase& c : homeCases) {
        SCOPED_TRACE(std::string(c.browser) + " in " + c.profiles);
        // Each case gets a home of its own. Several cases belong to one browser, and in a shared
        // home their sizes and databases would add up in the same items.
        QTemporaryDir caseDir;
        const QString caseHome = QDir(caseDir.path()).canonicalPath();
        const BuiltProfile built = build(c, caseHome);
        const QStringList ids = traceIds(c.browser);

        const auto items = PrivacyScanner::performPrivacyScan({caseHome, true, 0});
        const PrivacyItem* cache = itemWith(items, ids[0]);
        const PrivacyItem* history = itemWith(items, ids[1]);
        const PrivacyItem* cookies = itemWith(items, ids[2]);
        // Fatal, because the pointers are followed right below.
        ASSERT_NE(cache, nullptr);
        ASSERT_NE(history, nullptr);
        ASSERT_NE(cookies, nullptr);
        // Only the caches are marked as a safe default; history and cookies are not.
        EXPECT_TRUE(cache->isSafeDefault);
        EXPECT_FALSE(history->isSafeDefault);
        EXPECT_FALSE(cookies->isSafeDefault);
        // An exact match: a cache folder missed or counted twice would change the sum.
        EXPECT_EQ(cache->sizeBytes, built.cacheBytes);
        for (const QString& folder : built.cacheFolders)
            EXPECT_TRUE(cache->paths.contains(QDir(caseHome).filePath(folder))) << folder.toStdString();
        for (const QString& database : built.historyDatabases)
            EXPECT_TRUE(history->paths.contains(database)) << database.toStdString();
        for (const QString& database : built.cookieDatabases)
            EXPECT_TRUE(cookies->paths.contains(database)) << database.toStdString();
        // Only the store the profile has: "Network/Cookies" or "Cookies", never both.
        EXPECT_EQ(std::count_if(cookies->paths.begin(), cookies->paths.end(),
                                [](const QString& path) { return QFileInfo::exists(path); }),
                  1);
        // The item counts the one history database of this profile, not the rows in it.
        EXPECT_EQ(history->count, 1);
        EXPECT_GT(history->sizeBytes, 0);

        // Taken between scan and clean, so a difference in the second listing comes from the clean
        // alone.
        const QStringList before = byteListing(caseHome);
        const PrivacyCleanOutcome outcome = PrivacyScanner::cleanItems(itemsWith(items, ids), caseHome);
        const QStringList after = byteListing(caseHome);

        // No other connection has these databases open, so none may be reported as held.
        EXPECT_TRUE(outcome.heldOpen.empty());
        // The caches went whole; what the profile keeps stayed byte for byte.
        EXPECT_TRUE(linesAt(after, built.cacheFolders).isEmpty());
        EXPECT_EQ(linesAt(after, built.kept), linesAt(before, built.kept));
        // Two empty lists would also be equal above. This makes sure that each kept file really
        // has its line.
        EXPECT_EQ(linesAt(after, built.kept).size(), built.kept.size());
        // The databases stay, valid, with their traces gone and the rest kept.
        for (const QString& database : built.historyDatabases + built.cookieDatabases) {
            // Checked before the database is examined, so a file that was removed is reported as
            // just that.
            ASSERT_TRUE(QFileInfo(database).isFile()) << database.toStdString();
            EXPECT_EQ(integrityOf(database), "ok") << database.toStdString();
            EXPECT_FALSE(QFileInfo::exists(database + "-journal"));
        }
        if (QLatin1String(c.browser) == QLatin1String("firefox")) {
            const QString& places = built.historyDatabases.first();
            EXPECT_EQ(rowsOf(places, "moz_historyvisits"), 0);
            EXPECT_EQ(rowsOf(places, "moz_inputhistory"), 0);
            // The bookmarked address and the keyword's stay, without their visit figures.
            EXPECT_EQ(rowsOf(places, "moz_places"), 2);
            // The argument carries a condition behind the table name. Together with the count of
            // two above, it shows that rows 7 and 9 are the only ones left and that their visit
            // figures were cleared.
            EXPECT_EQ(rowsOf(places, "moz_places WHERE id IN (7, 9) AND visit_count = 0 AND last_visit_date IS NULL"), 2);
            EXPECT_EQ(rowsOf(places, "moz_bookmarks"), 2);
            EXPECT_EQ(rowsOf(built.cookieDatabases.first(), "moz_cookies"), 0);
        } else {
            const QString& historyDb = built.historyDatabases.first();
            EXPECT_EQ(rowsOf(historyDb, "urls"), 0);
            EXPECT_EQ(rowsOf(historyDb, "visits"), 0);
            EXPECT_EQ(rowsOf(historyDb, "keyword_search_terms"), 0);
            // The list of downloads shares the database with the history but isn't part of what
            // this clean takes, so its row has to stay, like the one in "meta".
            EXPECT_EQ(rowsOf(historyDb, "downloads"), 1);
            EXPECT_EQ(rowsOf(historyDb, "meta"), 1);
            EXPECT_EQ(rowsOf(built.cookieDatabases.first(), "cookies"), 0);
            EXPECT_EQ(rowsOf(built.cookieDatabases.first(), "meta"), 1);
        }
        // The caches' bytes, and what the emptied databases gave back.
        EXPECT_GT(outcome.freedBytes, built.cacheBytes);

        // The rescan still shows the databases, now small, and no cache.
        const auto again = PrivacyScanner::performPrivacyScan({caseHome, true, 0});
        // With its folders gone the cache has nothing to show, so the item is left out of the
        // list, not shown with a size of zero.
        EXPECT_EQ(itemWith(again, ids[0]), nullptr);
        ASSERT_NE(itemWith(again, ids[1]), nullptr);
        // SQLite keeps the pages of deleted rows in the file until it is compacted, so a smaller
        // size shows that the space was really given back and not only marked as free.
        EXPECT_LT(itemWith(again, ids[1])->sizeBytes, history->sizeBytes);
    }
}

// Runs the same clean against three kinds of lock. The history database is held by a second
// connection and must be skipped and reported, while the cookies in the same request are still
// emptied.
TEST_F(BrowserTracesTest, ADatabaseItsBrowserHoldsIsLeftAsItWasAndNamed)
{
    struct LockCase
    {
        const char* name;
        // SQL run on the browser's connection, which then stays open. In exclusive mode the lock
        // outlasts the COMMIT; the other two leave their transaction open and hold their locks
        // through it.
        const char* hold;
    };
    // How a running browser holds its database: Chromium keeps it in exclusive locking mode,
    // a writer holds the write lock, and a reader keeps the commit from happening.
    const LockCase cases[] = {
        {"exclusive mode", "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; DELETE FROM downloads WHERE 0; COMMIT"},
        {"write transaction", "BEGIN IMMEDIATE"},
        {"read transaction", "BEGIN; SELECT count(*) FROM urls"},
    };
    const QString profile = home + "/.config/google-chrome/Default";
    for (const LockCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The round before left a full history and an emptied cookie store. Both are built anew,
        // so each kind of lock meets the same state. In the first round there is nothing to
        // remove.
        QFile::remove(profile + "/History");
        QFile::remove(profile + "/Cookies");
        makeChromiumHistory(profile + "/History");
        makeChromiumCookies(profile + "/Cookies");
        // The scan runs before the lock is taken, so both items are listed and only the clean
        // meets the held database.
        const auto items = PrivacyScanner::performPrivacyScan({home, true, 0});
        const QStringList before = byteListing(home);
        PrivacyCleanOutcome outcome;
        {
            // The connection lives only in this block. Its locks are gone before the checks below
            // open the same file.
            TestDatabase browser(profile + "/History");
            ASSERT_EQ(browser.exec(QString::fromLatin1(c.hold)), SQLITE_OK);
            outcome = PrivacyScanner::cleanItems(itemsWith(items, {"chrome_history", "chrome_cookies"}), home);
            // Never forced: the file is there, unchanged, while the browser holds it.
            EXPECT_EQ(linesAt(byteListing(home), {".config/google-chrome/Default/History"}),
                      linesAt(before, {".config/google-chrome/Default/History"}));
        }
        // Fatal, because the first entry is read next. Exactly one is expected: the cookies must
        // not be named along with the history.
        ASSERT_EQ(outcome.heldOpen.size(), 1u);
        EXPECT_EQ(outcome.heldOpen[0].id, "chrome_history");
        EXPECT_EQ(integrityOf(profile + "/History"), "ok");
        // All 400 addresses are still there, so the refused clean didn't delete a part of them.
        EXPECT_EQ(rowsOf(profile + "/History", "urls"), 400);
        // A journal left behind would show that a write was begun on the held database and not
        // finished.
        EXPECT_FALSE(QFileInfo::exists(profile + "/History-journal"));
        // The other database of the same clean was not held: it was emptied.
        EXPECT_EQ(rowsOf(profile + "/Cookies", "cookies"), 0);
        // The item's part comes from the presenter itself, so this pins down only the sentence
        // around it.
        EXPECT_EQ(PrivacyCleanerPresenter::heldOpenText(outcome.heldOpen),
                  "Left as they were, their browser holds them open: " +
                      PrivacyCleanerPresenter::confirmationLine(outcome.heldOpen[0]) +
                      ". Close the browser and clean again.");
    }
    // With nothing held there is no message at all, not a sentence with an empty list.
    EXPECT_TRUE(PrivacyCleanerPresenter::heldOpenText({}).isEmpty());
}

TEST_F(BrowserTracesTest, AFileAtADatabasesNameThatIsNoDatabaseIsRemovedAsListed)
{
    // A damaged store no browser can open goes with its journals, as any trace; a real one
    // that fails its check is never written to.
    const QString profile = home + "/.config/chromium/Default";
    writeFile(profile + "/History", 3000);
    writeFile(profile + "/History-journal", 100);
    makeChromiumCookies(profile + "/Cookies");
    {
        QFile cookies(profile + "/Cookies");
        ASSERT_TRUE(cookies.open(QIODevice::ReadWrite));
        // Well past the 100-byte header that SQLite keeps at the start of the file, so this still
        // looks like a database. The 200 bytes written from offset 4104 damage its content, and
        // the integrity check is what has to notice.
        ASSERT_TRUE(cookies.seek(4096 + 8));
        cookies.write(QByteArray(200, '\x7f'));
    }
    // Taken after the damage, so "unchanged" below means that the damaged bytes were left exactly
    // as they are.
    const QStringList before = byteListing(home);
    const auto items = PrivacyScanner::performPrivacyScan({home, true, 0});
    const PrivacyCleanOutcome outcome =
        PrivacyScanner::cleanItems(itemsWith(items, {"chromium_history", "chromium_cookies"}), home);
    EXPECT_FALSE(QFileInfo::exists(profile + "/History"));
    EXPECT_FALSE(QFileInfo::exists(profile + "/History-journal"));
    // The false history file and its journal make up 3000 + 100 bytes, and both have to be counted
    // as freed.
    EXPECT_GE(outcome.freedBytes, 3100);
    EXPECT_EQ(linesAt(byteListing(home), {".config/chromium/Default/Cookies"}),
              linesAt(before, {".config/chromium/Default/Cookies"}));
}

// Tests two steps apart: first reading the list, which only turns text into paths, then finding
// the profiles, which decides which of those paths are accepted.
TEST_F(BrowserTracesTest, ProfileListsAreReadAsTextAndNeverLeadOutOfTheHome)
{
    struct ListCase
    {
        const char* ini;
        QStringList paths;
        // Runs parallel to `paths`, one flag for each path found.
        QList<bool> relative;
    };
    // Only "Profile" sections with a path give an entry. In the last case Profile0 has none and
    // adds nothing to either list, while the spaces around "=" and the value are dropped.
    const ListCase cases[] = {
        {"[Profile0]\nName=a\nIsRelative=1\nPath=a.default\n", {"a.default"}, {true}},
        {"[Profile1]\r\nPath=/home/u/ff\r\nIsRelative=0\r\n", {"/home/u/ff"}, {false}},
        // Without "IsRelative=1" a path is taken as it stands.
        {"[Profile0]\nPath=x.default\n", {"x.default"}, {false}},
        {"[Install123]\nDefault=a.default\n[General]\nPath=no\n[BackgroundTasksProfiles]\nPath=no\n", {}, {}},
        {"[Profile0]\nIsRelative=1\n[Profile1]\nPath = spaced \nIsRelative = 1\n", {"spaced"}, {true}},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.ini);
        QList<bool> relative;
        // The reader doesn't judge: "/home/u/ff" comes back as written although no such folder is
        // made here.
        EXPECT_EQ(BrowserProfiles::listedProfilePaths(QByteArray(c.ini), &relative), c.paths);
        EXPECT_EQ(relative, c.relative);
    }

    // A list naming folders up and out of its home, outside the home folder, or through a
    // link finds none of them; the one proper profile is found once.
    QTemporaryDir outside;
    const QString root = home + "/.mozilla/firefox";
    // These folders really exist, so the ones refused are refused for where they are, not for
    // being absent. "../../escaped" from ".mozilla/firefox" leads to "escaped" in the home folder:
    // still the user's own, but outside the browser's home.
    for (const QString& folder : {outside.path() + "/abs", home + "/escaped", root + "/good.default"})
        QDir().mkpath(folder);
    // The link itself sits in the proper place under a plausible name; only its target lies
    // outside.
    QFile::link(outside.path(), root + "/linked.default");
    QFile ini(root + "/profiles.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Profile0]\nIsRelative=1\nPath=../../escaped\n[Profile1]\nIsRelative=0\nPath=" +
              QFile::encodeName(outside.path()) + "/abs\n[Profile2]\nIsRelative=1\nPath=linked.default\n"
              "[Profile3]\nIsRelative=1\nPath=good.default\n");
    // Closed before the search, so that the buffered text is in the file when it's read.
    ini.close();
    writeFile(root + "/good.default/prefs.js", 10);
    // Chromium's profile folders by name only.
    for (const char* name : {"Default", "Profile 3", "Profile x", "System Profile", "Guest Profile", "Crashpad"})
        QDir().mkpath(home + "/.config/chromium/" + name);

    const auto firefox = BrowserProfiles::find(*platform::linuxBrowser("firefox"), home);
    // Fatal, because the first entry is used below.
    ASSERT_EQ(firefox.size(), 1u);
    EXPECT_EQ(firefox[0].folder, root + "/good.default");
    // A relative profile has its cache under the matching cache root by the same name, even though
    // that folder wasn't created here.
    EXPECT_EQ(firefox[0].caches.at(0).path, home + "/.cache/mozilla/firefox/good.default");
    QStringList chromium;
    for (const BrowserProfile& profile : BrowserProfiles::find(*platform::linuxBrowser("chromium"), home))
        chromium << QFileInfo(profile.folder).fileName();
    // "Default" and "Profile" with a number are accepted. "Profile x", the system and guest
    // profiles and "Crashpad" are not, although they lie in the same folder.
    EXPECT_EQ(chromium, (QStringList{"Default", "Profile 3"}));
}

// Ties the documentation to the table: a home added there fails this test until the readme names
// both of its folders.
TEST(BrowserHomesTest, TheSweepersReadmeNamesEveryPlaceOfTheTable)
{
    // The path comes in as a macro from the build, so the test reads the readme in the source
    // tree.
    QFile readme(QStringLiteral(ZELVIX_SWEEPERS_README));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    for (const platform::LinuxBrowser& browser : platform::linuxBrowsers()) {
        for (const platform::BrowserHome& place : browser.homes) {
            // The backticks make the whole path match. Without them ".cache/chromium" would
            // already be found inside "snap/chromium/common/.cache/chromium".
            EXPECT_TRUE(text.contains('`' + place.profiles + '`')) << place.profiles.toStdString();
            EXPECT_TRUE(text.contains('`' + place.caches + '`')) << place.caches.toStdString();
        }
    }
}
