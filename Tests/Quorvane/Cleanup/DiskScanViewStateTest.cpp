// The cleanup hub's view state over real models: what each showing and the refresh start, the
// rows it keeps for the list, and the zone cards' two-step actions on a fixture home.

#include "DiskScanViewState.h"
#include "CleanupFixture.h"
#include "DiskHogInspector.h"
#include "cleanup/DiskHogScanner.h"
#include "DiskScanModel.h"
#include "EventWait.h"
#include "ScriptedDiskScan.h"
#include "preferences/Settings.h"

#include "fake/FakeFileRevealer.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace zelvix;
using zelvix::test::category;
using zelvix::test::CleanupFixture;
using zelvix::test::junk;
using zelvix::test::ScriptedServices;
using zelvix::test::waitUntil;

namespace {

// Real models and a real view state run over a scripted scan service and a fixture home. Members
// are destroyed in reverse order of declaration, so state goes first, while the models and the
// revealer it holds pointers to still exist. Keep it declared last, and keep fx and fake above the
// models built from them.
class DiskScanViewStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The clean-up messages are compared as English text, so the language must not depend on
        // the machine.
        Settings::shared().setLanguage(AppLanguage::english);
        // Default scan result. A test that needs other rows assigns fake.categories before it
        // calls shown().
        fake.categories = {category("caches", true, {junk("/h/.cache/a", 100), junk("/h/.cache/b", 50)})};
        model = std::make_unique<DiskScanModel>(fake.services());
        hogs = std::make_unique<DiskHogInspector>(
            std::make_shared<const DiskHogScanner>(fx.cleanupEnvironment()), model.get());
        // Counts the space-hog scans started.
        QObject::connect(hogs.get(), &DiskHogInspector::isScanningChanged, hogs.get(), [this] {
            // The signal reports a change, not a start. Counting only while a scan is running
            // gives one per scan, and the change back to idle adds nothing.
            if (hogs->isScanning())
                ++hogScans;
        });
        state.setModel(model.get());
        state.setHogInspector(hogs.get());
        state.setRevealer(&revealer);
    }
    void TearDown() override
    {
        // Lets go of a scan that a test may have left held. Without this the wait for idle could
        // only time out, and the models would be destroyed in mid-scan.
        fake.open();
        waitUntil([&] { return idle(); });
    }

    // Waiting on this straight after shown() or refresh() means something only if the scans have
    // begun by the time that call returns. Otherwise the idle state from before would end the wait
    // at once.
    bool idle() const { return !model->isScanning() && !hogs->isScanning() && !hogs->isCleaning(); }
    QString h(const QString& relative) const { return fx.homeRel(relative); }

    CleanupFixture fx;
    ScriptedServices fake;
    std::unique_ptr<DiskScanModel> model;
    std::unique_ptr<DiskHogInspector> hogs;
    int hogScans = 0;
    platform::FakeFileRevealer revealer;
    DiskScanViewState state;
};

} // namespace

TEST_F(DiskScanViewStateTest, TheFirstShowingStartsBothScansLaterOnesOnlyTheSpaceHogScan)
{
    state.shown();
    ASSERT_TRUE(waitUntil([&] { return idle(); }));
    EXPECT_EQ(fake.scans.load(), 1);
    EXPECT_EQ(hogScans, 1);

    // The junk count stays at 1 while the space-hog count goes to 2, so coming back to the view
    // does not repeat the junk scan.
    state.shown();
    ASSERT_TRUE(waitUntil([&] { return idle(); }));
    EXPECT_EQ(fake.scans.load(), 1);
    EXPECT_EQ(hogScans, 2);

    // The refresh button forces both.
    state.refresh();
    ASSERT_TRUE(waitUntil([&] { return idle(); }));
    EXPECT_EQ(fake.scans.load(), 2);
    EXPECT_EQ(hogScans, 3);
}

TEST_F(DiskScanViewStateTest, TheRefreshButtonFollowsTheModels)
{
    QSignalSpy changes(&state, &DiskScanViewState::showsRefreshChanged);
    EXPECT_TRUE(state.showsRefresh());
    // Holding the junk scan keeps the model busy for as long as the checks need, so the hidden
    // button can be seen without racing a quick scan.
    fake.holdScan();
    state.shown();
    EXPECT_FALSE(state.showsRefresh());
    // Two models feed this one property, so the test asks for at least one signal and not for an
    // exact number.
    EXPECT_GE(changes.size(), 1);
    fake.open();
    ASSERT_TRUE(waitUntil([&] { return idle(); }));
    EXPECT_TRUE(state.showsRefresh());
}

