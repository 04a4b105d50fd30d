// System, kernel and application extensions. The tool outputs below are synthetic: written
// from the listing rules the scanners apply, not captured on a Mac.

#include "KitSentences.h"
#include "PersistenceFixture.h"

#include "BinaryPropertyList.h"

using namespace zelvix;
using namespace zelvix::test;
using platform::FakeToolRunner;

namespace {

// Runs the scanners for system, kernel and application extensions, plus the two parsers of tool
// output, against a fake file system, scripted tool results and preset signature states. Each
// scanner test builds a fixture, places files and signatures, scripts the tool where the scan uses
// one, and only then scans, because the scan reads whatever the fixture holds at that moment.
// Results are compared as whole items or field by field, including the Polish sentences, so
// rewording a sentence or changing the order of items or reasons breaks these tests.
const QString kDatabase = QStringLiteral("/Library/SystemExtensions/db.plist");
// Expected for a database item whose origin path exists but whose signature is not accepted;
// developerIDUnnotarized is such a case below.
const QString kUntrustedSystemExtension = QStringLiteral(
    "Rozszerzenie systemowe nie posiada zaufanego podpisu Apple ani ważnego certyfikatu Developer ID.");
// Expected for tool rows with an empty team column. A database entry without a teamID does not get
// it, as com.example.bare shows with its empty reason list.
const QString kNoTeam = QStringLiteral("Brak identyfikatora Team ID dla rozszerzenia systemowego.");

// Takes raw XML for the array body, so a caller can also pass elements that are not dictionaries.
QByteArray database(const QByteArray& entries)
{
    return plist("<dict><key>extensions</key><array>" + entries + "</array></dict>");
}

QByteArray entry(const QByteArray& members)
{
    return "<dict>" + members + "</dict>";
}

} // namespace

