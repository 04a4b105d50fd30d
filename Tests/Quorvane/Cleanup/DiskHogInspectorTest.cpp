/*
 * Checks the disk hog zones at two levels over a made-up home. The first tests call DiskHogScanner
 * directly and compare zone identifiers and sizes at once. The later ones go through
 * DiskHogInspector, whose scans and cleanings run in the background, so they wait on its flags
 * before reading a result. The shared CleanupFixture feeds both through its environment: files,
 * leftovers, queued tool answers, the access flag and the trash that refuses chosen paths.
 */
#include "CleanupFixture.h"

#include "DiskHogInspector.h"
#include "cleanup/DiskHogScanner.h"
#include "DiskScanModel.h"
#include "EventWait.h"
#include "preferences/Settings.h"

#include "texts/Text.h"

#include <gtest/gtest.h>

using namespace zelvix;
using zelvix::test::CleanupFixture;
using zelvix::test::waitUntil;
using platform::FakeToolRunner;

namespace {

class DiskHogInspectorTest : public ::testing::Test
{
protected:
    void SetUp() override { Settings::shared().setLanguage(AppLanguage::english); }

    QString h(const QString& relative) const { return fx.homeRel(relative); }
    // Builds a new environment and scanner for each call, so a fixture change between two calls,
    // such as turning fullDiskAccess off, takes effect.
    std::vector<DiskHogZone> zones() { return DiskHogScanner(fx.cleanupEnvironment()).performDeepScan(); }
    // Puts identifier and size in one text, such as "web 60000001", so that a single comparison
    // covers which zones there are, their sizes and their order.
    static QStringList ids(const std::vector<DiskHogZone>& zones)
    {
        QStringList result;
        for (const DiskHogZone& zone : zones)
            result.append(zone.id + QLatin1Char(' ') + QString::number(zone.totalBytes));
        return result;
    }

    /// An inspector over the fixture whose forced junk rescans are counted.
    std::unique_ptr<DiskHogInspector> inspector()
    {
        DiskScanServices services;
        // Reports no category and only counts its calls, which shows whether the inspector asked
        // for a rescan.
        services.scan = [this](const DiskScanner::OnCategory&, const DiskScanner::ShouldStop&) { ++junkScans; };
        services.deleteItems = [](auto&&...) { return DiskScanDeleteResult{}; };
        junkModel = std::make_unique<DiskScanModel>(services);
        return std::make_unique<DiskHogInspector>(std::make_shared<const DiskHogScanner>(fx.cleanupEnvironment()),
                                                  junkModel.get());
    }

    CleanupFixture fx;
    // Owned here because the inspector only gets a raw pointer to it. A second call of inspector()
    // would destroy the model that the first inspector still points to.
    std::unique_ptr<DiskScanModel> junkModel;
    std::atomic<int> junkScans = 0;
};

} // namespace

TEST_F(DiskHogInspectorTest, AnEmptyHomeHasNoZones)
{
    EXPECT_TRUE(zones().empty());
}

TEST_F(DiskHogInspectorTest, ThresholdsOfRowsAndZones)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<const char*, std::int64_t>> files;
        QStringList expected;
    };
    // A row has to exceed 10'000'000 bytes and a cache zone 50'000'000. In the first case the
    // Google row is dropped at exactly its limit, and the 50'000'000 left are not above the
    // zone's; one byte more keeps the row and gives 50'000'000 + 10'000'001 = 60'000'001. The
    // trash zone appears already above 10'000'000.
    const Case cases[] = {
        {"row at the threshold", {{"Library/Caches/Google/a", 10'000'000}, {"Library/Caches/com.brave.Browser/a", 50'000'000}}, {}},
        {"row above it", {{"Library/Caches/Google/a", 10'000'001}, {"Library/Caches/com.brave.Browser/a", 50'000'000}},
         {QStringLiteral("web 60000001")}},
        {"zone at the threshold", {{"Library/Caches/Homebrew/a", 50'000'000}}, {}},
        {"zone above it", {{"Library/Caches/Homebrew/a", 50'000'001}}, {QStringLiteral("dev 50000001")}},
        {"trash at the threshold", {{"../data/Trash/files/a", 10'000'000}}, {}},
        {"trash above it", {{"../data/Trash/files/a", 10'000'001}}, {QStringLiteral("trash 10000001")}},
        {"installers", {{"Downloads/a.iso", 50'000'001}}, {QStringLiteral("installers 50000001")}},
        {"backups", {{"Library/Application Support/MobileSync/Backup/p/a", 50'000'001}}, {QStringLiteral("backups 50000001")}},
        {"equal sizes keep building order",
         {{"Library/Caches/Google/a", 60'000'000}, {"Library/Caches/com.spotify.client/a", 60'000'000}},
         {QStringLiteral("web 60000000"), QStringLiteral("media 60000000")}},
        {"messages are no cache", {{"Library/Application Support/Signal/db", 90'000'000},
                                   {"Library/Group Containers/group.net.whatsapp.WhatsApp.shared/db", 90'000'000}}, {}},
    };
    for (const Case& c : cases) {
        // A home of its own for each case, or files of earlier cases would add to the later sums.
        CleanupFixture fixture;
        for (const auto& [relative, size] : c.files)
            fixture.makeFile(fixture.homeRel(QString::fromLatin1(relative)), size);
        EXPECT_EQ(ids(DiskHogScanner(fixture.cleanupEnvironment()).performDeepScan()), c.expected) << c.name;
    }
}

