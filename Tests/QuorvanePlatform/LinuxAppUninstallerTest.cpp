// The uninstaller over a fixture Linux home: an application's data found by its names and
// only by its whole names, an uninstall that moves exactly its own items to the Trash, a
// user's Flatpak removed by the (stand-in) flatpak tool, system applications left alone,
// and the orphan scan that never lists an installed program's folder.

#include "apps/AppUninstaller.h"
#include "LinuxHomeFixture.h"

#include "ByteListing.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <algorithm>

using namespace zelvix;
using namespace zelvix::test;

namespace {

// Builds the same home for each test: Foo and Foobar with their own entries, a user's Flatpak, a
// system program Bar and an AppImage Baz, each with data. The names overlap on purpose, so a match
// by prefix would show up as a wrong path. Tests add their own files on top and then ask a new
// AppUninstaller, which sees the files as they are at that moment.
class LinuxAppUninstallerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Keeps results from depending on the locale of the machine; TearDown puts the system's
        // back.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Drops the closing slash, since the entry below and leftoverPaths both count on a home
        // without one.
        home = fx.home(QString()).chopped(1);
        // foo: its own entry, its program in a folder of its name, its data; foobar beside it.
        fx.file(fx.home(QStringLiteral("opt/foo/bin/foo")), 40);
        // This file's 60 bytes and the program's 40 reappear in the size expected of Foo.
        fx.file(fx.home(QStringLiteral("opt/foo/lib/libfoo.so")), 60);
        // Gives three names to match by: the entry's foo, the shown Foo and the window class
        // FooWin. The %U is a placeholder for arguments and no part of the program's path.
        fx.userEntry(QStringLiteral("foo"), "Name=Foo\nExec=" + home.toUtf8() +
                                                "/opt/foo/bin/foo %U\nIcon=foo\nStartupWMClass=FooWin\n");
        // Here Exec holds a bare name, which has to be looked up; the listing test expects it to
        // be found in this folder.
        fx.file(fx.home(QStringLiteral(".local/bin/foobar")), 30);
        fx.userEntry(QStringLiteral("foobar"), "Name=Foobar\nExec=foobar\n");
        // Five folders belong to Foo and three to Foobar. .config/foo-old and .config/foo.bak only
        // begin like Foo's name and must stay, as must the text file beside the entries. Each file
        // has 10 bytes.
        for (const char* data : {".config/foo/settings.ini", ".cache/foo/blob", ".local/share/foo/db",
                                 ".local/state/FOO/log", ".config/FooWin/window", ".config/foobar/settings.ini",
                                 ".cache/foobar/blob", ".local/share/foobar/db", ".config/foo-old/x",
                                 ".config/foo.bak", ".local/share/applications/other.txt"})
            fx.file(fx.home(QString::fromUtf8(data)), 10);
        fx.flatpak(fx.home(QStringLiteral(".local/share/flatpak")), QStringLiteral("org.example.Flat"), "Flat", "3.1");
        fx.file(fx.home(QStringLiteral(".var/app/org.example.Flat/config/x")), 25);
        fx.file(fx.system(QStringLiteral("usr/bin/bar")), 70);
        fx.systemEntry(QStringLiteral("bar"), "Name=Bar\nExec=bar\n");
        fx.file(fx.home(QStringLiteral(".config/bar/rc")), 5);
        // No entry starts this image, so its name Baz has to come from the file name, without the
        // version and architecture.
        fx.appImage(fx.home(QStringLiteral("Applications/Baz-1.2.3-x86_64.AppImage")), 2, 300);
        fx.file(fx.home(QStringLiteral(".config/Baz/rc")), 7);
    }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    // Lists the applications anew on each call, so files a test has just added count. If the name
    // is missing, the test fails and gets an empty InstalledApp, and the end iterator is never
    // followed.
    InstalledApp app(const QString& name) const
    {
        const auto apps = AppUninstaller(fx.linuxEnvironment()).installedApps();
        const auto it = std::find_if(apps.cbegin(), apps.cend(), [&name](const InstalledApp& a) { return a.name == name; });
        EXPECT_NE(it, apps.cend()) << name.toStdString();
        return it == apps.cend() ? InstalledApp{} : *it;
    }
    // Gives the data found for an application as sorted paths relative to the home, so tests can
    // compare them with short literals in any order of discovery.
    QStringList leftoverPaths(const InstalledApp& of) const
    {
        QStringList paths;
        // Cuts off the home and the slash after it.
        for (const AppLeftover& item : AppUninstaller(fx.linuxEnvironment()).leftovers(of))
            paths << item.id.mid(home.size() + 1);
        paths.sort();
        return paths;
    }

    // Mutable so that the const helpers above can call the fixture's methods.
    mutable LinuxHomeFixture fx;
    QString home;
};

