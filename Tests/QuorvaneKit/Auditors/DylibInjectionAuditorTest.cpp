/*
 * Tests how injected libraries are found: through loader variables in launch job files and
 * application bundles, among the libraries loaded by processes, and by re-export commands in
 * Mach-O headers. An auditor is built from the fixture's paths, a fake tool runner, the fixture's
 * signature checker and a library reader; with a null reader it takes the open files tool's output
 * instead. Files and signature verdicts are set before the audit runs. The parser of /proc maps is
 * tested on its own, and the last test runs a default auditor on the real machine.
 */
#include "DylibInjectionAuditor.h"
#include "AuditorFixture.h"
#include "ByteMutator.h"
#include "LoadedLibraryReader.h"
#include "MachOBuilder.h"

#include "fake/FakeToolRunner.h"
#include "linux/ProcMapsLoadedLibraryReader.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <iostream>
#include <random>

namespace zelvix {
namespace {

using platform::FakeToolRunner;
using test::AuditorFixture;
using test::MachOBuilder;

// Returns a fixed list whatever the machine has loaded. Repeats stay in, so removing them is left
// to the auditor.
class ListedLibraries final : public platform::LoadedLibraryReader
{
public:
    explicit ListedLibraries(QStringList paths) : m_paths(std::move(paths)) {}
    QStringList loadedFilePaths() override { return m_paths; }

private:
    QStringList m_paths;
};

QByteArray launchJob(const QByteArray& environment, const QByteArray& label = "com.evil.job")
{
    // An empty label leaves the key out, which makes the auditor name the job after its file.
    QByteArray labelKey = label.isEmpty() ? QByteArray() : "<key>Label</key><string>" + label + "</string>";
    return R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)" + labelKey +
           "<key>EnvironmentVariables</key><dict>" + environment + "</dict></dict></plist>";
}

// Name and value go in unescaped, so characters such as & or < would break the property list.
QByteArray variable(const QByteArray& name, const QByteArray& value)
{
    return "<key>" + name + "</key><string>" + value + "</string>";
}

// Items with the same path collapse into the last one, so a lookup here cannot show a repeat; the
// scanned total is checked for that.
QMap<QString, DylibAuditItem> byPath(const QList<DylibAuditItem>& items)
{
    QMap<QString, DylibAuditItem> map;
    for (const DylibAuditItem& item : items)
        map.insert(item.dylibPath, item);
    return map;
}

// Four findings are expected: two libraries from one daemon variable, one from the agent without a
// label, and one from the application's Info.plist.
TEST(DylibInjectionAuditor, FindsLoaderVariablesInJobFilesAndApplications)
{
    AuditorFixture fixture;
    // The value is split at colons and the empty middle part dropped, giving /tmp/a.dylib and
    // /Library/b.dylib. The blank DYLD_LIBRARY_PATH gives nothing, and OTHER is ignored although
    // its value names a library.
    fixture.writeSystem("/Library/LaunchDaemons/com.evil.plist",
                        launchJob(variable("DYLD_INSERT_LIBRARIES", "/tmp/a.dylib::/Library/b.dylib") +
                                  variable("DYLD_LIBRARY_PATH", " \t ") + variable("OTHER", "/x.dylib")));
    // This library exists and has a verdict, while /tmp/a.dylib was never written and must be
    // reported with the default unsigned signature.
    fixture.writeSystem("/Library/b.dylib", "lib");
    fixture.setVerdict("/Library/b.dylib", CodeSignStatus::adHoc);
    fixture.writeHome("Library/LaunchAgents/agent.plist",
                      launchJob(variable("__XPC_DYLD_INSERT_LIBRARIES", "/c.dylib"), ""));
    // Three files that must give nothing: one with the wrong suffix despite its loader variable,
    // one without a loader variable, and one that does not parse.
    fixture.writeSystem("/Library/LaunchAgents/notes.txt",
                        launchJob(variable("DYLD_INSERT_LIBRARIES", "/d.dylib")));
    fixture.writeSystem("/Library/LaunchAgents/clean.plist", launchJob(variable("PATH", "/bin")));
    fixture.writeSystem("/Library/LaunchAgents/broken.plist", "<plist><dict>");
    fixture.writeSystem("/Applications/Some App.app/Contents/Info.plist",
                        R"(<plist version="1.0"><dict><key>LSEnvironment</key><dict>)" +
                            variable("DYLD_FRAMEWORK_PATH", "/Users/Shared/F") + "</dict></dict></plist>");

    FakeToolRunner tools;
    // With no loaded libraries, the findings and the total come from the configuration files
    // alone.
    ListedLibraries none({});
    const DylibInjectionAuditor auditor({fixture.paths(), &tools, fixture.signatures(), &none});
    const DylibAuditResult result = auditor.auditAll();
    ASSERT_EQ(result.items.size(), 4);
    // The total includes the findings from configuration files: no library was loaded here, and it
    // is still 4.
    EXPECT_EQ(result.totalLoadedDylibsScanned, 4);
    EXPECT_EQ(result.suspiciousCount, 4);

    const DylibAuditItem& first = result.items[0];
    EXPECT_EQ(first.name.polish(), QStringLiteral("com.evil.plist → DYLD_INSERT_LIBRARIES"));
    EXPECT_EQ(first.dylibPath, QStringLiteral("/tmp/a.dylib"));
    EXPECT_EQ(first.processName, QStringLiteral("com.evil.job"));
    EXPECT_EQ(first.sourceConfigPath, QStringLiteral("/Library/LaunchDaemons/com.evil.plist"));
    EXPECT_EQ(first.category, DylibThreatCategory::envInsertLaunchItem);
    EXPECT_EQ(first.severity, ThreatSeverity::critical);
    EXPECT_EQ(first.codeSigning, CodeSigningReport::unsignedDefault());
    // A job file describes no running process, so there is no process id.
    EXPECT_EQ(first.processPID, std::nullopt);
    EXPECT_EQ(first.details.polish(),
              QStringLiteral("Plik usługi launchd (com.evil.plist) wymusza wstrzyknięcie biblioteki za "
                             "pomocą zmiennej DYLD_INSERT_LIBRARIES: /tmp/a.dylib. Klasyczna technika "
                             "rootkitów i trojanów macOS."));
    EXPECT_EQ(result.items[1].dylibPath, QStringLiteral("/Library/b.dylib"));
    EXPECT_EQ(result.items[1].codeSigning.status, CodeSignStatus::adHoc);
    // Both items come from the same variable of the same file and still need distinct ids.
    EXPECT_NE(result.items[0].id, result.items[1].id);

    const DylibAuditItem& agent = result.items[2];
    EXPECT_EQ(agent.processName, QStringLiteral("agent"));
    EXPECT_EQ(agent.name.polish(), QStringLiteral("agent.plist → __XPC_DYLD_INSERT_LIBRARIES"));

    const DylibAuditItem& app = result.items[3];
    // Loader variables of applications have a category of their own, and the bundle folder's name,
    // suffix included, stands in for the process name.
    EXPECT_EQ(app.category, DylibThreatCategory::envInsertAppBundle);
    EXPECT_EQ(app.name.polish(), QStringLiteral("Some App.app → DYLD_FRAMEWORK_PATH"));
    EXPECT_EQ(app.processName, QStringLiteral("Some App.app"));
    EXPECT_EQ(app.sourceConfigPath, QStringLiteral("/Applications/Some App.app/Contents/Info.plist"));
    EXPECT_EQ(app.details.polish(),
              QStringLiteral("Aplikacja Some App.app posiada zmienną DYLD_FRAMEWORK_PATH w sekcji "
                             "LSEnvironment pliku Info.plist (/Users/Shared/F)."));

    // A readable file without loader variables and a missing file give the same empty answer.
    EXPECT_EQ(auditor.inspectLaunchPlist("/Library/LaunchAgents/clean.plist"), std::nullopt);
    EXPECT_EQ(auditor.inspectLaunchPlist("/Library/LaunchAgents/missing.plist"), std::nullopt);
}

// The order of the rules matters: a library in a suspect place is reported whatever its signature,
// a re-export comes before the lack of a signature, and a system library or a notarized one is
// passed over.
TEST(DylibInjectionAuditor, JudgesLoadedLibrariesByPlaceSignatureAndReexport)
{
    AuditorFixture fixture;
    const QByteArray thin = MachOBuilder().fileType(6).loadDylib("/usr/lib/libSystem.B.dylib").build();
    const QByteArray proxy = MachOBuilder().fileType(6).reexportDylib("/usr/lib/libz.dylib").build();
    const QString downloads = fixture.writeHome("downloads/Evil.dylib", thin);
    // The file has no library suffix; its .framework folder makes it count.
    const QString hidden = fixture.writeHome(".cache/x/Hidden.framework/Versions/A/Hidden", thin);
    // The mail folder is private to the user: this bundle must appear neither in the findings nor
    // in the count.
    const QString mail = fixture.writeHome("Library/Mail/Bundles/M.bundle", thin);
    fixture.writeSystem("/opt/vendor/notarized.dylib", thin);
    fixture.writeSystem("/opt/vendor/adhoc.dylib", thin);
    fixture.writeSystem("/opt/vendor/proxy.dylib", proxy);
    // Wraps the re-exporting library in a fat file. The re-export check reads thin files only, so
    // this one is reported as unsigned and not as a proxy.
    fixture.writeSystem("/opt/vendor/fat.dylib", MachOBuilder::fat({{MachOBuilder::kCpuArm64, 0, proxy}}));
    fixture.writeSystem("/usr/lib/libSystem.B.dylib", thin);
    fixture.writeSystem("/opt/vendor/plugin.bundle", thin);
    // Even Apple's own verdict must not clear a library loaded from the downloads folder.
    fixture.setVerdict(downloads, CodeSignStatus::appleSystem);
    fixture.setVerdict("/opt/vendor/notarized.dylib", CodeSignStatus::developerIDNotarized);
    fixture.setVerdict("/opt/vendor/adhoc.dylib", CodeSignStatus::adHoc);

    // Besides real candidates the list holds paths to ignore: a Linux library, a program, a
    // device, the root folder, and the first path once more.
    const QStringList loaded = {downloads,
                                hidden,
                                mail,
                                "/opt/vendor/notarized.dylib",
                                "/opt/vendor/adhoc.dylib",
                                "/opt/vendor/proxy.dylib",
                                "/opt/vendor/fat.dylib",
                                "/usr/lib/libSystem.B.dylib",
                                "/opt/vendor/plugin.bundle",
                                "/opt/missing.dylib",
                                "/usr/lib/x86_64-linux-gnu/libc.so.6",
                                "/usr/bin/bash",
                                "/dev/zero.dylib",
                                "/",
                                downloads};
    FakeToolRunner tools;
    ListedLibraries reader(loaded);
    const DylibInjectionAuditor auditor({fixture.paths(), &tools, fixture.signatures(), &reader});
    const DylibInjectionAuditor::LoadedLibraries result = auditor.auditLoadedDynamicLibraries();
    // Counted: everything a library ending or framework folder names, outside /dev and the
    // private mail folder, each path once.
    EXPECT_EQ(result.totalScanned, 9);
    // Being const, the map answers a missing path with a default item and does not insert one, so
    // the contains checks below stay meaningful.
    const auto items = byPath(result.items);
    // Of the nine counted, three give no finding: the notarized library, the system one, and
    // /opt/missing.dylib, which is not on disk.
    ASSERT_EQ(items.size(), 6);
    EXPECT_EQ(items[downloads].category, DylibThreatCategory::loadedFromTemporaryDir);
    EXPECT_EQ(items[downloads].severity, ThreatSeverity::high);
    EXPECT_EQ(items[downloads].name.polish(), QStringLiteral("Dylib z folderu tymczasowego: Evil.dylib"));
    // The signature is still reported with the finding, though it did not decide the verdict.
    EXPECT_EQ(items[downloads].codeSigning.status, CodeSignStatus::appleSystem);
    EXPECT_EQ(items[hidden].category, DylibThreatCategory::loadedFromTemporaryDir);
    EXPECT_EQ(items["/opt/vendor/adhoc.dylib"].category, DylibThreatCategory::loadedUnsignedDylib);
    EXPECT_EQ(items["/opt/vendor/adhoc.dylib"].severity, ThreatSeverity::medium);
    EXPECT_EQ(
        items["/opt/vendor/adhoc.dylib"].details.polish(),
        QStringLiteral(
            "Biblioteka w pamięci procesu nie posiada zaufanego podpisu cyfrowego Apple ani certyfikatu "
            "deweloperskiego (/opt/vendor/adhoc.dylib)."));
    EXPECT_EQ(items["/opt/vendor/proxy.dylib"].category, DylibThreatCategory::reexportProxy);
    EXPECT_EQ(items["/opt/vendor/proxy.dylib"].severity, ThreatSeverity::critical);
    EXPECT_EQ(items["/opt/vendor/proxy.dylib"].name.polish(),
              QStringLiteral("Proxy Dylib (LC_REEXPORT): proxy.dylib"));
    EXPECT_EQ(items["/opt/vendor/fat.dylib"].category, DylibThreatCategory::loadedUnsignedDylib);
    EXPECT_EQ(items["/opt/vendor/plugin.bundle"].category, DylibThreatCategory::loadedUnsignedDylib);
    EXPECT_FALSE(items.contains("/opt/vendor/notarized.dylib"));
    EXPECT_FALSE(items.contains("/usr/lib/libSystem.B.dylib"));
    // The system library is dismissed by its path, before the signature checker is asked.
    EXPECT_FALSE(fixture.asked().contains("/usr/lib/libSystem.B.dylib"));
}

TEST(DylibInjectionAuditor, ReadsTheOpenFilesToolsFieldOutputWithoutAReader)
{
    AuditorFixture fixture;
    fixture.writeSystem("/opt/a.dylib", "x");
    FakeToolRunner tools;
    // In this output the first letter of a line names the field, and n introduces a file name. The
    // a.dylib path occurs under two processes and counts once; "nx" and /dev/null are no
    // libraries.
    tools.enqueue(DylibInjectionAuditor::openFilesTool, {"-d", "txt", "-Fn"},
                  FakeToolRunner::exited(
                      0, "p1\nn/opt/a.dylib\nnx\nn/dev/null\np2\nn/opt/a.dylib\nfcwd\nn/opt/b.dylib\n"));
    const DylibInjectionAuditor auditor({fixture.paths(), &tools, fixture.signatures(), nullptr});
    const auto result = auditor.auditLoadedDynamicLibraries();
    EXPECT_EQ(result.totalScanned, 2);
    // b.dylib is counted but does not exist on disk, so only a.dylib is judged.
    ASSERT_EQ(result.items.size(), 1);
    EXPECT_EQ(result.items[0].dylibPath, QStringLiteral("/opt/a.dylib"));

    // The second output names a library that does exist, but the stray byte makes it invalid
    // UTF-8, and the whole output is then discarded.
    for (const platform::ToolResult& output : {FakeToolRunner::notLaunched("No such file or directory"),
                                               FakeToolRunner::exited(0, "n/opt/a.dylib\n\xff")}) {
        FakeToolRunner failing;
        failing.enqueue(DylibInjectionAuditor::openFilesTool, output);
        EXPECT_EQ(DylibInjectionAuditor({fixture.paths(), &failing, fixture.signatures(), nullptr})
                      .auditLoadedDynamicLibraries()
                      .totalScanned,
                  0);
    }
}

// The walk over the load commands has to stay within the bytes it was given, whatever the header
// claims. It accepts both widths and both byte orders.
TEST(DylibInjectionAuditor, FindsReexportCommandsOnlyInTheFirstBytesOfThinFiles)
{
    using W = MachOBuilder::Width;
    using O = MachOBuilder::ByteOrder;
    // Also the source of the cut-off cases: a 64-bit header has 32 bytes, so 31 bytes hold no full
    // header and 32 hold a header without commands.
    const QByteArray reexport = MachOBuilder(W::bits64).reexportDylib("/usr/lib/libz.dylib").build();
    // In the command size case a size of 4 is less than the command's own 8-byte head, so the walk
    // ends there and never reaches the re-export behind it. In the 4096 case the first command
    // fills the space that is read, which pushes the re-export out of view.
    struct Case
    {
        const char* label;
        QByteArray bytes;
        bool proxy;
    } cases[] = {
        {"thin 64-bit little-endian", reexport, true},
        {"thin 32-bit little-endian", MachOBuilder(W::bits32).reexportDylib("/l").build(), true},
        {"thin 32-bit big-endian",
         MachOBuilder(W::bits32, O::big).loadDylib("/a").reexportDylib("/l").build(), true},
        {"thin 64-bit big-endian", MachOBuilder(W::bits64, O::big).reexportDylib("/l").build(), true},
        {"without the required-by-loader bit", MachOBuilder().command(0x1F, QByteArray(16, '\0')).build(),
         true},
        {"plain dylib commands", MachOBuilder().loadDylib("/a").loadDylib("/b", true).build(), false},
        {"fat wrapper", MachOBuilder::fat({{MachOBuilder::kCpuArm64, 0, reexport}}), false},
        {"shorter than a header", reexport.left(31), false},
        {"header only", reexport.left(32), false},
        {"lying command count", MachOBuilder().loadDylib("/a").forceCommandCount(100000).build(), false},
        {"command size below 8 stops the walk",
         MachOBuilder().command(0x19, QByteArray(8, '\0'), 4).reexportDylib("/l").build(), false},
        {"command area smaller than said",
         MachOBuilder().loadDylib("/a").reexportDylib("/l").forceCommandBytes(8).build(), false},
        {"re-export beyond the first 4096 bytes",
         MachOBuilder().command(0x19, QByteArray(4096, '\0')).reexportDylib("/l").build(), false},
        {"not Mach-O", QByteArray(64, 'x'), false},
    };
    AuditorFixture fixture;
    FakeToolRunner tools;
    const DylibInjectionAuditor auditor({fixture.paths(), &tools, fixture.signatures(), nullptr});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The same bytes are judged twice, once directly and once through a file, and both ways
        // have to agree.
        EXPECT_EQ(DylibInjectionAuditor::isReexportProxy(c.bytes), c.proxy);
        // The label becomes the file's name, so it should be unique and hold no slash.
        const QString path = QStringLiteral("/lib/") + QString::fromLatin1(c.label);
        fixture.writeSystem(path, c.bytes);
        EXPECT_EQ(auditor.inspectMachOForReexportProxy(path), c.proxy);
    }
    // A missing file and a folder both answer false, without an error.
    EXPECT_FALSE(auditor.inspectMachOForReexportProxy("/lib/missing"));
    EXPECT_FALSE(auditor.inspectMachOForReexportProxy("/lib"));
}

