/*
 * Plants files in a temporary home and system tree, runs the auditors on them and checks the exact
 * findings on Linux layouts: loader settings and mapped libraries, download marks, browser
 * profiles, package sources and hosts entries. Tests share no state: those that need files build
 * their own AuditorFixture and must write them before the scanner or auditor under test reads
 * them. Processes are not real here; ListedProcesses hands a prepared snapshot to
 * DylibInjectionAuditor. Download marks are real extended attributes, so that test depends on the
 * file system and may be skipped. Expected texts are the Polish wording, compared literally.
 */
#include "AuditorFixture.h"
#include "BrowserExtensionScanner.h"
#include "DylibInjectionAuditor.h"
#include "ExtendedAttributes.h"
#include "LoadedLibraryReader.h"
#include "NetworkIntegrityAuditor.h"
#include "PackageSourceHosts.h"
#include "QuarantineAuditor.h"
#include "SharedLibraryPlaces.h"

#include "fake/FakeToolRunner.h"
#include "linux/ProcMapsLoadedLibraryReader.h"

#include <QDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace zelvix {
namespace {

using platform::FakeToolRunner;
using platform::ProcessLibraries;
using test::AuditorFixture;

// Stands in for the system reader so that a test decides which processes exist. processLibraries
// returns a copy of the snapshot, so the test may fill it at any time before the audit, and the
// plain path list stays empty so that findings can only come from the snapshot.
class ListedProcesses final : public platform::LoadedLibraryReader
{
public:
    platform::ProcessLibrariesSnapshot snapshot;
    QStringList loadedFilePaths() override { return {}; }
    std::optional<platform::ProcessLibrariesSnapshot> processLibraries() override { return snapshot; }
};

// Builds one process record. With no argumentZero given, the program path is used, as for a
// program started by its full path; pass a short name such as "python" to imitate one found
// through PATH.
ProcessLibraries process(qint32 pid, const QString& program, QStringList mapped,
                         QHash<QString, QString> variables = {}, QString argumentZero = {})
{
    ProcessLibraries p;
    p.pid = pid;
    p.executable = platform::ProcessExecutable::fromLinkText(program);
    p.argumentZero = argumentZero.isEmpty() ? program : argumentZero;
    p.loaderVariables = std::move(variables);
    p.mappedFiles = std::move(mapped);
    return p;
}

// Which mapped libraries are judged: those the loader was told to load, and those outside
// its folders, the program's own tree and the Flatpak and Snap runtimes.
TEST(LinuxPlaces, LibrariesAreJudgedOnlyWhenForcedInOrOutOfPlace)
{
    AuditorFixture fixture;
    const QString home = fixture.home();
    fixture.writeSystem("/etc/ld.so.conf", "include /etc/ld.so.conf.d/*.conf\n");
    // The first line is a comment the parser must drop; only the folder below it may reach
    // libraryFolders.
    fixture.writeSystem("/etc/ld.so.conf.d/libc.conf", "# local\n/usr/local/lib\n");
    fixture.writeSystem("/etc/ld.so.conf.d/x86_64-linux-gnu.conf", "/usr/local/lib/x86_64-linux-gnu\n");
    fixture.writeSystem("/etc/ld.so.preload", "/opt/evil/libhook.so\n");
    // Paths in this list are system paths as a process would show them; writeSystem places the
    // files inside the fixture, and findings are expected under these same names, without the
    // fixture's root.
    const QStringList libraries = {
        "/usr/lib/x86_64-linux-gnu/libc.so.6",
        "/usr/local/lib/libfoo.so.1",
        "/opt/google/chrome/libEGL.so",
        "/opt/evil/libhook.so",
        "/srv/plugins/libodd.so",
        "/snap/core22/1/usr/lib/libz.so.1",
        "/var/tmp/x.so",
        "/srv/renamed.dylib",
    };
    for (const QString& library : libraries)
        fixture.writeSystem(library, "ELF");
    const QString steam = home + "/.local/share/Steam/ubuntu12_32";
    const QString venv = home + "/proj/.venv";
    const QString userSite =
        home + "/.local/lib/python3.11/site-packages/numpy/core.cpython-311-x86_64-linux-gnu.so";
    // writeHome wants a path relative to the home folder, so the home prefix and the slash after
    // it are cut off: size() + 1 characters.
    for (const QString& file : {steam + "/steam", steam + "/steamui.so", venv + "/bin/python",
                                venv + "/lib/python3.11/site-packages/x.cpython-311-x86_64-linux-gnu.so",
                                userSite, home + "/.cache/x/libstray.so"})
        fixture.writeHome(file.mid(home.size() + 1), "ELF");

    ListedProcesses reader;
    reader.snapshot.unreadableProcesses = 3;
    // Process 12 runs /usr/bin/python3.11, so its executable alone does not point to the virtual
    // environment. Only argv[0] "python" together with a PATH that begins with the environment's
    // bin folder does, and its module must not be reported. Process 13 has no such excuse for what
    // it maps: of its files only the snap runtime's libz and /dev/zero go unreported.
    reader.snapshot.processes = {
        process(10, "/opt/google/chrome/chrome",
                {"/opt/google/chrome/chrome", "/opt/google/chrome/libEGL.so",
                 "/usr/lib/x86_64-linux-gnu/libc.so.6", "/opt/evil/libhook.so"}),
        process(11, steam + "/steam", {steam + "/steamui.so", "/usr/local/lib/libfoo.so.1"}),
        process(12, "/usr/bin/python3.11",
                {venv + "/lib/python3.11/site-packages/x.cpython-311-x86_64-linux-gnu.so", userSite},
                {{"PATH", venv + "/bin:/usr/bin"}}, "python"),
        process(13, "/usr/bin/cat",
                {"/var/tmp/x.so", "/srv/plugins/libodd.so", "/snap/core22/1/usr/lib/libz.so.1",
                 "/srv/renamed.dylib", "/dev/zero", home + "/.cache/x/libstray.so"},
                {{"LD_PRELOAD", "/var/tmp/x.so"}}),
    };
    DylibInjectionAuditor::Environment environment{fixture.paths(), nullptr, fixture.signatures(), &reader};
    const auto loaded = DylibInjectionAuditor(environment).auditLoadedDynamicLibraries();
    QHash<QString, DylibAuditItem> byPath;
    for (const DylibAuditItem& item : loaded.items)
        byPath.insert(item.dylibPath, item);
    // Comparing path sets leaves the order of findings free. The unreported remainder matters as
    // much: Chrome's and Steam's own libraries, libc, libfoo from a configured folder, both Python
    // modules and the snap's libz. The .dylib shows that a file needs no .so name to be judged.
    EXPECT_EQ(QSet<QString>(byPath.keyBegin(), byPath.keyEnd()),
              (QSet<QString>{"/opt/evil/libhook.so", "/var/tmp/x.so", "/srv/plugins/libodd.so",
                             "/srv/renamed.dylib", home + "/.cache/x/libstray.so"}));
    // A library in a hidden cache folder under home gets the same category as one in /var/tmp.
    EXPECT_EQ(byPath[home + "/.cache/x/libstray.so"].category, DylibThreatCategory::loadedFromTemporaryDir);
    EXPECT_EQ(byPath["/var/tmp/x.so"].category, DylibThreatCategory::loadedFromTemporaryDir);
    EXPECT_EQ(byPath["/var/tmp/x.so"].name.polish(), QStringLiteral("Dylib z folderu tymczasowego: x.so"));
    // This library is preloaded system-wide but does not lie in a temporary folder, so it is
    // reported as unsigned and with medium severity.
    EXPECT_EQ(byPath["/opt/evil/libhook.so"].category, DylibThreatCategory::loadedUnsignedDylib);
    EXPECT_EQ(byPath["/opt/evil/libhook.so"].severity, ThreatSeverity::medium);
    // Every library once, judged or not: twelve (the programs and /dev/zero are none).
    EXPECT_EQ(loaded.totalScanned, 12);
    // The reader's count of processes it could not read must come through the audit unchanged.
    EXPECT_EQ(loaded.unreadableProcesses, 3);

    const SharedLibraryPlaces places(fixture.paths());
    // Positions 4 and 5 hold the folders from ld.so.conf, after four others. They also prove that
    // the include pattern is expanded, with libc.conf read before x86_64-linux-gnu.conf.
    EXPECT_EQ(places.libraryFolders().mid(4, 2),
              (QStringList{"/usr/local/lib", "/usr/local/lib/x86_64-linux-gnu"}));
    EXPECT_EQ(places.preloadedLibraries(), QStringList{"/opt/evil/libhook.so"});
}

TEST(LinuxPlaces, TheLoaderVariablesOfAnEnvironment)
{
    static const char text[] =
        "HOME=/root\0LD_PRELOAD=/a.so /b.so:c.so\0LD_AUDIT=/d.so\0PATH=/usr/bin\0X=1\0";
    // The entries are separated by zero bytes, so the length must be passed explicitly: a plain C
    // string would end after HOME. Subtracting one drops the terminator the compiler adds but
    // keeps the zero byte that closes X=1.
    const QByteArray environ(text, sizeof text - 1);
    const auto variables = platform::ProcMapsLoadedLibraryReader::loaderVariablesOf(environ);
    // Three of the five entries survive. LD_PRELOAD and LD_AUDIT must be among them, because
    // requestedBy takes its list from them below.
    EXPECT_EQ(variables.size(), 3);
    ProcessLibraries p;
    p.loaderVariables = variables;
    // LD_PRELOAD is split at both spaces and colons, so its value gives three names, and
    // LD_AUDIT's follow. The bare c.so stays as written, since no folder is known for it.
    EXPECT_EQ(SharedLibraryPlaces::requestedBy(p), (QStringList{"/a.so", "/b.so", "c.so", "/d.so"}));
    // A request without a slash matches by file name in whatever folder the loader found it. One
    // with a slash is compared as a whole path after ".." is resolved, so /a.so does not match
    // /b/a.so.
    EXPECT_TRUE(SharedLibraryPlaces::names("c.so", "/usr/lib/c.so"));
    EXPECT_TRUE(SharedLibraryPlaces::names("/x/../a.so", "/a.so"));
    EXPECT_FALSE(SharedLibraryPlaces::names("/a.so", "/b/a.so"));
}

// Linux browsers and GLib mark downloads with the address they came from.
TEST(LinuxPlaces, DownloadMarksOfLinuxBrowsers)
{
    AuditorFixture fixture;
    const QString marked = fixture.writeHome("Downloads/setup.sh", "#!/bin/sh\n");
    const QString referred = fixture.writeHome("Downloads/tool.zip", "PK");
    fixture.writeHome("Downloads/plain.zip", "PK");
    // The first write doubles as the probe for attribute support. Once it has succeeded, the later
    // writes are asserted, because a failure there is no longer explained by the file system.
    if (!platform::ExtendedAttributes::write(marked, QuarantineAuditor::originAttributeName,
                                             "https://cdn.discordapp.com/attachments/1/2/setup.sh"))
        GTEST_SKIP() << "the file system keeps no user attributes";
    ASSERT_TRUE(platform::ExtendedAttributes::write(marked, QuarantineAuditor::referrerAttributeName,
                                                    "https://example.org/page"));
    ASSERT_TRUE(platform::ExtendedAttributes::write(referred, QuarantineAuditor::referrerAttributeName,
                                                    "https://example.org/list"));
    const QuarantineAuditor auditor(fixture.paths(), fixture.signatures());
    const QList<QuarantineAuditItem> items =
        auditor.auditQuarantine(QStringList{fixture.home() + "/Downloads"});
    // plain.zip carries no mark and must not be listed.
    ASSERT_EQ(items.size(), 2);
    // The order of the two findings is not promised, so they are told apart by file name.
    const auto& script = items[0].fileName == "setup.sh" ? items[0] : items[1];
    const auto& archive = items[0].fileName == "setup.sh" ? items[1] : items[0];
    // setup.sh has both marks, and the origin wins over the referring page.
    EXPECT_EQ(script.originURL, QStringLiteral("https://cdn.discordapp.com/attachments/1/2/setup.sh"));
    EXPECT_EQ(script.quarantineRawString,
              QStringLiteral("https://cdn.discordapp.com/attachments/1/2/setup.sh"));
    EXPECT_EQ(script.severity, ThreatSeverity::high);
    ASSERT_EQ(script.suspiciousReasons.size(), 2);
    EXPECT_TRUE(script.suspiciousReasons[1].polish().startsWith("Plik pobrany ze źródła o wysokim ryzyku: "));
    // With only a referrer present, that address becomes the origin, while dataURL stays empty.
    EXPECT_EQ(archive.originURL, QStringLiteral("https://example.org/list"));
    EXPECT_EQ(archive.dataURL, std::nullopt);

    // Both marks have to go: a remaining referrer alone would keep the file listed, as it does
    // tool.zip. A second removal finds nothing and reports false.
    EXPECT_TRUE(auditor.removeQuarantineAttribute(marked));
    EXPECT_FALSE(platform::ExtendedAttributes::read(marked, QuarantineAuditor::originAttributeName));
    EXPECT_FALSE(platform::ExtendedAttributes::read(marked, QuarantineAuditor::referrerAttributeName));
    EXPECT_FALSE(auditor.removeQuarantineAttribute(marked));
    EXPECT_EQ(auditor.auditQuarantine(QStringList{fixture.home() + "/Downloads"}).size(), 1);
}

// Pastes permissions between the brackets as raw JSON, so callers supply the quotes themselves,
// and an empty argument gives an empty list.
QByteArray manifest(const QByteArray& name, const QByteArray& permissions)
{
    return R"({"name": ")" + name + R"(", "version": "2.0", "permissions": [)" + permissions + "]}";
}

// The Chromium family's Linux profile folders and Firefox's profiles.ini, with snap and
// flatpak homes.
TEST(LinuxPlaces, BrowserExtensionsOfLinuxProfiles)
{
    AuditorFixture fixture;
    fixture.writeHome(".config/google-chrome/Default/Extensions/aaaa/2.0_0/manifest.json",
                      manifest("Blocker", R"("webRequestBlocking")"));
    fixture.writeHome(".config/google-chrome/Local State", "{}");
    // This manifest asks for no permissions, so the suspicious mark expected for "Search" cannot
    // come from them.
    fixture.writeHome(
        ".config/chromium/Profile 1/Extensions/hopedfkhiahkghjohfelpcjfkcohkffk/1/manifest.json",
        manifest("Search", ""));
    fixture.writeHome(
        ".var/app/com.brave.Browser/config/BraveSoftware/Brave-Browser/Default/Extensions/bbbb/1/"
        "manifest.json",
        manifest("Reader", R"("<all_urls>")"));
    fixture.writeHome(".config/microsoft-edge/Default/Extensions/cccc/1/manifest.json", manifest("Edgy", ""));
    fixture.writeHome("snap/chromium/common/chromium/Default/Extensions/dddd/1/manifest.json",
                      manifest("Snappy", ""));
    fixture.writeHome(".mozilla/firefox/profiles.ini",
                      "[Install4F96D1932A9F858E]\nDefault=abc.default-esr\n\n[Profile0]\nName=default-esr\n"
                      "IsRelative=1\nPath=abc.default-esr\nDefault=1\n\n[General]\nStartWithLastProfile=1\n");
    fixture.writeHome(".mozilla/firefox/abc.default-esr/extensions.json",
                      R"({"addons": [{"id": "ublock@example", "active": true, "version": "1.5",
                          "defaultLocale": {"name": "uBlock"}}, {"id": "off@example", "active": false}]})");
    fixture.writeHome(".mozilla/firefox/abc.default-esr/extensions/ublock@example.xpi", "PK");
    fixture.writeHome(".mozilla/firefox/abc.default-esr/extensions/sideloaded@example.xpi", "PK");
    // profiles.ini exists here but does not name this folder, so ghost@example must not appear.
    fixture.writeHome(".mozilla/firefox/unlisted.profile/extensions.json",
                      R"({"addons": [{"id": "ghost@example", "active": true}]})");
    // This entry has no IsRelative key; its path is still taken relative to the folder of
    // profiles.ini.
    fixture.writeHome("snap/firefox/common/.mozilla/firefox/profiles.ini", "[Profile0]\nPath=s.default\n");
    fixture.writeHome("snap/firefox/common/.mozilla/firefox/s.default/extensions.json",
                      R"({"addons": [{"id": "snap@example", "active": true}]})");
    // A home without its profile list is still read, profile by profile.
    fixture.writeHome(".var/app/org.mozilla.firefox/.mozilla/firefox/f.default/extensions.json",
                      R"({"addons": [{"id": "flat@example", "active": true}]})");

    const QList<BrowserExtensionItem> items = BrowserExtensionScanner(fixture.paths()).scanAllBrowsers();
    QStringList shown;
    for (const BrowserExtensionItem& item : items)
        shown.append(BrowserTypes::rawValue(item.browser) + ":" + item.name + (item.isSuspicious ? "!" : ""));
    // The order is part of the check: suspicious extensions first, then the rest by name without
    // regard to case, which puts flat@example between Edgy and Reader. Chromium's profiles count
    // as chrome, and add-ons without a display name show their id.
    EXPECT_EQ(shown, (QStringList{"chrome:Blocker!", "chrome:Search!", "edge:Edgy", "firefox:flat@example",
                                  "brave:Reader",
                                  "firefox:sideloaded@example", "firefox:snap@example", "chrome:Snappy",
                                  "firefox:uBlock"}));
    const auto blocker =
        std::find_if(items.cbegin(), items.cend(), [](const auto& i) { return i.name == "Blocker"; });
    EXPECT_EQ(blocker->directoryURL.toLocalFile(),
              fixture.home() + "/.config/google-chrome/Default/Extensions/aaaa/2.0_0");
    const auto reader =
        std::find_if(items.cbegin(), items.cend(), [](const auto& i) { return i.name == "Reader"; });
    // Access to all sites is recorded as such but does not by itself make an extension suspicious:
    // Reader has no mark in the list above.
    EXPECT_TRUE(reader->hasFullWebAccess);
}