TEST_F(LinuxAppUninstallerTest, ListsTheLinuxApplicationsWithWhoMayRemoveThem)
{
    const auto apps = AppUninstaller(fx.linuxEnvironment()).installedApps();
    QStringList names;
    for (const InstalledApp& a : apps)
        names << a.name;
    // The order is part of the check: the list comes sorted by name, not by where the applications
    // were found.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Bar"), QStringLiteral("Baz"), QStringLiteral("Flat"),
                                  QStringLiteral("Foo"), QStringLiteral("Foobar")}));

    const InstalledApp foo = app(QStringLiteral("Foo"));
    EXPECT_EQ(foo.origin, AppOrigin::userEntry);
    EXPECT_EQ(foo.id, fx.home(QStringLiteral(".local/share/applications/foo.desktop")));
    // The whole folder counts as Foo's own because it bears its name, not just the program inside
    // it.
    EXPECT_EQ(foo.ownItems, QStringList{fx.home(QStringLiteral("opt/foo"))});
    EXPECT_EQ(foo.iconName, QStringLiteral("foo"));
    // The entry file itself counts too: its size plus 100 bytes from the two files in opt/foo.
    EXPECT_EQ(foo.sizeBytes, QFileInfo(foo.id).size() + 40 + 60);
    EXPECT_TRUE(foo.canUninstall());
    EXPECT_EQ(app(QStringLiteral("Foobar")).ownItems, QStringList{fx.home(QStringLiteral(".local/bin/foobar"))})
        << "a shared program folder is never taken, only the program";

    const InstalledApp bar = app(QStringLiteral("Bar"));
    EXPECT_EQ(bar.origin, AppOrigin::system);
    // A system application can't be uninstalled from here; instead the result names its package
    // and the command a user could run.
    EXPECT_FALSE(bar.canUninstall());
    EXPECT_EQ(bar.packageName, QStringLiteral("bar-pkg"));
    EXPECT_EQ(bar.removalCommand, QStringLiteral("sudo apt remove bar-pkg"));

    const InstalledApp flat = app(QStringLiteral("Flat"));
    EXPECT_EQ(flat.origin, AppOrigin::flatpakUser);
    EXPECT_EQ(flat.version, QStringLiteral("3.1"));
    EXPECT_GT(flat.sizeBytes, 500);
    EXPECT_EQ(app(QStringLiteral("Baz")).sizeBytes, 300);
}

TEST_F(LinuxAppUninstallerTest, AnApplicationsDataIsMatchedByItsWholeNamesOnly)
{
    // FOO matches without regard to case, and FooWin through the window class. Capitals sort
    // before small letters, hence .config/FooWin before .config/foo.
    EXPECT_EQ(leftoverPaths(app(QStringLiteral("Foo"))),
              (QStringList{QStringLiteral(".cache/foo"), QStringLiteral(".config/FooWin"), QStringLiteral(".config/foo"),
                           QStringLiteral(".local/share/foo"), QStringLiteral(".local/state/FOO")}));
    EXPECT_EQ(leftoverPaths(app(QStringLiteral("Foobar"))),
              (QStringList{QStringLiteral(".cache/foobar"), QStringLiteral(".config/foobar"),
                           QStringLiteral(".local/share/foobar")}));
    // A Flatpak's data is found by its application id, not by its shown name Flat.
    EXPECT_EQ(leftoverPaths(app(QStringLiteral("Flat"))), QStringList{QStringLiteral(".var/app/org.example.Flat")});
    // Data is listed for a system application as well, although the program itself can't be
    // removed.
    EXPECT_EQ(leftoverPaths(app(QStringLiteral("Bar"))), QStringList{QStringLiteral(".config/bar")});
    EXPECT_EQ(leftoverPaths(app(QStringLiteral("Baz"))), QStringList{QStringLiteral(".config/Baz")});
}

