// Plug-in folders. The qlmanage and mdimport listings below are synthetic: written from the
// line rules the scanners apply, not captured on a Mac.

#include "PersistenceFixture.h"

using namespace zelvix;
using namespace zelvix::test;
using platform::FakeToolRunner;

namespace {

// The parsers return sets, so the expected paths are compared without regard to order.
QSet<QString> set(std::initializer_list<const char*> paths)
{
    QSet<QString> result;
    for (const char* path : paths)
        result.insert(QString::fromUtf8(path));
    return result;
}


} // namespace

TEST(PersistencePluginFoldersTest, ToolListings)
{
    // Two of the six lines count. The first has no arrow, "NoParen" has no version in parentheses,
    // "Other" has another suffix, and "Upper" fails because the suffix is matched with its case.
    // Extra spaces after the arrow and a tab before the parenthesis are accepted.
    const QString ql = QStringLiteral("living: /dropped.qlgenerator\n"
                                      "  com.adobe.pdf -> /Library/QuickLook/PDF.qlgenerator (1.0)\n"
                                      "  public.x ->   /Users/a/Library/QuickLook/X.qlgenerator\t(2)\n"
                                      "  public.y -> /opt/NoParen.qlgenerator\n"
                                      "  public.z -> /opt/Other.bundle (1)\n"
                                      "  public.w -> /opt/Upper.QLGENERATOR (1)\n");
    EXPECT_EQ(persistence::parseQlmanagePlugins(ql),
              set({"/Library/QuickLook/PDF.qlgenerator", "/Users/a/Library/QuickLook/X.qlgenerator"}));

    // A path counts only in quotes and with the right suffix, which drops C, the text file and the
    // empty string. The trailing comma is optional, and spaces or a carriage return after the
    // closing quote do no harm.
    const QString md = QStringLiteral("Paths: id(501) (\n"
                                      "    \"/Library/Spotlight/A.mdimporter\",\n"
                                      "\t\"/opt/B.mdimporter\"  \r\n"
                                      "    /opt/C.mdimporter,\n"
                                      "    \"/opt/readme.txt\",\n"
                                      "    \"\",\n"
                                      ")\n");
    EXPECT_EQ(persistence::parseMdimportImporters(md),
              set({"/Library/Spotlight/A.mdimporter", "/opt/B.mdimporter"}));
}

