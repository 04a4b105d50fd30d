// The installed applications of a fixture Linux home and system root: desktop entries of the
// user and the system with their packages, AppImages by their magic, and Flatpaks from their
// own folders; the package tool's output and database read as dpkg writes them.

#include "LinuxHomeFixture.h"
#include "linux/DpkgPackageDatabase.h"
#include "linux/LinuxApplicationCatalog.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace zelvix;
using namespace zelvix::test;
using platform::LinuxApplication;
using Source = platform::LinuxApplication::Source;

namespace {

// The result points into the caller's vector, so that vector must outlive it and stay unchanged.
// An unknown id gives null, and of two equal ids the first is returned.
const LinuxApplication* find(const std::vector<LinuxApplication>& apps, const QString& id)
{
    const auto it = std::find_if(apps.cbegin(), apps.cend(), [&id](const LinuxApplication& app) { return app.id == id; });
    return it == apps.cend() ? nullptr : &*it;
}

TEST(LinuxApplicationCatalog, ListsEntriesAppImagesAndFlatpaksWithTheirPackagesFromOneDpkgCall)
{
    LinuxHomeFixture fx;
    // The last character, the trailing separator, is cut off because the Exec line below adds its
    // path with a leading slash. The sum must equal fx.home("opt/foo/bin/foo"), which the
    // programPath check compares.
    const QString home = fx.home(QString()).chopped(1);
    fx.file(fx.home(QStringLiteral("opt/foo/bin/foo")), 40);
    // Two names and a %U field code in one entry: the checks below expect "Foo Editor" from
    // Name[en] to win over plain Name, and the program to be "foo" without its folder or the field
    // code.
    fx.userEntry(QStringLiteral("foo"), "Name=Foo\nName[en]=Foo Editor\nExec=" + home.toUtf8() +
                                            "/opt/foo/bin/foo %U\nIcon=foo\nStartupWMClass=FooWin\n");
    // Hidden=true takes an entry out of the list altogether, while NoDisplay=true on the next one
    // only sets a flag on an application that is still listed.
    fx.userEntry(QStringLiteral("gone"), "Name=Gone\nExec=gone\nHidden=true\n");
    fx.userEntry(QStringLiteral("helper"), "Name=Helper\nExec=helper\nNoDisplay=true\n");
    fx.text(fx.home(QStringLiteral(".local/share/applications/link.desktop")), "[Desktop Entry]\nType=Link\nURL=x\n");
    // A user's copy of a system entry is the system's application, started differently.
    fx.userEntry(QStringLiteral("bar"), "Name=My Bar\nExec=bar --mine\n");
    // The program lies under the fixture's system root, but the catalog has to report it as
    // /usr/bin/bar. No such file is made for vim, which is why only vim's desktop file shows up in
    // the dpkg call checked below.
    fx.file(fx.system(QStringLiteral("usr/bin/bar")), 70);
    fx.systemEntry(QStringLiteral("bar"), "Name=Bar\nExec=bar\nIcon=bar\n");
    fx.systemEntry(QStringLiteral("vim"), "Name=Vim\nExec=vim %F\nTerminal=true\n");
    // One installed package and one of which only configuration files remain. The continuation
    // line " long text" and the blank line between the two stanzas are part of the format the
    // reader has to cope with.
    fx.text(fx.system(QStringLiteral("var/lib/dpkg/status")),
            "Package: bar-pkg\nStatus: install ok installed\nInstalled-Size: 100\nVersion: 2.0-1\n"
            "Description: bar\n long text\n\nPackage: old\nStatus: deinstall ok config-files\nVersion: 1\n");
    // AppImages: by their magic only, named by the file or the entry that starts them.
    fx.appImage(fx.home(QStringLiteral("Applications/Baz-1.2.3-x86_64.AppImage")));
    fx.appImage(fx.home(QStringLiteral("Downloads/Old.AppImage")), 1);
    // The name fits but the content lacks the magic, so this file must be absent from the expected
    // ids.
    fx.file(fx.home(QStringLiteral("Downloads/Fake.AppImage")), 64);
    const QString tool = fx.appImage(fx.home(QStringLiteral(".local/bin/tool-x86_64.AppImage")));
    // This entry's Exec is the AppImage made above. The two merge into one application whose id is
    // the AppImage's path, so "appimagekit_tool" never appears as an id of its own.
    fx.userEntry(QStringLiteral("appimagekit_tool"), "Name=Tool Kit\nExec=" + tool.toUtf8() + "\nIcon=toolkit\n");
    // Flatpaks of the user and of the system; a folder without an active deploy is none.
    fx.flatpak(fx.home(QStringLiteral(".local/share/flatpak")), QStringLiteral("org.example.Flat"), "Flat", "3.1");
    QDir().mkpath(fx.home(QStringLiteral(".local/share/flatpak/app/org.example.Broken/x86_64")));
    fx.flatpak(fx.system(QStringLiteral("var/lib/flatpak")), QStringLiteral("org.example.Sys"), "Sys", "9");

    // The catalog is read once, after every file is in place; a second call here could add to the
    // recorded dpkg calls that are compared below.
    const auto apps = fx.catalog().applications();

    QStringList ids;
    for (const LinuxApplication& app : apps)
        ids << app.id;
    // Both lists are sorted because the test sets no order for the catalog's result. Joining them
    // into one text makes a failure print all the ids.
    ids.sort();
    const QString baz = fx.home(QStringLiteral("Applications/Baz-1.2.3-x86_64.AppImage"));
    const QString old = fx.home(QStringLiteral("Downloads/Old.AppImage"));
    // AppImages are identified by their full path, desktop entries by file name without the
    // suffix, and Flatpaks by their application id. "bar" stands here once although the user and
    // the system each have an entry for it.
    QStringList expected{baz, old, tool, QStringLiteral("bar"), QStringLiteral("foo"), QStringLiteral("helper"),
                         QStringLiteral("org.example.Flat"), QStringLiteral("org.example.Sys"), QStringLiteral("vim")};
    expected.sort();
    EXPECT_EQ(ids.join(u'\n').toStdString(), expected.join(u'\n').toStdString());

    const LinuxApplication* foo = find(apps, QStringLiteral("foo"));
    ASSERT_NE(foo, nullptr);
    EXPECT_EQ(foo->source, Source::userEntry);
    EXPECT_EQ(foo->name, QStringLiteral("Foo Editor"));
    EXPECT_EQ(foo->program, QStringLiteral("foo"));
    EXPECT_EQ(foo->programPath, fx.home(QStringLiteral("opt/foo/bin/foo")));
    EXPECT_EQ(foo->startupWMClass, QStringLiteral("FooWin"));
    EXPECT_EQ(foo->icon, QStringLiteral("foo"));
    // A user's entry keeps its real path inside the home, unlike a system entry, whose path is
    // given as seen from the system root.
    EXPECT_EQ(foo->desktopFile, fx.home(QStringLiteral(".local/share/applications/foo.desktop")));
    EXPECT_TRUE(find(apps, QStringLiteral("helper"))->noDisplay);

    const LinuxApplication* bar = find(apps, QStringLiteral("bar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->source, Source::systemEntry);
    // "Bar" and not "My Bar": the system entry supplies the details when both exist.
    EXPECT_EQ(bar->name, QStringLiteral("Bar"));
    EXPECT_EQ(bar->desktopFile, QStringLiteral("/usr/share/applications/bar.desktop")) << "logical, as dpkg knows it";
    EXPECT_EQ(bar->programPath, QStringLiteral("/usr/bin/bar"));
    EXPECT_EQ(bar->packageName, QStringLiteral("bar-pkg"));
    EXPECT_EQ(bar->version, QStringLiteral("2.0-1"));
    // dpkg writes Installed-Size in KiB, so 100 becomes 102400 bytes.
    EXPECT_EQ(bar->packagedSizeBytes, 100 * 1024);
    EXPECT_EQ(find(apps, QStringLiteral("vim"))->packageName, QString()) << "no package owns it";

    // Comparing the whole list proves there was exactly one call, and that user entries, AppImages
    // and Flatpaks were not passed to it.
    EXPECT_EQ(fx.calls(fx.dpkgTool()),
              QStringList{QStringLiteral("-S /usr/share/applications/bar.desktop /usr/bin/bar "
                                         "/usr/share/applications/vim.desktop")});

    const LinuxApplication* bazApp = find(apps, baz);
    EXPECT_EQ(bazApp->source, Source::appImage);
    // With no entry starting it, name and version come from the file name:
    // "Baz-1.2.3-x86_64.AppImage" splits into "Baz" and "1.2.3", and the architecture is dropped.
    EXPECT_EQ(bazApp->name, QStringLiteral("Baz"));
    EXPECT_EQ(bazApp->version, QStringLiteral("1.2.3"));
    EXPECT_EQ(bazApp->location, baz);
    const LinuxApplication* toolApp = find(apps, tool);
    EXPECT_EQ(toolApp->name, QStringLiteral("Tool Kit"));
    EXPECT_EQ(toolApp->icon, QStringLiteral("toolkit"));
    EXPECT_EQ(toolApp->desktopFile, fx.home(QStringLiteral(".local/share/applications/appimagekit_tool.desktop")));

    const LinuxApplication* flat = find(apps, QStringLiteral("org.example.Flat"));
    EXPECT_EQ(flat->source, Source::flatpakUser);
    EXPECT_EQ(flat->name, QStringLiteral("Flat"));
    EXPECT_EQ(flat->version, QStringLiteral("3.1"));
    // The location is the application's whole folder, not the active deploy inside it.
    EXPECT_EQ(flat->location, fx.home(QStringLiteral(".local/share/flatpak/app/org.example.Flat")));
    const LinuxApplication* sys = find(apps, QStringLiteral("org.example.Sys"));
    EXPECT_EQ(sys->source, Source::flatpakSystem);
    EXPECT_EQ(sys->location, QStringLiteral("/var/lib/flatpak/app/org.example.Sys"));
    EXPECT_EQ(sys->desktopFile, QStringLiteral("/var/lib/flatpak/exports/share/applications/org.example.Sys.desktop"));
}

TEST(LinuxApplicationCatalog, WithoutSystemEntriesThePackageToolIsNotRun)
{
    LinuxHomeFixture fx;
    fx.userEntry(QStringLiteral("foo"), "Name=Foo\nExec=foo\n");
    EXPECT_EQ(fx.catalog().applications().size(), 1u);
    EXPECT_TRUE(fx.calls(fx.dpkgTool()).isEmpty());
}

TEST(LinuxApplicationCatalog, AnAppImageIsKnownByItsHeaderAloneAndNeverRun)
{
    LinuxHomeFixture fx;
    // The header needs ELF's magic at byte 0, "AI" at byte 8 and a type of 1 or 2 at byte 10.
    // Lengths are explicit because the bytes contain zeros, at which a plain C string would end.
    // "\x7f" is a literal of its own because the E after it would otherwise be read as another hex
    // digit. In the script case "AI" starts at byte 10, too late to count.
    const struct
    {
        QByteArray head;
        bool appImage;
    } cases[] = {
        {QByteArray("\x7f" "ELF\x02\x01\x01\x00" "AI\x02" "rest", 15), true},
        {QByteArray("\x7f" "ELF\x02\x01\x01\x00" "AI\x01", 11), true},
        {QByteArray("\x7f" "ELF\x02\x01\x01\x00" "AI\x03", 11), false},
        {QByteArray("\x7f" "ELF\x02\x01\x01\x00" "AI", 10), false},
        {QByteArray("#!/bin/sh\n" "AI\x02", 13), false},
        {QByteArray("\x7f" "ELF\x02\x01\x01\x00\x00\x00\x00", 11), false},
    };
    for (const auto& c : cases) {
        // A script that would leave a mark if it were run.
        const QString path = fx.path(QStringLiteral("candidate"));
        // The text after the head puts a newline at byte 10 of the case that stops after "AI", so
        // that case is refused for its type byte. Each round reuses the same path.
        fx.script(path, c.head + "\ntouch " + fx.path(QStringLiteral("ran")).toUtf8() + "\n");
        EXPECT_EQ(platform::LinuxApplicationCatalog::isAppImage(path), c.appImage) << c.head.toHex().constData();
    }
    EXPECT_FALSE(QFile::exists(fx.path(QStringLiteral("ran"))));
    EXPECT_FALSE(platform::LinuxApplicationCatalog::isAppImage(fx.path(QStringLiteral("missing"))));
}

TEST(LinuxApplicationCatalog, AnAppImageIsNamedByItsFileName)
{
    // The suffix is matched in either case and an architecture at the end is removed. A version
    // needs a separator before it, so the 2 of "Tool2" stays in the name; a leading "v" is
    // dropped, and "-beta1" stays with the version.
    const struct
    {
        const char* file;
        const char* name;
        const char* version;
    } cases[] = {
        {"Foo-1.2.3-x86_64.AppImage", "Foo", "1.2.3"},
        {"Foo.AppImage", "Foo", ""},
        {"foo.appimage", "foo", ""},
        {"Obsidian-1.5.3.AppImage", "Obsidian", "1.5.3"},
        {"my-tool_v2.0-aarch64.AppImage", "my-tool", "2.0"},
        {"Some App 4.0.1.AppImage", "Some App", "4.0.1"},
        {"Tool2-x86_64.AppImage", "Tool2", ""},
        {"krita-5.2.2-beta1.AppImage", "krita", "5.2.2-beta1"},
    };
    for (const auto& c : cases) {
        const auto [name, version] = platform::LinuxApplicationCatalog::appImageNameAndVersion(QString::fromUtf8(c.file));
        EXPECT_EQ(name, QString::fromUtf8(c.name)) << c.file;
        EXPECT_EQ(version, QString::fromUtf8(c.version)) << c.file;
    }
}

TEST(DpkgPackageDatabase, ReadsTheOwnersDpkgPrints)
{
    const auto owners = platform::DpkgPackageDatabase::parseSearchOutput(
        "vim-gtk3:amd64: /usr/share/applications/gvim.desktop\n"
        "diversion by dash from: /bin/sh\n"
        "libreoffice-common, libreoffice-core: /usr/share/applications/libreoffice-startcenter.desktop\n"
        "dpkg-query: no path found matching pattern /usr/share/applications/x.desktop\n"
        "code: /usr/share/applications/with: colon.desktop\n");
    // Five lines give three owners, since the diversion and the "no path found" message name none.
    EXPECT_EQ(owners.size(), 3);
    // The architecture after the package name is cut off, and of several owners separated by
    // commas the first is kept.
    EXPECT_EQ(owners.value(QStringLiteral("/usr/share/applications/gvim.desktop")), QStringLiteral("vim-gtk3"));
    EXPECT_EQ(owners.value(QStringLiteral("/usr/share/applications/libreoffice-startcenter.desktop")),
              QStringLiteral("libreoffice-common"));
    // The path itself contains ": ", so the line has to be split at the first such pair and not
    // the last.
    EXPECT_EQ(owners.value(QStringLiteral("/usr/share/applications/with: colon.desktop")), QStringLiteral("code"));
}

} // namespace