TEST_F(LinuxAppUninstallerTest, UninstallMovesExactlyTheApplicationsOwnItemsToTheTrash)
{
    const InstalledApp foo = app(QStringLiteral("Foo"));
    const AppUninstaller uninstaller(fx.linuxEnvironment());
    const auto leftovers = uninstaller.leftovers(foo);
    // Both listings have to be taken before the uninstall: homeListing tells which paths vanished
    // or changed, byteListing gives the sizes of what went.
    const auto before = fx.homeListing();
    const QStringList bytesBefore = byteListing(fx.home(QString()));

    const UninstallResult result = uninstaller.uninstall(foo, leftovers);
    const QStringList gone = linesGone(bytesBefore, byteListing(fx.home(QString())));

    const auto after = fx.homeListing();
    QStringList removed;
    // Each earlier path must either be gone, and then appear in the list below, or have kept its
    // recorded value.
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (!after.contains(it.key()))
            removed << it.key();
        else
            EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
    }
    EXPECT_EQ(removed, (QStringList{
                           QStringLiteral(".cache/foo"), QStringLiteral(".cache/foo/blob"),
                           QStringLiteral(".config/FooWin"), QStringLiteral(".config/FooWin/window"),
                           QStringLiteral(".config/foo"), QStringLiteral(".config/foo/settings.ini"),
                           QStringLiteral(".local/share/applications/foo.desktop"), QStringLiteral(".local/share/foo"),
                           QStringLiteral(".local/share/foo/db"), QStringLiteral(".local/state/FOO"),
                           QStringLiteral(".local/state/FOO/log"), QStringLiteral("opt/foo"),
                           QStringLiteral("opt/foo/bin"), QStringLiteral("opt/foo/bin/foo"),
                           QStringLiteral("opt/foo/lib"), QStringLiteral("opt/foo/lib/libfoo.so"),
                       }));
    // Nothing new may appear among the listed paths either.
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        EXPECT_TRUE(before.contains(it.key())) << it.key().toStdString();
    EXPECT_TRUE(result.bundleRemoved);
    // What moved, counted as a removal counts: the blocks of its files and folders.
    EXPECT_EQ(result.bytesMoved, listedBlocks(gone));
    // Foo's listed size covers its entry and its program folder; the rest is its five data files
    // of 10 bytes.
    EXPECT_EQ(listedFileBytes(gone), foo.sizeBytes + 5 * 10);
    QStringList trashed = fx.trashed();
    // The entry, opt/foo and five data folders make seven. Four of them are named foo, so the
    // count also shows that none replaced another in the Trash.
    EXPECT_EQ(trashed.size(), 7) << trashed.join(u' ').toStdString();
    EXPECT_TRUE(trashed.contains(QStringLiteral("foo.desktop")));
    EXPECT_TRUE(trashed.contains(QStringLiteral("FooWin")));
}

TEST_F(LinuxAppUninstallerTest, AProgramTwoEntriesStartIsNeitherOnesOwn)
{
    fx.file(fx.home(QStringLiteral("bin/launch.sh")), 12);
    // Both entries start the same script and differ only in the argument, so removing one along
    // with its program would break the other.
    const QByteArray exec = "Exec=" + fx.home(QStringLiteral("bin/launch.sh")).toUtf8();
    fx.userEntry(QStringLiteral("one"), "Name=One\n" + exec + " one\n");
    fx.userEntry(QStringLiteral("two"), "Name=Two\n" + exec + " two\n");
    const InstalledApp one = app(QStringLiteral("One"));
    // With nothing of its own, the uninstall below takes just the entry file and leaves the
    // script.
    EXPECT_TRUE(one.ownItems.isEmpty());

    AppUninstaller(fx.linuxEnvironment()).uninstall(one, {});

    EXPECT_FALSE(UninstallerFixture::present(one.id));
    EXPECT_TRUE(UninstallerFixture::present(fx.home(QStringLiteral("bin/launch.sh"))));
}