// Feeds the parser one line at a time, so each case yields either exactly one record or none.
// Columns count by position: enabled, active, team, bundle identifier with version, name, state.
TEST(PersistenceSystemExtensionsTest, ToolLinesByPosition)
{
    struct Case
    {
        const char* what;
        QString line;
        std::optional<persistence::ParsedSystemExt> expected;
    };
    // The padded row shows that a line must not be trimmed before it is split: " \t
    // *\tT\tcom.x\tX " gives a blank first column, so enabled is false and active is true.
    // Trimming first would drop that column and shift the rest to the left. Likewise, adjacent
    // tabs must keep their empty columns, or the com.noteam row would shrink from six columns to
    // three. Five columns are enough and leave the state empty, four are too few, and the header
    // is refused although it has six.
    const Case cases[] = {
        {"six columns", "*\t*\tABCDE12345\tcom.example.net (1.2/3)\tExample Net\t[activated enabled]",
         persistence::ParsedSystemExt{true, true, "ABCDE12345", "com.example.net", "Example Net",
                                      "[activated enabled]"}},
        {"five columns, padded", " \t  *\tT\tcom.x\tX ",
         persistence::ParsedSystemExt{false, true, "T", "com.x", "X", ""}},
        {"adjacent tabs are empty columns", "*\t\t\tcom.noteam (1)\t\t[terminated]",
         persistence::ParsedSystemExt{true, false, "", "com.noteam", "", "[terminated]"}},
        {"four columns", "*\t*\tT\tcom.short", std::nullopt},
        {"header", "enabled\tactive\tteamID\tbundleID (version)\tname\t[state]", std::nullopt},
        {"separator", "--- com.apple.system_extension.network_extension", std::nullopt},
        {"count line", "2 extension(s)", std::nullopt},
        {"blank", " \t ", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto parsed = persistence::parseSystemExtensionsCtlOutput(c.line);
        if (c.expected) {
            // Must stop the test on a wrong size, since the next line indexes the first element.
            ASSERT_EQ(parsed.size(), 1) << c.what;
            EXPECT_EQ(parsed[0], *c.expected) << c.what;
        } else {
            EXPECT_TRUE(parsed.isEmpty()) << c.what;
        }
    }
}

// The database is the first source and the tool only adds identifiers not yet seen. Five items
// come from eight candidates: four database entries less the one with an integer identifier, then
// four tool rows less com.example.net, already in the database, and the repeated com.example.tool.
TEST(PersistenceSystemExtensionsTest, DatabaseThenTool)
{
    PersistenceFixture fx;
    // Puts something at the origin path, so that com.example.net is checked for its signature
    // instead of being marked orphaned like com.example.gone.
    fx.file(QStringLiteral("/Applications/Net.app/Contents/Library/SystemExtensions/net.systemextension/x"));
    const QString present =
        QStringLiteral("/Applications/Net.app/Contents/Library/SystemExtensions/net.systemextension");
    fx.sign(present, CodeSignStatus::developerIDUnnotarized);
    // This database goes through binaryPropertyList, while the later tests store the plist text
    // directly, so between them the scan has to read both forms.
    fx.file(
        kDatabase,
        binaryPropertyList(database(
            entry("<key>identifier</key><string>com.example.net</string><key>teamID</key><string>ABCDE12345</"
                  "string>"
                  "<key>state</key><string>activated_enabled</string><key>categories</key><array>"
                  "<string>com.apple.system_extension.network_extension</string><string>b</string></array>"
                  "<key>originPath</key><string>" +
                  present.toUtf8() + "</string>") +
            entry("<key>identifier</key><integer>1</integer>") +
            entry("<key>identifier</key><string>com.example.gone</string>"
                  "<key>originPath</key><string>/Applications/Gone.app/x</string>") +
            entry("<key>identifier</key><string>com.example.bare</string><key>state</key><string>waiting</"
                  "string>"))));
    // The count, separator and header lines must yield no items. The first row repeats a database
    // identifier with a different name and state, which makes it visible if the tool's data
    // replaced the database's.
    fx.toolPrints(persistence::kSystemExtensionsTool,
                  "2 extension(s)\n--- com.apple.system_extension.network_extension\n"
                  "enabled\tactive\tteamID\tbundleID (version)\tname\t[state]\n"
                  "*\t*\tABCDE12345\tcom.example.net (1.0/1)\tNet\t[activated enabled]\n"
                  "*\t*\tTEAM\tcom.example.tool (2.0)\tTool\t[activated enabled]\n"
                  "\t\t\tcom.example.noteam (1)\t\t[terminated waiting to uninstall on reboot]\n"
                  "*\t*\tTEAM\tcom.example.tool (2.0)\tTool\t[activated enabled]\n");

    const auto items = persistence::scanSystemExtensions(fx.scanner);
    // The tool is run once, with the single argument "list".
    EXPECT_EQ(fx.commandLines(), (std::vector<QStringList>{{persistence::kSystemExtensionsTool, "list"}}));
    ASSERT_EQ(items.size(), 5);

    PersistenceScanItem net;
    net.id = QStringLiteral("SystemExtension:com.example.net");
    net.name = GuardSentence::fromPolish(QStringLiteral("Rozszerzenie systemowe: com.example.net"));
    net.category = FindingCategory::systemExtension;
    net.configurationURL = url(kDatabase);
    net.executableURL = url(present);
    net.label = QStringLiteral("com.example.net");
    // The categories are joined with a comma and a space into one argument, and the same joined
    // text is stored in the metadata.
    net.arguments = {QStringLiteral("com.apple.system_extension.network_extension, b"),
                     QStringLiteral("Stan: activated_enabled")};
    // Follows from the state activated_enabled; the database entry without a state ends up false.
    net.runAtLoad = true;
    net.suspiciousReasons = sentencesOf(QStringList{kUntrustedSystemExtension});
    net.rawMetadata = {{"identifier", "com.example.net"},
                       {"teamID", "ABCDE12345"},
                       {"state", "activated_enabled"},
                       {"originPath", present},
                       {"categories", "com.apple.system_extension.network_extension, b"}};
    EXPECT_EQ(items[0], net);

    // The origin path is given but nothing is there, so the item is orphaned, has no executable
    // and names the missing path in its reason. The orphan sentence stands alone: no signature
    // reason is added.
    EXPECT_TRUE(items[1].isOrphaned);
    EXPECT_FALSE(items[1].executableURL.has_value());
    EXPECT_EQ(GuardSentences::polish(items[1].suspiciousReasons),
              QStringList{QStringLiteral("Osierocone rozszerzenie systemowe: brak oryginalnego pliku na "
                                         "dysku (/Applications/Gone.app/x).")});
    EXPECT_EQ(items[1].rawMetadata.value("teamID"), QStringLiteral("Unknown"));
    EXPECT_EQ(items[1].arguments, (QStringList{"General", "Stan: unknown"}));
    EXPECT_FALSE(items[1].runAtLoad);

    // No origin path: no executable, no orphan mark, no signature check.
    EXPECT_EQ(items[2].id, QStringLiteral("SystemExtension:com.example.bare"));
    EXPECT_FALSE(items[2].executableURL.has_value());
    EXPECT_FALSE(items[2].isOrphaned);
    EXPECT_TRUE(items[2].suspiciousReasons.isEmpty());

    // An item from the tool has no URLs, because the listing carries no path, and so no signature
    // reason either. Its metadata uses the key bundleID where database items use identifier, and
    // the state keeps its square brackets.
    PersistenceScanItem tool;
    tool.id = QStringLiteral("SystemExtension:com.example.tool");
    tool.name = GuardSentence::fromPolish(QStringLiteral("Rozszerzenie systemowe: Tool"));
    tool.category = FindingCategory::systemExtension;
    tool.label = QStringLiteral("com.example.tool");
    tool.arguments = {QStringLiteral("TeamID: TEAM"), QStringLiteral("Stan: [activated enabled]")};
    tool.runAtLoad = true;
    tool.rawMetadata = {{"bundleID", "com.example.tool"},
                        {"teamID", "TEAM"},
                        {"name", "Tool"},
                        {"state", "[activated enabled]"}};
    EXPECT_EQ(items[3], tool);

    // With an empty name column the bundle identifier takes the place of the name, whereas
    // com.example.tool above is shown as "Tool".
    EXPECT_EQ(items[4].name.polish(), QStringLiteral("Rozszerzenie systemowe: com.example.noteam"));
    EXPECT_EQ(GuardSentences::polish(items[4].suspiciousReasons), QStringList{kNoTeam});
    EXPECT_FALSE(items[4].runAtLoad);
}

// The two sources fail independently: whatever happens to the tool, the item already read from the
// database has to survive.
TEST(PersistenceSystemExtensionsTest, ToolFailuresLeaveTheDatabaseItems)
{
    const QByteArray db = database(entry("<key>identifier</key><string>com.example.db</string>"));
    // The exit 1 case prints a row with all six columns, so accepting that output would add a
    // second item and fail the size check. Its name column holds bytes that are not valid UTF-8.
    const std::optional<platform::ToolResult> results[] = {
        std::nullopt, // not installed: the fake answers like an absent tool
        FakeToolRunner::exited(0),
        FakeToolRunner::exited(1, "*\t*\tT\tcom.bad.utf8\t\xff\xfe\t[x]\n"),
        FakeToolRunner::timedOut(),
    };
    for (const auto& result : results) {
        // A new fixture for each result keeps queued answers and files from leaking into the next
        // round.
        PersistenceFixture fx;
        fx.file(kDatabase, db);
        if (result)
            fx.runner.enqueue(fx.host(persistence::kSystemExtensionsTool), *result);
        const auto items = persistence::scanSystemExtensions(fx.scanner);
        ASSERT_EQ(items.size(), 1);
        EXPECT_EQ(items[0].id, QStringLiteral("SystemExtension:com.example.db"));
    }
}

// No tool answer is scripted here, so an item could only come from the database.
TEST(PersistenceSystemExtensionsTest, DatabaseOfAnotherShapeContributesNothing)
{
    // In the third case a valid entry follows a plain string, and the whole array is rejected, not
    // just the string. That is stricter than for an entry with an integer identifier, which is
    // skipped alone while its neighbours are kept. The other cases are a root that is an array, an
    // extensions value that is a dictionary, and XML that breaks off.
    for (const QByteArray& bytes :
         {plist("<array/>"), plist("<dict><key>extensions</key><dict/></dict>"),
          database("<string>x</string>" + entry("<key>identifier</key><string>a</string>")),
          QByteArray("<plist")}) {
        PersistenceFixture fx;
        fx.file(kDatabase, bytes);
        EXPECT_TRUE(persistence::scanSystemExtensions(fx.scanner).isEmpty()) << bytes.toStdString();
    }
}

// A good signature does not silence a kext: a trusted one carries the legacy sentence, an
// untrusted one the signature sentence instead, never both. The orphan sentence comes on top of
// that and goes first.
TEST(PersistenceKernelExtensionsTest, EveryKextIsReported)
{
    struct Case
    {
        const char* what;
        QString bundle;
        std::optional<QByteArray> info;
        bool executablePresent;
        CodeSignStatus status;
        QStringList reasons;
        QString label;
        QString executable;
    };
    const QString orphan = QStringLiteral(
        "Osierocone rozszerzenie jądra kext: brak pliku wykonywalnego wewnątrz pakietu bundle.");
    const QString untrusted = QStringLiteral("Rozszerzenie jądra (kext) nie posiada zaufanego podpisu "
                                             "cyfrowego Apple ani certyfikatu deweloperskiego. "
                                             "Bezpośrednie ryzyko dla stabilności i bezpieczeństwa jądra.");
    const QString legacy =
        QStringLiteral("Zewnętrzne rozszerzenie jądra w /Library/Extensions — przestarzały wektor "
                       "ring-0 w macOS, zalecana migracja do DriverKit/SystemExtensions.");
    const QByteArray named = plist("<dict><key>CFBundleIdentifier</key><string>com.example.drv</string>"
                                   "<key>CFBundleExecutable</key><string>drv</string></dict>");
    // The last two cases have no usable Info.plist. Their label falls back to the directory name
    // and the executable to the bundle itself, and they are not orphaned, since no executable was
    // named that could be missing. "Old.KEXT" also requires the extension to match regardless of
    // case.
    const Case cases[] = {
        {"trusted still carries the legacy text",
         "Drv.kext",
         named,
         true,
         CodeSignStatus::appleSystem,
         {legacy},
         "com.example.drv",
         "Contents/MacOS/drv"},
        {"notarized Developer ID is trusted",
         "Drv.kext",
         named,
         true,
         CodeSignStatus::developerIDNotarized,
         {legacy},
         "com.example.drv",
         "Contents/MacOS/drv"},
        {"untrusted",
         "Drv.kext",
         named,
         true,
         CodeSignStatus::developerIDUnnotarized,
         {untrusted},
         "com.example.drv",
         "Contents/MacOS/drv"},
        {"missing executable first",
         "Drv.kext",
         named,
         false,
         CodeSignStatus::adHoc,
         {orphan, untrusted},
         "com.example.drv",
         "Contents/MacOS/drv"},
        {"no Info.plist, capital extension",
         "Old.KEXT",
         std::nullopt,
         false,
         CodeSignStatus::unsigned_,
         {untrusted},
         "Old.KEXT",
         ""},
        {"damaged Info.plist",
         "Bad.kext",
         QByteArray("junk"),
         false,
         CodeSignStatus::unsigned_,
         {untrusted},
         "Bad.kext",
         ""},
    };
    for (const Case& c : cases) {
        PersistenceFixture fx;
        const QString bundle = QStringLiteral("/Library/Extensions/") + c.bundle;
        fx.dir(bundle);
        // This hidden kext and the .bundle directory next to it must be passed over; the size
        // check of one item below depends on it.
        fx.dir(QStringLiteral("/Library/Extensions/.Hidden.kext"));
        fx.dir(QStringLiteral("/Library/Extensions/Other.bundle"));
        if (c.info)
            fx.file(bundle + QStringLiteral("/Contents/Info.plist"), *c.info);
        if (c.executablePresent)
            fx.file(bundle + QStringLiteral("/Contents/MacOS/drv"));
        // The status is set on the bundle directory, not on the executable inside it, so that is
        // the path whose signature the scan has to look up.
        fx.sign(bundle, c.status);

        const auto items = persistence::scanKernelExtensions(fx.scanner);
        ASSERT_EQ(items.size(), 1) << c.what;
        PersistenceScanItem expected;
        expected.id = bundle;
        expected.name = GuardSentence::fromPolish(QStringLiteral("Sterownik jądra: ") + c.bundle);
        expected.category = FindingCategory::kernelExtension;
        // Points to Info.plist even when there is no such file, as for "Old.KEXT".
        expected.configurationURL = url(bundle + QStringLiteral("/Contents/Info.plist"));
        expected.executableURL =
            url(c.executable.isEmpty() ? bundle : bundle + QLatin1Char('/') + c.executable);
        expected.label = c.label;
        expected.runAtLoad = true;
        // For Drv.kext without its file this is true; for "Old.KEXT" it is false, although no
        // executable is present there either, because the expected relative path is empty.
        expected.isOrphaned = !c.executable.isEmpty() && !c.executablePresent;
        expected.suspiciousReasons = sentencesOf(c.reasons);
        expected.rawMetadata = {{"kextPath", bundle},
                                {"bundleID", c.label},
                                {"codeSign", CodeSignStatuses::displayName(c.status)}};
        EXPECT_EQ(items[0], expected) << c.what;
    }
}

// A line starting with +, - or ? opens a record, and the attribute lines after it fill that record
// until the next header.
TEST(PersistenceAppExtensionsTest, ListingRecords)
{
    // Covers the parser's edge cases in one text. The Path before the first header is dropped, the
    // second Path of com.example.share replaces the first, and the version is cut with or without
    // a space before it, along with any words that follow. UUID is ignored. A bare "?" still opens
    // a record with an empty identifier, and the "!" line neither opens a record nor changes the
    // last one.
    const QString listing =
        QStringLiteral("    Path = /dropped/before/any/header\n"
                       "+    com.example.share(1.0)\n"
                       "            Path = /Applications/A.app/Contents/PlugIns/Share.appex\n"
                       "            SDK = com.apple.share-services\n"
                       "            Path = /Applications/B.app/Contents/PlugIns/Share.appex\n"
                       "-    com.example.off (2.0)\tExtra words\n"
                       "            UUID = 1234\n"
                       "?\n"
                       "            Path = /opt/x.appex\n"
                       "!    not.a.header\n");
    const auto records = persistence::parsePluginKitOutput(listing);
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records[0],
              (persistence::ParsedPluginKitRecord{"com.example.share", "enabled",
                                                  "/Applications/B.app/Contents/PlugIns/Share.appex",
                                                  "com.apple.share-services"}));
    EXPECT_EQ(records[1], (persistence::ParsedPluginKitRecord{"com.example.off", "disabled", std::nullopt,
                                                              std::nullopt}));
    EXPECT_EQ(records[2], (persistence::ParsedPluginKitRecord{"", "unknown", "/opt/x.appex", std::nullopt}));
    // Without a header there is no record to fill, so attributes alone give nothing.
    EXPECT_TRUE(persistence::parsePluginKitOutput(QStringLiteral("Path = /a\nSDK = b\n")).isEmpty());
}