TEST_F(DiskScanViewStateTest, RowsFollowTheScanAndOpenCategoriesSurviveARescan)
{
    state.shown();
    ASSERT_TRUE(waitUntil([&] { return idle(); }));
    ASSERT_EQ(state.categoryRows()->count(), 1);
    EXPECT_EQ(state.categoryRows()->at(0).row.id, QStringLiteral("caches"));

    state.toggleExpanded(QStringLiteral("caches"));
    EXPECT_EQ(state.expandedCategoryIDs(), QStringList{QStringLiteral("caches")});
    // The toggle goes to the model and not through the view state. A higher revision shows that
    // the view state noticed a selection change it did not make itself.
    const int revision = state.selectionRevision();
    model->toggleCategory(QStringLiteral("caches"));
    EXPECT_GT(state.selectionRevision(), revision);

    state.refresh();
    ASSERT_TRUE(waitUntil([&] { return idle(); }));
    EXPECT_EQ(state.categoryRows()->count(), 1);
    EXPECT_EQ(state.expandedCategoryIDs(), QStringList{QStringLiteral("caches")});
    // The same call closes an open category, so the list of open IDs ends up empty.
    state.toggleExpanded(QStringLiteral("caches"));
    EXPECT_TRUE(state.expandedCategoryIDs().isEmpty());
}

TEST_F(DiskScanViewStateTest, ItemRowsRevealAndPreviewTheirListedBytesByTheirID)
{
    // A name that is not UTF-8 and its sibling show alike; each row hands back its own bytes.
    DiskScanItem odd = junk("/h/Downloads/x", 10);
    odd.nativePath = platform::NativePath(QByteArrayLiteral("/h/Downloads/big\xff.dmg"));
    // junk() made the ID for the path it was given. After the path is replaced the ID must be
    // derived again, or the row would still answer to /h/Downloads/x.
    odd.id = odd.nativePath.identifier();
    // The bytes EF BF BD are U+FFFD in UTF-8, the character a lossy decode puts in place of the
    // lone FF.
    DiskScanItem sibling = junk("/h/Downloads/big\xef\xbf\xbd.dmg", 20);
    fake.categories = {category("installers", true, {junk("/h/Library/Caches/a b", 100), odd, sibling})};
    state.shown();
    ASSERT_TRUE(waitUntil([&] { return idle(); }));
    // These two checks guard the set-up: equal text with different IDs means that a lookup by
    // shown path could not tell the rows apart.
    ASSERT_EQ(odd.path(), sibling.path());
    ASSERT_NE(odd.id, sibling.id);

    state.revealItem(QStringLiteral("/h/Library/Caches/a b"));
    state.previewItem(odd.id);
    state.revealItem(sibling.id);
    // An ID that no row has and an empty ID must both be ignored. Of the five calls, two reveals
    // and one preview reach the revealer.
    state.revealItem(QStringLiteral("/h/Downloads/unknown"));
    state.previewItem(QString());
    EXPECT_EQ(revealer.revealedPaths,
              (QList<platform::NativePath>{platform::NativePath(QByteArrayLiteral("/h/Library/Caches/a b")),
                                           sibling.nativePath}));
    EXPECT_EQ(revealer.previewedPaths, QList<platform::NativePath>{odd.nativePath});
    EXPECT_TRUE(revealer.revealed.size() == 2 && revealer.previewed.size() == 1);
}