TEST_F(LinuxAppUninstallerTest, AnAppImageGoesToTheTrashAndItsEntryWithIt)
{
    const QString image = fx.home(QStringLiteral("Applications/Baz-1.2.3-x86_64.AppImage"));
    // Now both the image and an entry stand for Baz. The origin must remain appImage, and the
    // entry must go with the image or it would start a file that no longer exists.
    fx.userEntry(QStringLiteral("appimagekit_baz"), "Name=Baz\nExec=" + image.toUtf8() + " %U\n");
    const InstalledApp baz = app(QStringLiteral("Baz"));
    ASSERT_EQ(baz.origin, AppOrigin::appImage);

    // The empty list means that no data was chosen, so .config/Baz has to survive.
    const UninstallResult result = AppUninstaller(fx.linuxEnvironment()).uninstall(baz, {});

    EXPECT_TRUE(result.bundleRemoved);
    EXPECT_FALSE(UninstallerFixture::present(image));
    EXPECT_FALSE(UninstallerFixture::present(fx.home(QStringLiteral(".local/share/applications/appimagekit_baz.desktop"))));
    EXPECT_TRUE(UninstallerFixture::present(fx.home(QStringLiteral(".config/Baz")))) << "data only when given";
    EXPECT_EQ(fx.trashed().size(), 2);
}

TEST_F(LinuxAppUninstallerTest, AUsersFlatpakIsRemovedByTheFlatpakToolAndItsDataMovesToTheTrash)
{
    const InstalledApp flat = app(QStringLiteral("Flat"));
    const AppUninstaller uninstaller(fx.linuxEnvironment());
    const auto leftovers = uninstaller.leftovers(flat);
    // Only the data folder is listed, because the tool, not the Trash, deals with the bundle under
    // .local/share/flatpak.
    const QStringList dataBefore = byteListing(fx.home(QStringLiteral(".var")));

    const UninstallResult result = uninstaller.uninstall(flat, leftovers);
    const QStringList dataGone = linesGone(dataBefore, byteListing(fx.home(QStringLiteral(".var"))));

    EXPECT_EQ(fx.calls(fx.flatpakTool()),
              QStringList{QStringLiteral("uninstall --user --noninteractive org.example.Flat")});
    EXPECT_TRUE(result.bundleRemoved);
    // The bundle the tool removed counts its listed size; the data moved its blocks.
    EXPECT_EQ(result.bytesMoved, flat.sizeBytes + listedBlocks(dataGone));
    EXPECT_EQ(listedFileBytes(dataGone), 25);
    EXPECT_FALSE(UninstallerFixture::present(fx.home(QStringLiteral(".var/app/org.example.Flat"))));
    // Just the data folder is in the Trash, under the application's id; the bundle never goes
    // there.
    EXPECT_EQ(fx.trashed(), QStringList{QStringLiteral("org.example.Flat")});
}

TEST_F(LinuxAppUninstallerTest, AFailingFlatpakToolRemovesNothingItReportsRemoved)
{
    fx.script(fx.flatpakTool(), "#!/bin/sh\nexit 1\n");
    const InstalledApp flat = app(QStringLiteral("Flat"));

    const UninstallResult result = AppUninstaller(fx.linuxEnvironment()).uninstall(flat, {});

    // The tool's exit status decides: after a failure the bundle isn't reported as removed and no
    // bytes are counted.
    EXPECT_FALSE(result.bundleRemoved);
    EXPECT_EQ(result.bytesMoved, 0);
    EXPECT_TRUE(UninstallerFixture::present(flat.id));
}