TEST(PersistencePluginFoldersTest, QuickLookFolderAndRegisteredGenerators)
{
    PersistenceFixture fx;
    // Three roles: a bundle both in the folder and registered, one that is only registered, and
    // one that is registered but does not exist.
    const QString inFolder = QStringLiteral("/Library/QuickLook/Folder.qlgenerator");
    const QString elsewhere = QStringLiteral("/opt/Elsewhere.qlgenerator");
    const QString gone = QStringLiteral("/opt/Gone.qlgenerator");
    fx.dir(inFolder);
    // The folder scan accepts the suffix in any case, unlike the parser of the listing above, so
    // this bundle must appear.
    fx.dir(QStringLiteral("~/Library/QuickLook/Home.QLGenerator"));
    // Neither this hidden bundle nor the text file below may become an item.
    fx.dir(QStringLiteral("~/Library/QuickLook/.Hidden.qlgenerator"));
    fx.file(QStringLiteral("/Library/QuickLook/notes.txt"));
    fx.dir(elsewhere);
    fx.sign(inFolder, CodeSignStatus::appleSystem);
    // An ad hoc signature names no signer, so it must not count as trusted.
    fx.sign(elsewhere, CodeSignStatus::adHoc);
    // The last line points into /System/Library, whose plug-ins are left out although they are
    // registered.
    fx.toolPrints(persistence::kQuickLookTool,
                  "  a -> " + inFolder.toUtf8() + " (1)\n  b -> " + elsewhere.toUtf8() + " (1)\n  c -> " +
                      gone.toUtf8() + " (1)\n  d -> /System/Library/QuickLook/S.qlgenerator (1)\n");

    const auto items = persistence::scanQuickLookPlugins(fx.scanner);
    // The tool is started once, with exactly these arguments.
    EXPECT_EQ(fx.commandLines(), (std::vector<QStringList>{{persistence::kQuickLookTool, "-m", "plugins"}}));
    // Folder, Home, Elsewhere and Gone. The registered copy of Folder is merged into the folder's
    // item and the system plug-in is skipped.
    ASSERT_EQ(items.size(), 4);

    // Found in the folder and registered: one item, the folder's, without "source".
    PersistenceScanItem folderItem;
    folderItem.id = inFolder;
    folderItem.name = GuardSentence::fromPolish(QStringLiteral("Wtyczka QuickLook: Folder.qlgenerator"));
    folderItem.category = FindingCategory::quicklookPlugin;
    folderItem.configurationURL = folderItem.executableURL = url(inFolder);
    folderItem.label = QStringLiteral("Folder.qlgenerator");
    folderItem.rawMetadata = {{"pluginPath", inFolder}};
    // Comparing the whole item also proves that what is not set above keeps its default: no
    // reasons, no orphan mark and no "source" entry.
    EXPECT_EQ(items[0], folderItem);

    const QString home = fx.home() + QStringLiteral("/Library/QuickLook/Home.QLGenerator");
    EXPECT_EQ(items[1].id, home);
    // No signature was set up for this bundle, and that is enough for the reason.
    EXPECT_EQ(GuardSentences::polish(items[1].suspiciousReasons),
              QStringList{QStringLiteral("Wtyczka QuickLook nie posiada zaufanego podpisu cyfrowego Apple "
                                         "ani certyfikatu deweloperskiego.")});

    const PersistenceScanItem* registered = itemWithId(items, elsewhere);
    ASSERT_TRUE(registered);
    // A bundle known only from the listing gets a sentence of its own, different from the one used
    // for bundles in the folder.
    EXPECT_EQ(GuardSentences::polish(registered->suspiciousReasons),
              QStringList{QStringLiteral("Zewnętrzna wtyczka QuickLook bez zaufanego podpisu cyfrowego.")});
    // "source" records that the item came from the tool, which the folder's items do not carry.
    EXPECT_EQ(registered->rawMetadata,
              (QMap<QString, QString>{{"pluginPath", elsewhere}, {"source", "qlmanage"}}));

    const PersistenceScanItem* orphan = itemWithId(items, gone);
    ASSERT_TRUE(orphan);
    EXPECT_TRUE(orphan->isOrphaned);
    // Both URLs keep the registered path although nothing is there, so the stale registration can
    // still be shown.
    EXPECT_EQ(orphan->configurationURL, url(gone));
    EXPECT_EQ(orphan->executableURL, url(gone));
    EXPECT_EQ(GuardSentences::polish(orphan->suspiciousReasons),
              QStringList{QStringLiteral("Osierocona wtyczka QuickLook zarejestrowana w LaunchServices.")});
    // A missing bundle must not be signature-checked. It gets the orphan reason alone and not the
    // one about signatures.
    EXPECT_EQ(fx.facts.reads(fx.host(gone)), 0);
}

TEST(PersistencePluginFoldersTest, SpotlightImporters)
{
    PersistenceFixture fx;
    // Left without a signature, so the folder's item has to carry the signature reason.
    fx.dir(QStringLiteral("/Library/Spotlight/Mine.mdimporter"));
    fx.toolPrints(persistence::kSpotlightImportTool,
                  "(\n    \"/opt/Gone.mdimporter\",\n    \"/System/Library/Spotlight/S.mdimporter\"\n)\n");
    const auto items = persistence::scanSpotlightImporters(fx.scanner);
    EXPECT_EQ(fx.commandLines(), (std::vector<QStringList>{{persistence::kSpotlightImportTool, "-L"}}));
    // The importer under /System/Library is skipped, as with Quick Look, so one folder item and
    // one orphan remain.
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].name.polish(), QStringLiteral("Importer Spotlight: Mine.mdimporter"));
    EXPECT_EQ(GuardSentences::polish(items[0].suspiciousReasons),
              QStringList{QStringLiteral(
                  "Importer Spotlight nie posiada zaufanego podpisu cyfrowego Apple ani Developer ID.")});
    EXPECT_EQ(items[1].rawMetadata,
              (QMap<QString, QString>{{"importerPath", "/opt/Gone.mdimporter"}, {"source", "mdimport"}}));
    EXPECT_EQ(GuardSentences::polish(items[1].suspiciousReasons),
              QStringList{QStringLiteral("Osierocony importer Spotlight zarejestrowany w systemie.")});
}