TEST_F(DiskScanViewStateTest, ZoneActionsAskFirstAndOnlyTheRedPillActs)
{
    fx.makeFile(h(QStringLiteral("Library/Caches/Homebrew/a")), 30'000'000);
    fx.makeFile(h(QStringLiteral(".npm/_cacache/b")), 30'000'000);
    fx.makeFile(h(QStringLiteral("Downloads/tool.dmg")), 60'000'000);
    // The freed figure counts disk blocks, so this file has real contents and is later reported as
    // 15 MB. The two 30 MB files for the dev zone are sparse and add nothing to its 8 KB.
    fx.makeWrittenFile(QStringLiteral("data/Trash/files/old.bin"), 15'000'000);
    state.shown();
    ASSERT_TRUE(waitUntil([&] { return idle(); }));
    QStringList zones;
    for (const DiskHogZone& zone : hogs->zones())
        zones.append(zone.id);
    ASSERT_EQ(zones, (QStringList{"installers", "dev", "trash"}));

    // Each destructive pill only marks its zone; another zone takes the confirmation over.
    state.zoneAction(QStringLiteral("installers"), SpaceHogsPresenter::ZoneButton::clean);
    EXPECT_EQ(state.confirmingCleanZoneID(), QStringLiteral("installers"));
    state.zoneAction(QStringLiteral("dev"), SpaceHogsPresenter::ZoneButton::clean);
    EXPECT_EQ(state.confirmingCleanZoneID(), QStringLiteral("dev"));
    EXPECT_FALSE(hogs->isCleaning());

    // Cancel calls nothing.
    state.zoneAction(QStringLiteral("dev"), SpaceHogsPresenter::ZoneButton::cancel);
    EXPECT_EQ(state.confirmingCleanZoneID(), std::nullopt);
    EXPECT_FALSE(hogs->isCleaning());
    EXPECT_FALSE(hogs->actionMessage().has_value());
    EXPECT_TRUE(fx.has(h(QStringLiteral("Library/Caches/Homebrew/a"))));

    // The reveal button shows the zone's folder; unknown zones and buttons do nothing.
    state.zoneAction(QStringLiteral("installers"), SpaceHogsPresenter::ZoneButton::reveal);
    state.zoneAction(QStringLiteral("noSuchZone"), SpaceHogsPresenter::ZoneButton::clean);
    state.zoneAction(QStringLiteral("dev"), static_cast<SpaceHogsPresenter::ZoneButton>(99));
    // Only the first of the three calls above reaches the revealer. The unknown zone and the
    // button value 99 leave neither a reveal nor a pending confirmation.
    EXPECT_EQ(revealer.revealed, QStringList{fx.home(QStringLiteral("Downloads"))});
    EXPECT_EQ(state.confirmingCleanZoneID(), std::nullopt);

    // Emptying the Trash asks too, then empties it.
    state.zoneAction(QStringLiteral("trash"), SpaceHogsPresenter::ZoneButton::emptyTrash);
    EXPECT_EQ(state.confirmingCleanZoneID(), QStringLiteral("trash"));
    EXPECT_FALSE(hogs->isCleaning());
    EXPECT_TRUE(fx.has(QStringLiteral("data/Trash/files/old.bin")));
    state.zoneAction(QStringLiteral("trash"), SpaceHogsPresenter::ZoneButton::confirmEmptyTrash);
    // The mark is cleared as soon as the confirming call returns, before the test waits for the
    // work to end.
    EXPECT_EQ(state.confirmingCleanZoneID(), std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return idle() && hogs->actionMessage().has_value(); }));
    EXPECT_EQ(hogs->actionMessage(), QStringLiteral("Trash emptied, reclaimed 15 MB."));
    EXPECT_FALSE(fx.has(QStringLiteral("data/Trash/files/old.bin")));

    // A confirmed clean-up moves the zone's items to the Trash.
    state.zoneAction(QStringLiteral("dev"), SpaceHogsPresenter::ZoneButton::clean);
    state.zoneAction(QStringLiteral("dev"), SpaceHogsPresenter::ZoneButton::confirmClean);
    EXPECT_EQ(state.confirmingCleanZoneID(), std::nullopt);
    // The showing made the first junk scan. Waiting for the count to reach two covers the rescan
    // as well as the move, since idle() alone could hold before the rescan begins.
    ASSERT_TRUE(waitUntil([&] { return idle() && fake.scans.load() == 2; }));
    // What moved, as blocks: the sparse files hold nothing, the two folders a block each.
    EXPECT_EQ(hogs->actionMessage(), QStringLiteral("Freed 8 KB"));
    // The file is found below its folder's name, so _cacache was moved as a whole and not file by
    // file.
    EXPECT_TRUE(fx.has(QStringLiteral("data/Trash/files/_cacache/b")));
    EXPECT_TRUE(fx.has(QStringLiteral("data/Trash/files/Homebrew/a")));
}