// The package sources' servers join the domains whose hosts entries are threats.
TEST(LinuxPlaces, HostsEntriesForThePackageSourcesServers)
{
    AuditorFixture fixture;
    // Covers the one-line format: a commented-out entry is ignored, bracketed options are skipped
    // before the address, deb-src counts like deb, and a cdrom source has no server to give.
    fixture.writeSystem(
        "/etc/apt/sources.list",
        "# deb http://old.example.org/debian bookworm main\n"
        "deb [arch=amd64 signed-by=/usr/share/keyrings/k.gpg] https://deb.debian.org/debian bookworm main\n"
        "deb-src http://ftp.pl.debian.org/debian bookworm main\n"
        "deb cdrom:[Debian 12]/ bookworm main\n");
    // Covers the stanza format: the indented line continues URIs, the blank line starts a new
    // stanza, and "Enabled: no" drops that whole stanza, even though it comes before the address.
    fixture.writeSystem("/etc/apt/sources.list.d/debian.sources",
                        "Types: deb\nURIs: http://security.debian.org/debian-security\n"
                        "  https://mirror.example.net/debian-security\nSuites: bookworm-security\n\n"
                        "Enabled: no\nTypes: deb\nURIs: http://disabled.example.com/debian\n");
    fixture.writeSystem("/etc/apt/sources.list.d/vendor.list",
                        "deb https://packages.example.com/apt stable main\n");
    EXPECT_EQ(PackageSourceHosts::read(fixture.paths()),
              (QSet<QString>{"deb.debian.org", "ftp.pl.debian.org", "security.debian.org",
                             "mirror.example.net", "packages.example.com"}));
    fixture.writeSystem("/etc/hosts", "127.0.0.1 localhost\n"
                                      "127.0.0.9 security.debian.org\n"
                                      "0.0.0.0 cdn.deb.debian.org disabled.example.com\n");
    FakeToolRunner tools;
    const QList<NetworkIntegrityThreat> threats =
        NetworkIntegrityAuditor({fixture.paths(), &tools, nullptr, false}).auditHostsFile("/etc/hosts");
    // Four names are mapped but two are threats: localhost is normal, and disabled.example.com
    // belongs to a source that is switched off.
    ASSERT_EQ(threats.size(), 2);
    EXPECT_EQ(threats[0].title.polish(),
              QStringLiteral("Przekierowana domena bezpieczeństwa: security.debian.org → 127.0.0.9"));
    EXPECT_EQ(threats[1].id, QStringLiteral("hosts_line_2_cdn.deb.debian.org"));
    EXPECT_EQ(threats[1].title.polish(),
              QStringLiteral("Zablokowana domena bezpieczeństwa w /etc/hosts: cdn.deb.debian.org"));

    // No package sources at all are normal: only the built-in domains count.
    AuditorFixture bare;
    // The same entry was a threat above, so it was the package sources, not the built-in list,
    // that made it one.
    bare.writeSystem("/etc/hosts", "127.0.0.9 security.debian.org\n");
    EXPECT_TRUE(NetworkIntegrityAuditor({bare.paths(), &tools, nullptr, false})
                    .auditHostsFile("/etc/hosts")
                    .isEmpty());
}

} // namespace
} // namespace zelvix