TEST_F(DiskHogInspectorTest, LeftoversSnapshotsAndTheNestedCacheRow)
{
    AppLeftoverItem leftover;
    leftover.id = fx.home(QStringLiteral("Library/Application Support/Gone"));
    leftover.path = leftover.id;
    leftover.appName = QStringLiteral("Gone");
    // One byte over the limit of a row. That is enough for a zone of leftovers, far below the
    // 50'000'000 that a cache zone needs.
    leftover.sizeBytes = 10'000'001;
    fx.leftovers = {leftover};
    // The answer is queued for this command line. It names snapshots but gives no sizes, so the
    // zone's 7500000000 bytes can only be an estimate.
    fx.runner.enqueue(fx.sys(QStringLiteral("/usr/bin/tmutil")), {QStringLiteral("listlocalsnapshots"), QStringLiteral("/")},
                      FakeToolRunner::exited(0, "Snapshots for disk /:\n"
                                                "com.apple.TimeMachine.2024-05-01-101010.local\n\n"
                                                "com.apple.TimeMachine.2024-05-02-101010.local\n"
                                                "com.apple.os.update-1234\n"));
    fx.makeFile(h(QStringLiteral(".cache/huggingface/model.bin")), 40'000'000);
    fx.makeFile(h(QStringLiteral(".cache/thumbnails/x")), 15'000'000);
    const std::vector<DiskHogZone> found = zones();
    EXPECT_EQ(ids(found), (QStringList{QStringLiteral("snapshots 7500000000"), QStringLiteral("dev 55000000"),
                                       QStringLiteral("appLeftovers 10000001")}));
    // Snapshots are no files of the home: their zone has no rows and no path, and offers thinning
    // instead.
    EXPECT_TRUE(found[0].items.empty());
    EXPECT_FALSE(found[0].primaryPath);
    EXPECT_TRUE(found[0].canThinSnapshots);
    ASSERT_EQ(found[1].items.size(), 2u);
    // ".cache" is counted without the models listed on their own.
    EXPECT_EQ(found[1].items[0].label(), QStringLiteral("HuggingFace AI Models & Weights"));
    // The tree holds 40'000'000 + 15'000'000 bytes; the model file has its own row, so 15'000'000
    // remain here and the zone's sum stays at 55'000'000.
    EXPECT_EQ(found[1].items[1].sizeBytes, 15'000'000);
    EXPECT_STREQ(Tints::name(found[1].tint), "blue");
    EXPECT_EQ(found[2].items[0].label(), QStringLiteral("Gone (Application Support)"));

    // Cleaned, ".cache" goes whole with the models inside it: each block counted once (the
    // large files are sparse: their folders' blocks are what they hold).
    std::int64_t blocks = 0;
    for (const char* entry : {".cache/huggingface/model.bin", ".cache/thumbnails/x", ".cache/huggingface", ".cache/thumbnails", ".cache"})
        blocks += fx.blocks(h(QString::fromLatin1(entry)));
    const ZoneCleanResult cleaned = DiskHogScanner(fx.cleanupEnvironment()).cleanZone(found[1]);
    EXPECT_EQ(cleaned.freedBytes, blocks);
    EXPECT_FALSE(fx.has(h(QStringLiteral(".cache"))));
    EXPECT_TRUE(fx.has(QStringLiteral("data/Trash/files/.cache/huggingface/model.bin")));
}

TEST_F(DiskHogInspectorTest, WithoutFullDiskAccessNoContainersZone)
{
    fx.makeFile(h(QStringLiteral("Library/Containers/com.apple.mediaanalysisd/Data/Library/Caches/a")), 60'000'000);
    EXPECT_EQ(ids(zones()), QStringList{QStringLiteral("containers 60000000")});
    fx.fullDiskAccess = false;
    EXPECT_TRUE(zones().empty());
}