TEST(PersistencePluginFoldersTest, RegistryToolFailuresLeaveTheFolderItems)
{
    // The tool cannot be started, prints nothing, prints a path with a byte that is not valid
    // UTF-8, or runs out of time. None of these may add an item or cost the folder's item.
    const platform::ToolResult results[] = {
        FakeToolRunner::notLaunched(QStringLiteral("No such file or directory")),
        FakeToolRunner::exited(0),
        FakeToolRunner::exited(0, "  a -> /opt/\xff.qlgenerator (1)\n"),
        FakeToolRunner::timedOut(),
    };
    for (const auto& result : results) {
        PersistenceFixture fx;
        fx.dir(QStringLiteral("/Library/QuickLook/A.qlgenerator"));
        // The answer is queued under the tool's path inside the fixture's tree.
        fx.runner.enqueue(fx.host(persistence::kQuickLookTool), result);
        const auto items = persistence::scanQuickLookPlugins(fx.scanner);
        ASSERT_EQ(items.size(), 1);
        EXPECT_EQ(items[0].id, QStringLiteral("/Library/QuickLook/A.qlgenerator"));
    }
}

TEST(PersistencePluginFoldersTest, InternetPlugins)
{
    struct Case
    {
        const char* what;
        QString folder;
        QString name;
        CodeSignStatus status;
        // The number of reasons expected. The sentences themselves are checked once, after the
        // loop.
        int reasons;
    };
    // Each of the last three cases sets off one rule by itself. The legacy and home plug-ins carry
    // an Apple signature, which shows that trust does not silence those rules. "JavaFlash" joins
    // two plug-in names and still gives one reason, and its upper-case suffix is accepted.
    const Case cases[] = {
        {"trusted system plug-in", "/Library/Internet Plug-Ins", "Good.plugin", CodeSignStatus::appleSystem,
         0},
        {"unnotarized is untrusted", "/Library/Internet Plug-Ins", "Web.webplugin",
         CodeSignStatus::developerIDUnnotarized, 1},
        {"legacy family once", "/Library/Internet Plug-Ins", "JavaFlash.PLUGIN", CodeSignStatus::appleSystem,
         1},
        {"home folder under /Users", "~/Library/Internet Plug-Ins", "x.plugin", CodeSignStatus::appleSystem,
         1},
    };
    for (const Case& c : cases) {
        // A Mac user's home lies under /Users; the fixture's home is put there too.
        PersistenceFixture fx(QStringLiteral("root/Users/alice"));
        // Expands "~" to the fixture's home, since the item's id is the full path and is compared
        // with it below.
        const QString bundle = fx.logical(c.folder + QLatin1Char('/') + c.name);
        fx.dir(bundle);
        fx.sign(bundle, c.status);
        const auto items = persistence::scanInternetPlugins(fx.scanner);
        ASSERT_EQ(items.size(), 1) << c.what;
        EXPECT_EQ(items[0].id, bundle);
        EXPECT_EQ(items[0].suspiciousReasons.size(), c.reasons) << c.what;
        // The signature status is passed on as text in the arguments, for trusted bundles too.
        EXPECT_EQ(items[0].arguments, QStringList{CodeSignStatuses::displayName(c.status)}) << c.what;
        EXPECT_TRUE(items[0].runAtLoad);
    }

    // Untrusted, in a home under /Users, with a legacy name: all three, in order.
    PersistenceFixture fx(QStringLiteral("root/Users/bob"));
    fx.dir(QStringLiteral("~/Library/Internet Plug-Ins/Silverlight.plugin"));
    const auto items = persistence::scanInternetPlugins(fx.scanner);
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(
        GuardSentences::polish(items[0].suspiciousReasons),
        (QStringList{
            QStringLiteral(
                "Wtyczka internetowa nie posiada zaufanego podpisu cyfrowego Apple ani Developer ID."),
            QStringLiteral("Wtyczka internetowa zainstalowana w katalogu prywatnym użytkownika."),
            QStringLiteral("Wykryto przestarzałą wtyczkę internetową podatną na exploity przeglądarkowe.")}));
    // With no signature set up, the signer and the status still get readable texts instead of
    // staying empty.
    EXPECT_EQ(items[0].rawMetadata.value("signer"), QStringLiteral("Nieznany"));
    EXPECT_EQ(items[0].arguments, QStringList{QStringLiteral("Brak podpisu cyfrowego")});
}