TEST_F(LinuxAppUninstallerTest, ASystemApplicationIsNeverRemovedOnlyItsGivenData)
{
    const InstalledApp bar = app(QStringLiteral("Bar"));
    const AppUninstaller uninstaller(fx.linuxEnvironment());
    const auto leftovers = uninstaller.leftovers(bar);
    const QStringList before = byteListing(fx.home(QString()));

    // The uninstall is asked for even though canUninstall is false for Bar; it must then move the
    // given data and nothing else.
    const UninstallResult result = uninstaller.uninstall(bar, leftovers);
    const QStringList gone = linesGone(before, byteListing(fx.home(QString())));

    EXPECT_FALSE(result.bundleRemoved);
    EXPECT_EQ(result.bytesMoved, listedBlocks(gone));
    // The single file .config/bar/rc holds these 5 bytes.
    EXPECT_EQ(listedFileBytes(gone), 5);
    EXPECT_TRUE(UninstallerFixture::present(fx.system(QStringLiteral("usr/share/applications/bar.desktop"))));
    EXPECT_TRUE(UninstallerFixture::present(fx.system(QStringLiteral("usr/bin/bar"))));
    // The flatpak tool has no part in removing a system application's data.
    EXPECT_TRUE(fx.calls(fx.flatpakTool()).isEmpty());
}

TEST_F(LinuxAppUninstallerTest, TheOrphanScanListsOnlyDataThatSaysItsProgramIsGone)
{
    // Installed programs' folders, by every name they go by.
    fx.file(fx.system(QStringLiteral("usr/bin/code")), 10);
    // The folder Code is tied to this program by its window class and by the entry's name without
    // regard to case.
    fx.systemEntry(QStringLiteral("code"), "Name=Visual Studio Code\nExec=/usr/bin/code %F\nStartupWMClass=Code\n");
    fx.file(fx.home(QStringLiteral(".config/Code/User/settings.json")), 20);
    // An entry hidden from menus still means an installed program, so .var/app/helper must not be
    // listed.
    fx.userEntry(QStringLiteral("helper"), "Name=Helper\nExec=helper\nNoDisplay=true\n");
    fx.file(fx.home(QStringLiteral(".var/app/helper/x")), 20);
    // Removed programs: a Flatpak's data and its namesakes, a well-known folder.
    fx.file(fx.home(QStringLiteral(".var/app/org.gone.Tool/data/x")), 100);
    // The same id in a second place: it has to join the Flatpak's data in one group, not form
    // another.
    fx.file(fx.home(QStringLiteral(".config/org.gone.Tool/rc")), 10);
    fx.file(fx.home(QStringLiteral(".config/discord/blob")), 50);
    // An empty data folder holds nothing to remove, and no group is expected for it.
    QDir().mkpath(fx.home(QStringLiteral(".var/app/org.gone.Empty")));
    // Nothing says whose these are: when in doubt, not listed.
    fx.file(fx.home(QStringLiteral(".config/mysterious/rc")), 500);
    // A cache folder that belongs to no listed application is not proof of a removed one, however
    // large it is.
    fx.file(fx.home(QStringLiteral(".cache/fontconfig/x")), 500);

    const auto groups = AppUninstaller(fx.linuxEnvironment()).scanOrphanedLeftovers();

    ASSERT_EQ(groups.size(), 2u);
    // The group's id is the last two parts of org.gone.Tool in small letters.
    EXPECT_EQ(groups[0].id, QStringLiteral("gone.tool"));
    ASSERT_EQ(groups[0].items.size(), 2u);
    // Within the group .config comes before .var, so the items are expected in path order.
    EXPECT_EQ(groups[0].items[0].id, fx.home(QStringLiteral(".config/org.gone.Tool")));
    EXPECT_EQ(groups[0].items[1].id, fx.home(QStringLiteral(".var/app/org.gone.Tool")));
    EXPECT_EQ(groups[1].appName, QStringLiteral("Discord"));
    EXPECT_EQ(groups[1].items.size(), 1u);
}