TEST(DylibInjectionAuditor, MutatedMachOHeadsNeverCrashTheReader)
{
    // Both seeds are re-exporting libraries, the second one 32-bit and big-endian, so mutations
    // reach more than one way of reading the header.
    const QList<QByteArray> seeds = {
        MachOBuilder().loadDylib("/a").reexportDylib("/usr/lib/libz.dylib").build(),
        MachOBuilder(MachOBuilder::Width::bits32, MachOBuilder::ByteOrder::big).reexportDylib("/l").build(),
    };
    // The fixed seed repeats the same mutations on each run, so a failure can be reproduced.
    std::mt19937 random(43);
    test::ByteMutator mutator(random, {4, 16, 64});
    int proxies = 0;
    for (int i = 0; i < 5000; ++i)
        proxies += DylibInjectionAuditor::isReexportProxy(mutator.mutate(seeds[i % seeds.size()])) ? 1 : 0;
    // Some mutants must still be recognised. If none were, the mutations would have spoiled each
    // header and the loop would not have tested the walk over the commands.
    EXPECT_GT(proxies, 0);
}

TEST(ProcMapsLoadedLibraryReader, NamesEachMappedFileOnce)
{
    // The program is mapped twice and named once. The line without a path, the bracketed [stack]
    // and the broken line are skipped; the space in "My Lib" is kept, while the " (deleted)" mark
    // is cut off.
    const QByteArray maps =
        "55d0c0000000-55d0c0001000 r--p 00000000 fe:01 1 /usr/bin/bash\n"
        "55d0c0001000-55d0c0002000 r-xp 00001000 fe:01 1 /usr/bin/bash\n"
        "7f0000000000-7f0000001000 rw-p 00000000 00:00 0 \n"
        "7f0000001000-7f0000002000 r--p 00000000 fe:01 2 /opt/My Lib/libx.so (deleted)\n"
        "7ffd00000000-7ffd00001000 rw-p 00000000 00:00 0                          [stack]\n"
        "broken line\n";
    EXPECT_EQ(platform::ProcMapsLoadedLibraryReader::parseMaps(maps),
              (QStringList{"/usr/bin/bash", "/opt/My Lib/libx.so"}));
    // The running test program is always mapped into its own process, so its path has to be in the
    // list on any Linux machine.
    EXPECT_TRUE(platform::ProcMapsLoadedLibraryReader().loadedFilePaths().contains(
        QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()));
}

TEST(DylibInjectionAuditor, AuditsThisMachine)
{
    // Linux libraries end in ".so": none is judged or counted, and no job file or
    // application bundle sits in the folders the audit reads.
    const DylibAuditResult result = DylibInjectionAuditor().auditAll();
    // Findings are printed and not judged, as they depend on the machine the test runs on.
    for (const DylibAuditItem& item : result.items)
        std::cout << "[ library ] " << item.name.polish().toStdString() << ": " << item.details.polish().toStdString() << "\n";
    std::cout << "[ scanned ] " << result.totalLoadedDylibsScanned << "\n";
    // Checks only that the count agrees with the list, which holds even on a machine with
    // findings.
    EXPECT_EQ(result.suspiciousCount, result.items.size());
}

} // namespace
} // namespace zelvix