TEST(PersistenceAppExtensionsTest, RegisteredExtensions)
{
    PersistenceFixture fx;
    const QString good = QStringLiteral("/Applications/A.app/Contents/PlugIns/Good.appex");
    const QString bad = QStringLiteral("/Applications/A.app/Contents/PlugIns/Bad.appex");
    fx.dir(good);
    fx.dir(bad);
    fx.sign(good, CodeSignStatus::developerIDNotarized);
    fx.sign(bad, CodeSignStatus::developerIDUnnotarized);
    // Eight records go in and four items come out. The com.apple rows under /System and
    // /Library/Apple name files absent from the fixture, yet they are left out instead of being
    // reported as orphans. Records with no path or an empty one are dropped as well.
    fx.toolPrints(persistence::kPluginKitTool,
                  "+    com.example.good(1)\n Path = " + good.toUtf8() +
                      "\n SDK = com.apple.widget\n"
                      "-    com.example.bad(1)\n Path = " +
                      bad.toUtf8() +
                      "\n"
                      "?    com.example.gone(1)\n Path = /Applications/Gone.app/x.appex\n"
                      "+    com.example.gone(1)\n Path = /Applications/Gone.app/x.appex\n"
                      "+    com.apple.sys(1)\n Path = /System/Library/Ext/missing.appex\n"
                      "+    com.apple.lib(1)\n Path = /Library/Apple/Ext/missing.appex\n"
                      "+    com.example.nopath(1)\n"
                      "+    com.example.emptypath(1)\n Path = \n");

    const auto items = persistence::scanAppExtensions(fx.scanner);
    EXPECT_EQ(fx.commandLines(), (std::vector<QStringList>{{persistence::kPluginKitTool, "-m", "-v"}}));
    ASSERT_EQ(items.size(), 4);

    PersistenceScanItem first;
    first.id = QStringLiteral("PluginKit:com.example.good");
    first.name = GuardSentence::fromPolish(QStringLiteral("Rozszerzenie PlugInKit: com.example.good"));
    first.category = FindingCategory::appExtension;
    // Both URLs hold the .appex bundle path, as the listing names no separate configuration file.
    first.configurationURL = first.executableURL = url(good);
    first.label = QStringLiteral("com.example.good");
    first.arguments = {QStringLiteral("com.apple.widget"), QStringLiteral("enabled")};
    first.runAtLoad = true;
    first.rawMetadata = {{"bundleID", "com.example.good"}, {"path", good}, {"sdk", "com.apple.widget"}};
    EXPECT_EQ(items[0], first);

    EXPECT_EQ(
        GuardSentences::polish(items[1].suspiciousReasons),
        QStringList{QStringLiteral(
            "Rozszerzenie aplikacji nie posiada zaufanego podpisu Apple ani certyfikatu Developer ID.")});
    // A missing SDK appears as "Brak SDK" in the arguments only; the metadata value stays empty.
    EXPECT_EQ(items[1].arguments, (QStringList{"Brak SDK", "disabled"}));
    EXPECT_EQ(items[1].rawMetadata.value("sdk"), QString());
    EXPECT_FALSE(items[1].runAtLoad);

    // A registered copy that is gone: orphaned, no URLs, no signature check; twice, same id.
    EXPECT_EQ(items[2].id, items[3].id);
    EXPECT_TRUE(items[2].isOrphaned);
    EXPECT_FALSE(items[2].configurationURL.has_value());
    EXPECT_FALSE(items[2].executableURL.has_value());
    EXPECT_EQ(
        GuardSentences::polish(items[2].suspiciousReasons),
        QStringList{QStringLiteral(
            "Zarejestrowane rozszerzenie aplikacji nie istnieje na dysku (osierocony wpis PlugInKit).")});
    // Comparing items cannot show whether the signature was queried, so the read counter for that
    // path is checked instead.
    EXPECT_EQ(fx.facts.reads(fx.host(QStringLiteral("/Applications/Gone.app/x.appex"))), 0);
}

// There is no second source to fall back on here, so a failed or unusable run has to give an empty
// list.
TEST(PersistenceAppExtensionsTest, ToolFailuresGiveNothing)
{
    // The third result exits with 0, so only its bytes can disqualify it: \xc3 opens a two-byte
    // UTF-8 sequence and \x28 cannot continue one. Decoding it leniently would give a path that is
    // not on disk, and with it a false orphan.
    const platform::ToolResult results[] = {
        FakeToolRunner::notLaunched(QStringLiteral("No such file or directory")),
        FakeToolRunner::exited(0),
        FakeToolRunner::exited(0, "+    com.example.x(1)\n Path = /opt/\xc3\x28\n"),
        FakeToolRunner::timedOut(),
    };
    for (const auto& result : results) {
        PersistenceFixture fx;
        fx.dir(QStringLiteral("/opt/x.appex"));
        fx.runner.enqueue(fx.host(persistence::kPluginKitTool), result);
        EXPECT_TRUE(persistence::scanAppExtensions(fx.scanner).isEmpty());
        // Shows that the empty list comes after a real call, and that a failure is not retried.
        EXPECT_EQ(fx.commandLines(), (std::vector<QStringList>{{persistence::kPluginKitTool, "-m", "-v"}}));
    }
}