TEST_F(DiskHogInspectorTest, CleaningAZoneGoesToTheTrashReportsAndRescans)
{
    // Neither cache passes the zone limit alone; together they make 60'000'000 in "dev", and with
    // the installer's 60'000'000 the total is 120'000'000.
    fx.makeFile(h(QStringLiteral("Library/Caches/Homebrew/a")), 30'000'000);
    fx.makeFile(h(QStringLiteral(".npm/_cacache/b")), 30'000'000);
    fx.makeFile(h(QStringLiteral("Downloads/tool.dmg")), 60'000'000);
    auto hogs = inspector();
    hogs->scan();
    ASSERT_TRUE(waitUntil([&] { return !hogs->isScanning(); }));
    ASSERT_EQ(hogs->zones().size(), 2u);
    EXPECT_EQ(hogs->totalHogBytes(), 120'000'000);

    // The cache that cannot be moved is removed; the installer that cannot is kept.
    fx.refusingTrash.refused = {fx.home(QStringLiteral("Library/Caches/Homebrew")),
                                fx.home(QStringLiteral("Downloads/tool.dmg"))};
    hogs->cleanZone(QStringLiteral("dev"));
    // The flag is up before the call returns, so the wait below cannot end before the work has
    // begun.
    EXPECT_TRUE(hogs->isCleaning());
    ASSERT_TRUE(waitUntil([&] { return !hogs->isCleaning() && !hogs->isScanning(); }));
    // What the disk got back: the sparse files hold nothing, the two folders a block each.
    EXPECT_EQ(hogs->actionMessage(), QStringLiteral("Freed 8 KB"));
    // A refused move is no error for a cache, as removing it outright still frees its space.
    EXPECT_FALSE(hogs->actionWasError());
    EXPECT_FALSE(fx.has(h(QStringLiteral("Library/Caches/Homebrew"))));
    EXPECT_TRUE(fx.has(QStringLiteral("data/Trash/files/_cacache/b")));
    EXPECT_TRUE(waitUntil([&] { return junkScans.load() == 1; }));

    // Nothing of the zone could go: a failure, in red.
    hogs->cleanZone(QStringLiteral("installers"));
    ASSERT_TRUE(waitUntil([&] { return !hogs->isCleaning() && !hogs->isScanning(); }));
    // The refusal hits the only row of this zone, and an installer is not deleted when it cannot
    // be moved, so zero bytes freed count as an error.
    EXPECT_EQ(hogs->actionMessage(), QStringLiteral("Freed Zero KB"));
    EXPECT_TRUE(hogs->actionWasError());
    EXPECT_TRUE(fx.has(h(QStringLiteral("Downloads/tool.dmg"))));
}

TEST_F(DiskHogInspectorTest, APruneThatCannotRunIsRedAndTheTrashIsEmptied)
{
    auto hogs = inspector();
    // Nothing is queued in the runner, so the tool cannot be run; no scan is needed first.
    hogs->thinSnapshots();
    ASSERT_TRUE(waitUntil([&] { return !hogs->isCleaning(); }));
    EXPECT_TRUE(hogs->actionWasError());
    // No snapshot tool on this system: said as such, not with the system's own error words.
    EXPECT_EQ(hogs->actionMessage(), t("notAvailableOnThisSystem"_key));
    ASSERT_EQ(fx.runner.commandLines().size(), 1u);
    EXPECT_EQ(fx.runner.commandLines()[0],
              (QStringList{fx.sys(QStringLiteral("/usr/bin/tmutil")), QStringLiteral("thinlocalsnapshots"),
                           QStringLiteral("/"), QStringLiteral("5000000000"), QStringLiteral("4")}));

    fx.makeWrittenFile(QStringLiteral("data/Trash/files/a"), 1'500'000);
    hogs->emptyTrash();
    ASSERT_TRUE(waitUntil([&] { return !hogs->isCleaning(); }));
    EXPECT_FALSE(hogs->actionWasError());
    // Units go in steps of 1000, so 1'500'000 bytes read as 1.5 MB.
    EXPECT_EQ(hogs->actionMessage(), QStringLiteral("Trash emptied, reclaimed 1.5 MB."));
    ASSERT_TRUE(waitUntil([&] { return !hogs->isScanning(); }));
    hogs->emptyTrash();
    ASSERT_TRUE(waitUntil([&] { return !hogs->isCleaning(); }));
    // The trash was empty already, so the message leaves the amount out.
    EXPECT_EQ(hogs->actionMessage(), QStringLiteral("Trash emptied."));
    ASSERT_TRUE(waitUntil([&] { return !hogs->isScanning(); }));
}