TEST(PersistencePluginFoldersTest, UncheckedBundles)
{
    PersistenceFixture fx;
    fx.dir(QStringLiteral("/Library/PreferencePanes/Pane.prefPane"));
    // The one bundle here with a program inside. Creating the file also creates the folders above
    // it, and so the bundle.
    fx.file(QStringLiteral("~/Library/Screen Savers/Stars.saver/Contents/MacOS/Stars"));
    fx.dir(QStringLiteral("/Library/Audio/Plug-Ins/HAL/Loop.driver"));
    // Lies in the home, where audio drivers are not looked for. The count of one driver below
    // depends on it being ignored.
    fx.dir(QStringLiteral("~/Library/Audio/Plug-Ins/HAL/User.driver"));
    fx.dir(QStringLiteral("/Library/DockTiles/Tile.docktileplugin"));

    const auto panes = persistence::scanPreferencePanes(fx.scanner);
    ASSERT_EQ(panes.size(), 1);
    PersistenceScanItem pane;
    pane.id = QStringLiteral("/Library/PreferencePanes/Pane.prefPane");
    pane.name = GuardSentence::fromPolish(QStringLiteral("PreferencePane: Pane"));
    pane.category = FindingCategory::preferencePane;
    // The bundle has no program inside, so its own path stands in as the executable.
    pane.configurationURL = pane.executableURL = url(pane.id);
    pane.label = QStringLiteral("Pane");
    pane.rawMetadata = {{"path", pane.id}};
    EXPECT_EQ(panes[0], pane);

    const auto savers = persistence::scanScreenSavers(fx.scanner);
    ASSERT_EQ(savers.size(), 1);
    const QString saver = fx.home() + QStringLiteral("/Library/Screen Savers/Stars.saver");
    // Here the program is found under Contents/MacOS, so the executable differs from the bundle's
    // path.
    EXPECT_EQ(savers[0].executableURL, url(saver + QStringLiteral("/Contents/MacOS/Stars")));
    EXPECT_EQ(savers[0].name.polish(), QStringLiteral("ScreenSaver: Stars"));
    // Screen savers are not marked as starting by themselves, while the audio driver below is.
    EXPECT_FALSE(savers[0].runAtLoad);

    const auto drivers = persistence::scanAudioHALPlugins(fx.scanner);
    // Loop from the system-wide folder alone; the one in the home adds nothing.
    ASSERT_EQ(drivers.size(), 1);
    EXPECT_EQ(drivers[0].name.polish(), QStringLiteral("AudioHAL: Loop"));
    EXPECT_TRUE(drivers[0].runAtLoad);

    const auto tiles = persistence::scanDockTilePlugins(fx.scanner);
    ASSERT_EQ(tiles.size(), 1);
    PersistenceScanItem tile;
    tile.id = QStringLiteral("/Library/DockTiles/Tile.docktileplugin");
    // The name and label keep the suffix, where the preference pane above drops it.
    tile.name = GuardSentence::fromPolish(QStringLiteral("Wtyczka DockTile: Tile.docktileplugin"));
    tile.category = FindingCategory::dockTilePlugin;
    tile.configurationURL = tile.executableURL = url(tile.id);
    tile.label = QStringLiteral("Tile.docktileplugin");
    tile.rawMetadata = {{"dockTile", tile.id}};
    EXPECT_EQ(tiles[0], tile);
    // None of these is ever signature-checked.
    EXPECT_EQ(fx.facts.reads(), 0);
}
