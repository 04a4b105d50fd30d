// The uninstaller's model over a fixture system root and home: the installed bundles, an
// application's data, orphaned data, and moves to the fixture Trash.

#include "apps/AppUninstaller.h"
#include "BinaryPropertyList.h"
#include "maintenance/MaintenanceActions.h"
#include "UninstallerFixture.h"

#include "ByteListing.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cctype>
#include <string>

using namespace zelvix;
using namespace zelvix::test;

namespace {

// Runs the uninstaller's model against a small system root and home built on disk for each test,
// so listing, matching and moving work on real files. A test plants bundles and Library entries,
// makes an uninstaller from the fixture, and compares what it reports with the planted names and
// sizes. A table of single entries covers the matching rules, and larger layouts cover grouping
// and order. The removal tests first take a listing, then pass it back to be moved, and compare
// the returned bytes with the difference between two listings of the fixture's tree.
QStringList namesOf(const std::vector<InstalledApp>& apps)
{
    QStringList names;
    for (const InstalledApp& app : apps)
        names << app.name;
    return names;
}

class AppUninstallerTest : public ::testing::Test
{
protected:
    // The default locale is shared by the whole process, so it is fixed for results that depend on
    // it and TearDown puts the system's back for later tests.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    UninstallerFixture fx;
};

TEST_F(AppUninstallerTest, InstalledAppsListsEachBundleOnceByNameWithItsIdentifierAndSize)
{
    const QString apps = fx.system(QStringLiteral("Applications"));
    fx.bundle(apps, QStringLiteral("zeta.app"), QStringLiteral("com.example.zeta"), 300);
    fx.bundle(apps, QStringLiteral("Alpha.app"), {}, 50);
    // None of these three is listed: an ending in capitals, a name that starts with a dot, and a
    // plain file.
    fx.bundle(apps, QStringLiteral("Foo.APP"), QStringLiteral("com.example.upper"));
    fx.bundle(apps, QStringLiteral(".Hidden.app"), QStringLiteral("com.example.hidden"));
    fx.file(apps + QStringLiteral("/notes.txt"), 10);
    // A binary Info.plist in the home's Applications, and one that does not parse.
    const QString binary =
        fx.bundle(fx.home(QStringLiteral("Applications")), QStringLiteral("beta.app"), {}, 20);
    // The bundle was made without an identifier. Its Info.plist is put in place here and then
    // overwritten with the binary form.
    fx.file(binary + QStringLiteral("/Contents/Info.plist"), 0);
    QFile info(binary + QStringLiteral("/Contents/Info.plist"));
    ASSERT_TRUE(info.open(QIODevice::WriteOnly));
    info.write(binaryPropertyList(UninstallerFixture::infoPlist(QStringLiteral("com.example.beta"))));
    // Closing writes out the buffered bytes, so the listing below reads a whole property list.
    info.close();
    const QString broken =
        fx.bundle(fx.system(QStringLiteral("Applications/Utilities")), QStringLiteral("Alpha.app"));
    // Three bytes are no property list. The bundle must still be listed, just without an
    // identifier.
    fx.file(broken + QStringLiteral("/Contents/Info.plist"), 3);
    // A link is listed as the link: what it points at is neither read nor measured.
    QDir().mkpath(fx.path(QStringLiteral("elsewhere/Real.app/Contents")));
    fx.file(fx.path(QStringLiteral("elsewhere/Real.app/Contents/big")), 5000);
    ASSERT_TRUE(
        QFile::link(fx.path(QStringLiteral("elsewhere/Real.app")), apps + QStringLiteral("/Linked.app")));

    const auto listed = fx.uninstaller().installedApps();

    // Names are ordered without regard to case: beta stands between Alpha and Linked, where a
    // plain character comparison would put it after Linked.
    ASSERT_EQ(namesOf(listed),
              QStringList({QStringLiteral("Alpha"), QStringLiteral("Alpha"), QStringLiteral("beta"),
                           QStringLiteral("Linked"), QStringLiteral("zeta")}));
    EXPECT_EQ(listed[0].id, apps + QStringLiteral("/Alpha.app")) << "equal names keep the roots' order";
    EXPECT_EQ(listed[1].id, broken);
    EXPECT_EQ(listed[1].bundleIdentifier, std::nullopt);
    EXPECT_EQ(listed[2].bundleIdentifier, QStringLiteral("com.example.beta"));
    EXPECT_EQ(listed[3].bundleIdentifier, std::nullopt);
    // Following the link would have counted the 5000 bytes of its target.
    EXPECT_EQ(listed[3].sizeBytes, 0);
    EXPECT_EQ(listed[4].bundleIdentifier, QStringLiteral("com.example.zeta"));
    for (const InstalledApp& app : listed)
        EXPECT_EQ(app.sizeBytes, MaintenanceActions::directorySize(app.id)) << app.id.toStdString();
    // The loop ties the sizes to directorySize(); this check ties one of them to known numbers,
    // the 300 bytes planted plus the length of the Info.plist.
    EXPECT_EQ(listed[4].sizeBytes,
              300 + UninstallerFixture::infoPlist(QStringLiteral("com.example.zeta")).size());
}

TEST(AppUninstallerSharedRoot, AFolderReachedThroughTwoRootsIsListedOnce)
{
    UninstallerFixture fx;
    fx.bundle(fx.system(QStringLiteral("Applications")), QStringLiteral("Foo.app"));
    AppUninstallerEnvironment env = fx.environment();
    // The same folder is given for both paths, so its Applications folder is reached twice and Foo
    // would appear twice if the roots were simply joined.
    env.paths = platform::HostPaths(fx.path(QStringLiteral("system")), fx.path(QStringLiteral("system")));

    EXPECT_EQ(namesOf(AppUninstaller(env).installedApps()), QStringList({QStringLiteral("Foo")}));
}

/// One Library entry against a set of installed applications: whether it is data of the
/// first of them, and the orphan group it falls in ("" for none).
struct EntryCase
{
    // Path relative to the fixture's home. It also goes into the test's name.
    const char* entry;
    std::vector<std::pair<const char*, const char*>> installed; // name, identifier ("" for none)
    // Checked against the first installed application, the one passed to leftovers().
    bool leftoverOfFirst;
    // Compared with the group's display name, so case counts: "Example" and "example" are
    // different results.
    const char* orphanGroup;
    /// 0 for an empty folder.
    qsizetype bytes = 10;
};

// Stands above the table because the rows copy it: objects in one source file are initialised in
// the order they are defined.
const std::vector<std::pair<const char*, const char*>> editor = {{"Editor", "com.example.editor"}};

// An entry can be neither data nor orphan. Caches/com.example.editorial merely begins like
// com.example.editor, so it is not the editor's data, yet it is not offered as an orphan either.
// The installed list decides as much as the name: Caches/com.example.editor is data when Editor
// has that identifier, but falls in group "example" when Editor has none. When a rule changes, add
// a row for the entry on each side of it.
const EntryCase entryCases[] = {
    // The application's own data, by identifier and by name.
    {"Library/Preferences/com.example.editor.plist", editor, true, ""},
    {"Library/Preferences/com.example.editor.agent.plist", editor, true, ""},
    {"Library/Caches/COM.EXAMPLE.EDITOR", editor, true, ""},
    {"Library/Saved Application State/Editor.savedState", editor, true, ""},
    {"Library/Logs/editor", editor, true, ""},
    {"Library/Caches/com.example.editorial", editor, false, ""},
    {"Library/Caches/Editor Helper", editor, false, ""},
    {"Library/Application Support/Editor", {{"Editor", ""}}, true, ""},
    {"Library/Caches/com.example.editor", {{"Editor", ""}}, false, "example"},
    // An installed application's empty folder is still its data; a removed one's is no orphan.
    {"Library/Application Support/Editor", editor, true, "", 0},
    {"Library/Application Support/com.gone.tool", editor, false, "", 0},
    // The system's and our own data are never orphaned.
    {"Library/Application Support/SystemHelper", editor, false, ""},
    {"Library/Caches/apple-support", editor, false, ""},
    {"Library/Caches/com.apple.Safari", editor, false, ""},
    {"Library/Caches/com.zelvix.app", editor, false, ""},
    {"Library/Caches/ze.lvix.cache", editor, false, ""},
    {"Library/Preferences/ByHost", editor, false, ""},
    // Dotted names are compared with identifiers, undotted ones with names.
    {"Library/Caches/com.example.tool.savedState", {{"Tool", "com.example.tool"}}, true, ""},
    {"Library/Caches/com.example", {{"Tool", "com.example.tool"}}, false, ""},
    {"Library/Caches/ExampleToolCache", {{"ExampleTool", "org.other.x"}}, false, ""},
    {"Library/Caches/de.example.photoeditor", editor, false, "Example"},
    {"Library/Caches/com.gone.tool.plist", editor, false, "gone.tool"},
    {"Library/Caches/LonelyCache", editor, false, "LonelyCache"},
    // Wrapped identifiers and vendor folders of installed applications are live data.
    {"Library/Group Containers/group.com.example.editor", editor, false, ""},
    {"Library/Group Containers/ABCDE12345.com.example.editor", editor, false, ""},
    {"Library/Group Containers/ABCDE12345.com.gone.suite", editor, false, "gone"},
    {"Library/Application Support/example", editor, false, ""},
    {"Library/Application Support/Google", {{"Google Chrome", "com.google.Chrome"}}, false, ""},
};

// Holds no state: the test body builds a fixture for its row, so the entry of one row cannot show
// up in the scan of another.
class EntryRules : public ::testing::TestWithParam<EntryCase>
{
};

// The row's entry is the one thing planted in Library, so a leftover or an orphan group that turns
// up must be that entry.
TEST_P(EntryRules, DecideDataAndOrphans)
{
    const EntryCase& c = GetParam();
    UninstallerFixture fx;
    std::vector<InstalledApp> installed;
    for (const auto& [name, identifier] : c.installed) {
        // The bundle is put on disk and also described by hand: leftovers() is handed the record,
        // while scanOrphanedLeftovers() takes no list and has to find the installed applications
        // itself.
        const QString bundle = fx.bundle(fx.system(QStringLiteral("Applications")),
                                         QLatin1String(name) + ".app", QLatin1String(identifier));
        // An empty identifier in the table becomes nullopt, the form installedApps() gives for a
        // bundle without one, rather than a present but empty string.
        installed.push_back({bundle, QLatin1String(name),
                             *identifier ? std::optional<QString>(QLatin1String(identifier)) : std::nullopt,
                             0});
    }
    const QString entry = fx.home(QLatin1String(c.entry));
    // Zero bytes means an empty folder, not an empty file, so the entry is made with mkpath.
    if (c.bytes > 0)
        fx.file(entry, c.bytes);
    else
        QDir().mkpath(entry);
    const AppUninstaller uninstaller = fx.uninstaller();

    const auto leftovers = uninstaller.leftovers(installed.front());
    const bool isLeftover = std::any_of(leftovers.cbegin(), leftovers.cend(),
                                        [&](const AppLeftover& item) { return item.id == entry; });
    EXPECT_EQ(isLeftover, c.leftoverOfFirst);
    if (isLeftover) {
        EXPECT_EQ(leftovers.front().sizeBytes, c.bytes);
    }

    // Stays empty when the scan finds nothing, which is what rows without an orphan group expect.
    QString group;
    for (const OrphanedAppGroup& found : uninstaller.scanOrphanedLeftovers()) {
        EXPECT_EQ(found.items.front().id, entry);
        group = found.appName;
    }
    EXPECT_EQ(group, QLatin1String(c.orphanGroup));
}

// Named by row and entry, so each case keeps its name from build to build.
INSTANTIATE_TEST_SUITE_P(AppUninstaller, EntryRules, ::testing::ValuesIn(entryCases),
                         [](const ::testing::TestParamInfo<EntryCase>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // rest of the path is replaced: row 4 becomes 4_Library_Logs_editor.
                             // The index keeps names unique where an entry is used twice, as
                             // Application Support/Editor is in rows 7 and 9. The cast matters
                             // because isalnum is undefined for negative values.
                             std::string name = std::to_string(info.index) + "_" + info.param.entry;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

TEST_F(AppUninstallerTest, LibraryScansFindDirectEntriesOnlyAndGroupByReadableName)
{
    const QString bundle = fx.bundle(fx.system(QStringLiteral("Applications")), QStringLiteral("Editor.app"),
                                     QStringLiteral("com.example.editor"));
    // The file lies two levels down, but the leftover is the direct entry, Application
    // Support/Editor, with the 700 bytes inside it.
    fx.file(fx.home(QStringLiteral("Library/Application Support/Editor/cache/a")), 700);
    fx.file(fx.home(QStringLiteral("Library/Caches/com.example.editor/b")), 900);
    fx.file(fx.home(QStringLiteral("Library/Logs/Editor.log")), 30);
    fx.file(fx.home(QStringLiteral("Library/Caches/Vendor/com.example.editor")), 5);
    // Orphans: two names differing in case form one group named after the first; a name of a
    // bundle still on disk is no orphan.
    fx.file(fx.home(QStringLiteral("Library/Application Support/Lonely/x")), 100);
    fx.file(fx.home(QStringLiteral("Library/Caches/lonely")), 400);
    fx.file(fx.home(QStringLiteral("Library/Caches/Other/y")), 50);
    fx.file(fx.home(QStringLiteral("Library/Caches/Stray")), 60);
    // A one-byte file, not a bundle folder: the name on disk is enough to keep Caches/Stray from
    // being an orphan.
    fx.file(fx.home(QStringLiteral("Applications/Stray.app")), 1);
    const AppUninstaller uninstaller = fx.uninstaller();
    const InstalledApp app = uninstaller.installedApps().front();
    ASSERT_EQ(app.id, bundle);

    const auto leftovers = uninstaller.leftovers(app);
    ASSERT_EQ(leftovers.size(), 3U);
    // Leftovers come largest first: 900, 700, 30. That puts the Caches entry ahead of Application
    // Support, although it was planted later.
    EXPECT_EQ(leftovers[0].id, fx.home(QStringLiteral("Library/Caches/com.example.editor")));
    EXPECT_EQ(leftovers[0].sizeBytes, 900);
    EXPECT_EQ(leftovers[1].sizeBytes, 700);
    EXPECT_EQ(leftovers[2].sizeBytes, 30);

    const auto groups = uninstaller.scanOrphanedLeftovers();
    // The vendor folder holding the nested entry is itself unclaimed.
    ASSERT_EQ(groups.size(), 3U);
    EXPECT_EQ(groups[0].appName, QStringLiteral("Lonely"));
    // The id is the name in lower case, which is what brings Lonely and lonely together.
    EXPECT_EQ(groups[0].id, QStringLiteral("lonely"));
    ASSERT_EQ(groups[0].items.size(), 2U);
    // The 100-byte folder comes before the 400-byte file, so items within a group are not sorted
    // by size as leftovers are.
    EXPECT_EQ(groups[0].items[0].id, fx.home(QStringLiteral("Library/Application Support/Lonely")));
    // 100 from Application Support and 400 from Caches.
    EXPECT_EQ(groups[0].totalBytes(), 500);
    EXPECT_EQ(groups[1].appName, QStringLiteral("Other"));
    EXPECT_EQ(groups[2].appName, QStringLiteral("Vendor"));
}

TEST_F(AppUninstallerTest, ContainersAreSearchedOnlyWithFullDiskAccess)
{
    fx.bundle(fx.system(QStringLiteral("Applications")), QStringLiteral("Editor.app"),
              QStringLiteral("com.example.editor"));
    // One entry of the installed application and one orphan go in each of the two container
    // folders. Group Containers is searched either way, so both counts are 1 without access and 2
    // with it.
    fx.file(fx.home(QStringLiteral("Library/Containers/com.example.editor/data")), 10);
    fx.file(fx.home(QStringLiteral("Library/Containers/org.lost.tool/data")), 10);
    fx.file(fx.home(QStringLiteral("Library/Group Containers/com.example.editor.shared/data")), 10);
    fx.file(fx.home(QStringLiteral("Library/Group Containers/com.gone.other/data")), 10);

    for (const bool access : {false, true}) {
        fx.fullDiskAccess = access;
        // Made anew in each round, after the flag is set, so that it works from an environment
        // with the right access.
        const AppUninstaller uninstaller = fx.uninstaller();
        const auto leftovers = uninstaller.leftovers(uninstaller.installedApps().front());
        const auto groups = uninstaller.scanOrphanedLeftovers();
        EXPECT_EQ(leftovers.size(), access ? 2U : 1U);
        EXPECT_EQ(groups.size(), access ? 2U : 1U);
        EXPECT_EQ(uninstaller.searchFolders().contains(QStringLiteral("Library/Containers")), access);
        // Library/Containers is the one folder that access adds to the other 11.
        EXPECT_EQ(uninstaller.searchFolders().size(), access ? 12 : 11);
    }
}

TEST(AppUninstallerNames, ReadableNamesAndBaseNames)
{
    // A name without dots, or with nothing after its last dot, comes back as it is. Where the
    // result is capitalised, the rest of each word is lowered: "PHOTO editor" gives "Photo
    // Editor".
    const std::pair<const char*, const char*> readable[] = {
        {"com.example.editor", "example.editor"},
        {"de.example.photoeditor", "Photoeditor"},
        {"de.example.PHOTO editor", "Photo Editor"},
        {"Lonely", "Lonely"},
        {"trailing.", "trailing."},
        {"com.spotify.client", "Spotify"},
    };
    for (const auto& [base, expected] : readable)
        EXPECT_EQ(AppUninstaller::readableAppName(QLatin1String(base)), QLatin1String(expected)) << base;
    // Just the last ending is dropped, so com.example.Editor.agent keeps its other dots. A dot
    // with nothing after it, as in "name.", or nothing before it, as in ".hidden", does not mark
    // an ending.
    const std::pair<const char*, const char*> bases[] = {
        {"Editor.savedState", "Editor"},
        {"com.example.Editor.agent", "com.example.Editor"},
        {"name.", "name."},
        {".hidden", ".hidden"},
        {"Foo.App", "Foo"},
        {"plain", "plain"},
    };
    for (const auto& [name, expected] : bases)
        EXPECT_EQ(AppUninstaller::baseName(QLatin1String(name)), QLatin1String(expected)) << name;
}

// Starts each removal test with one installed bundle and three leftovers, listed before anything
// moves, as a caller would hold them when asking for the removal.
class AppRemoval : public AppUninstallerTest
{
protected:
    void SetUp() override
    {
        // An override replaces the base version, so the locale is set only if it is called here.
        AppUninstallerTest::SetUp();
        fx.bundle(fx.system(QStringLiteral("Applications")), QStringLiteral("Editor.app"),
                  QStringLiteral("com.example.editor"), 1000);
        fx.file(fx.home(QStringLiteral("Library/Caches/com.example.editor/c")), 300);
        fx.file(fx.home(QStringLiteral("Library/Preferences/com.example.editor.plist")), 20);
        fx.file(fx.home(QStringLiteral("Library/Logs/Editor/l")), 100);
        const AppUninstaller uninstaller = fx.uninstaller();
        app = uninstaller.installedApps().front();
        // Largest first: items[0] is the cache with 300 bytes, items[1] the log folder with 100,
        // items[2] the preferences with 20. Tests index into this order.
        items = uninstaller.leftovers(app);
        // A fatal failure in SetUp keeps the test body from running, so the bodies can use
        // items[1] without checking the size.
        ASSERT_EQ(items.size(), 3U);
    }

    InstalledApp app;
    std::vector<AppLeftover> items;
};

TEST_F(AppRemoval, UninstallMovesWhatItCanAndCountsOnlyThat)
{
    // Refuses the log folder, so its 100 bytes are missing from the sum below while the other
    // items still go.
    fx.refusingTrash.refused.insert(items[1].id);
    const QStringList before = byteListing(fx.path(QString()));

    const UninstallResult result = fx.uninstaller().uninstall(app, items);

    // What moved, counted as a removal counts: the blocks of its files and folders.
    const QStringList gone = linesGone(before, byteListing(fx.path(QString())));
    EXPECT_EQ(result.bytesMoved, listedBlocks(gone));
    // Contents are added up by file length here, whereas bytesMoved above counts disk blocks, so
    // the two figures need not agree. app.sizeBytes already includes the Info.plist along with the
    // 1000 bytes planted.
    EXPECT_EQ(listedFileBytes(gone), 300 + 20 + app.sizeBytes);
    // Speaks for the bundle alone: it is true although a leftover stayed behind.
    EXPECT_TRUE(result.bundleRemoved);
    EXPECT_TRUE(UninstallerFixture::present(items[1].id));
    EXPECT_FALSE(UninstallerFixture::present(app.id));
    EXPECT_EQ(fx.trashed(), QStringList({QStringLiteral("Editor.app"), QStringLiteral("com.example.editor"),
                                         QStringLiteral("com.example.editor.plist")}));
}

TEST_F(AppRemoval, AFailedBundleMoveIsReported)
{
    fx.refusingTrash.refused.insert(app.id);

    const UninstallResult result = fx.uninstaller().uninstall(app, {});

    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(result, (UninstallResult{0, false}));
    EXPECT_TRUE(UninstallerFixture::present(app.id));
}

TEST_F(AppRemoval, ResetNeverTouchesTheBundle)
{
    const AppUninstaller uninstaller = fx.uninstaller();
    // An empty list moves nothing; reset() does not look up the application's data on its own.
    EXPECT_EQ(uninstaller.reset(app, {}), 0);
    const QStringList before = byteListing(fx.path(QString()));
    const std::int64_t moved = uninstaller.reset(app, items);
    const QStringList gone = linesGone(before, byteListing(fx.path(QString())));
    EXPECT_EQ(moved, listedBlocks(gone));
    EXPECT_EQ(listedFileBytes(gone), 300 + 100 + 20);
    EXPECT_TRUE(UninstallerFixture::present(app.id));
    EXPECT_EQ(fx.trashed().size(), 3);
    // A fresh lookup finds nothing, so the data has really left the places that are searched.
    EXPECT_TRUE(uninstaller.leftovers(app).empty());
}

TEST_F(AppUninstallerTest, OrphanedItemsAndLinksMoveAsThemselves)
{
    QDir().mkpath(fx.path(QStringLiteral("outside/keep")));
    fx.file(fx.path(QStringLiteral("outside/keep/precious")), 5000);
    // QFile::link does not create parent folders, so Caches has to exist first.
    QDir().mkpath(fx.home(QStringLiteral("Library/Caches")));
    // Despite its name the link has a real target. Had the move followed it, the 5000-byte file
    // would have left or been counted.
    ASSERT_TRUE(QFile::link(fx.path(QStringLiteral("outside/keep")),
                            fx.home(QStringLiteral("Library/Caches/Dangling"))));
    fx.file(fx.home(QStringLiteral("Library/Logs/Gone/x")), 40);
    const AppUninstaller uninstaller = fx.uninstaller();

    const auto groups = uninstaller.scanOrphanedLeftovers();
    // The move takes a flat list, so the items of the groups are joined: here the link and the
    // Gone folder.
    std::vector<AppLeftover> items;
    for (const OrphanedAppGroup& group : groups)
        items.insert(items.end(), group.items.begin(), group.items.end());
    ASSERT_EQ(items.size(), 2U);

    // The link moves as itself and frees no file's bytes: what left is the one file.
    const QStringList before = byteListing(fx.path(QString()));
    const std::int64_t moved = uninstaller.trashOrphanedItems(items);
    const QStringList gone = linesGone(before, byteListing(fx.path(QString())));
    EXPECT_EQ(moved, listedBlocks(gone));
    EXPECT_EQ(listedFileBytes(gone), 40);
    EXPECT_TRUE(UninstallerFixture::present(fx.path(QStringLiteral("outside/keep/precious"))));
    EXPECT_EQ(fx.trashed(), QStringList({QStringLiteral("Dangling"), QStringLiteral("Gone")}));
}

} // namespace