TEST_F(LinuxAppUninstallerTest, AWellKnownFolderIsAnOrphanOnceItsProgramIsGone)
{
    // The same folder that was left out in the previous test is listed here, as no entry for its
    // program exists yet. The shown name can't come from an entry and so has to be known to the
    // scan.
    fx.file(fx.home(QStringLiteral(".config/Code/User/settings.json")), 20);
    const auto groups = AppUninstaller(fx.linuxEnvironment()).scanOrphanedLeftovers();
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].appName, QStringLiteral("Visual Studio Code"));

    // With both programs installed, neither Code nor VSCodium may be listed. The entry's file name
    // com.vscodium.codium differs from the folder's name, which equals the Name it gives.
    fx.file(fx.home(QStringLiteral(".local/bin/codium")), 10);
    fx.userEntry(QStringLiteral("com.vscodium.codium"), "Name=VSCodium\nExec=codium\n");
    fx.file(fx.home(QStringLiteral(".config/VSCodium/x")), 20);
    fx.userEntry(QStringLiteral("code"), "Name=Code\nExec=code\n");
    EXPECT_TRUE(AppUninstaller(fx.linuxEnvironment()).scanOrphanedLeftovers().empty());
}

TEST_F(LinuxAppUninstallerTest, DataAndOrphansFollowTheUsersBaseFolders)
{
    // Settings and state moved elsewhere; a relative cache folder means nothing and is ignored.
    const QString config = fx.path(QStringLiteral("elsewhere/config"));
    const QString state = fx.path(QStringLiteral("elsewhere/state"));
    // SetUp has already put the same names under the home's .config and .local/state, so a scan
    // that still looked there would find too much.
    fx.file(config + QStringLiteral("/foo/settings.ini"), 10);
    fx.file(config + QStringLiteral("/foobar/settings.ini"), 10);
    fx.file(config + QStringLiteral("/org.gone.Tool/rc"), 10);
    fx.file(state + QStringLiteral("/foo/log"), 10);
    fx.file(fx.home(QStringLiteral(".var/app/org.gone.Tool/data/x")), 100);
    AppUninstallerEnvironment env = fx.linuxEnvironment();
    // Captures config and state by reference, so both must outlive the uninstaller that uses env.
    // A variable not in the table gives an empty string, as if it were unset.
    env.environment = [&](const QString& name) {
        // The closing slash on the settings folder must not end up doubled in the paths found,
        // which are compared with a single one below.
        const QHash<QString, QString> set = {{QStringLiteral("XDG_CONFIG_HOME"), config + QLatin1Char('/')},
                                             {QStringLiteral("XDG_STATE_HOME"), state},
                                             {QStringLiteral("XDG_CACHE_HOME"), QStringLiteral("relative/cache")}};
        return set.value(name);
    };
    const AppUninstaller uninstaller(env);

    QStringList found;
    // The application itself is looked up with the fixture's own environment; only the search for
    // its data uses the changed one.
    for (const AppLeftover& item : uninstaller.leftovers(app(QStringLiteral("Foo"))))
        found << item.id;
    found.sort();
    // .cache/foo stays under the home because the relative cache folder is ignored, and
    // .local/share because its variable isn't set.
    QStringList expected{fx.home(QStringLiteral(".cache/foo")), fx.home(QStringLiteral(".local/share/foo")),
                         config + QStringLiteral("/foo"), state + QStringLiteral("/foo")};
    expected.sort();
    EXPECT_EQ(found.join(u'\n').toStdString(), expected.join(u'\n').toStdString())
        << "the home's own .config and .local/state are not the user's folders any more";

    const auto groups = uninstaller.scanOrphanedLeftovers();
    // The one group joins data from the moved settings folder with data from the home's .var/app.
    // The folders of the installed Foo and Foobar must not be listed.
    ASSERT_EQ(groups.size(), 1u);
    ASSERT_EQ(groups[0].items.size(), 2u);
    EXPECT_EQ(groups[0].items[0].id, config + QStringLiteral("/org.gone.Tool"));
    EXPECT_EQ(groups[0].items[1].id, fx.home(QStringLiteral(".var/app/org.gone.Tool")));
}

} // namespace
