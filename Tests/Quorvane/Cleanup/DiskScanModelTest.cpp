/*
 * Drives DiskScanModel with scripted scan and delete services, so that no disk is touched. Scans
 * and deletions run in the background; the tests start an action, wait for isScanning or
 * isDeleting to drop and then read categories, totals and texts. The selection consists of chosen
 * categories plus deselected paths, and a path may stand in several categories, which is what much
 * of the arithmetic is about. One test puts a DiskScanViewState on top and counts the row signals
 * that a click causes.
 */
#include "DiskScanModel.h"

#include "cleanup/DeleteProgressThrottle.h"
#include "DiskScanViewState.h"
#include "EventWait.h"
#include "texts/LocalizedKey.h"
#include "ScriptedDiskScan.h"
#include "preferences/Settings.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

using namespace zelvix;
using zelvix::test::category;
using zelvix::test::junk;
using zelvix::test::ScriptedServices;
using zelvix::test::waitUntil;
using namespace std::chrono_literals;

namespace {

class DiskScanModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Settings::shared().setLanguage(AppLanguage::english);
        // The entries overlap: "dev" repeats the path of pip from "caches" and also lists a folder
        // inside its own ".cache". The empty entry is a producer that finds nothing: it adds no
        // category.
        fake.categories = {
            category("caches", true, {junk("/h/Library/Caches/a", 100), junk("/h/Library/Caches/pip", 50)}),
            std::nullopt,
            category("installers", false, {junk("/h/Downloads/x.dmg", 7)}),
            category(
                "dev", true,
                {junk("/h/.cache", 1000), junk("/h/.cache/pip", 300), junk("/h/Library/Caches/pip", 50)}),
        };
    }

    // Forced, so that it also scans again after an earlier scan. A failed wait ends only this
    // helper, not the test that calls it.
    void scan(DiskScanModel& model)
    {
        model.startScanIfNeeded(true);
        ASSERT_TRUE(waitUntil([&] { return !model.isScanning(); }));
    }

    // The reference points into the model's list, so it has to be fetched again after a rescan or
    // a deletion. An unknown identifier is recorded as a failure and gives an empty category that
    // outlives the call.
    const DiskScanCategory& cat(const DiskScanModel& model, const char* id)
    {
        for (const DiskScanCategory& c : model.categories()) {
            if (c.id == QLatin1String(id))
                return c;
        }
        static DiskScanCategory none;
        ADD_FAILURE() << "no category " << id;
        return none;
    }

    ScriptedServices fake;
};

} // namespace

TEST_F(DiskScanModelTest, ScanCollectsCategoriesAndSelectsTheDefaultOnes)
{
    DiskScanModel model(fake.services());
    QSignalSpy progress(&model, &DiskScanModel::scanProgressChanged);
    scan(model);
    ASSERT_EQ(model.categories().size(), 3u);
    EXPECT_EQ(model.selectedCategoryIDs(), (QSet<QString>{QStringLiteral("caches"), QStringLiteral("dev")}));
    EXPECT_DOUBLE_EQ(model.scanProgress(), 1.0);
    // At least one change for each of the four scripted entries, the empty one included.
    EXPECT_GE(progress.size(), 4);
    // Each path once: the repeated ".../Library/Caches/pip" and the nested ".cache/pip" add nothing.
    EXPECT_EQ(model.totalJunkBytes(), 100 + 50 + 1000);
    EXPECT_EQ(model.selectedTotalBytes(), 1150);
    // A category's own size leaves the overlaps in: 1000 + 300 + 50 = 1350, while it adds only
    // 1000 to the totals above.
    EXPECT_EQ(cat(model, "dev").sizeBytes(), 1350);
    // The user's choice leaves the estimate alone.
    model.toggleCategorySelection(cat(model, "caches"));
    EXPECT_EQ(model.totalJunkBytes(), 1150);
    // With "caches" off, pip counts through "dev" instead: 1000 + 50 = 1050, not 1150 - 150.
    EXPECT_EQ(model.selectedTotalBytes(), 1050);

    // Later showings start nothing; a forced one starts afresh.
    model.startScanIfNeeded(false);
    EXPECT_FALSE(model.isScanning());
    model.startScanIfNeeded(true);
    // Emptied at once, before the event loop has delivered anything of the new scan.
    EXPECT_TRUE(model.categories().empty());
    EXPECT_TRUE(model.selectedCategoryIDs().isEmpty());
    EXPECT_TRUE(waitUntil([&] { return !model.isScanning(); }));
}

TEST_F(DiskScanModelTest, SelectionToggles)
{
    DiskScanModel model(fake.services());
    scan(model);
    // Toggling leaves the list of categories alone, so these references hold for the whole test.
    const DiskScanCategory& caches = cat(model, "caches");
    const DiskScanCategory& installers = cat(model, "installers");
    EXPECT_EQ(model.categorySelectionState(caches), CategorySelectionState::all);
    EXPECT_EQ(model.categorySelectionState(installers), CategorySelectionState::none);

    model.toggleItemSelection(caches.items[0], caches);
    EXPECT_EQ(model.categorySelectionState(caches), CategorySelectionState::partial);
    EXPECT_FALSE(model.isItemSelected(caches.items[0], caches));
    model.toggleItemSelection(caches.items[0], caches);
    EXPECT_EQ(model.categorySelectionState(caches), CategorySelectionState::all);

    // Deselecting the last selected item unselects the category and forgets its deselections.
    model.toggleItemSelection(caches.items[0], caches);
    model.toggleItemSelection(caches.items[1], caches);
    EXPECT_EQ(model.categorySelectionState(caches), CategorySelectionState::none);
    EXPECT_FALSE(model.selectedCategoryIDs().contains(QStringLiteral("caches")));
    // "pip" is also in "dev": its deselection there was forgotten with the category's.
    EXPECT_TRUE(model.deselectedItemIDs().isEmpty());

    // One item of an unselected category: selected with that item only.
    model.toggleItemSelection(caches.items[1], caches);
    // The category becomes selected and its other item is recorded as deselected, hence partial
    // rather than all.
    EXPECT_EQ(model.categorySelectionState(caches), CategorySelectionState::partial);
    EXPECT_TRUE(model.isItemSelected(caches.items[1], caches));
    EXPECT_FALSE(model.isItemSelected(caches.items[0], caches));
    // From partial, a click on the category goes to none; the next one selects it whole, without
    // the earlier deselection.
    model.toggleCategorySelection(caches);
    EXPECT_EQ(model.categorySelectionState(caches), CategorySelectionState::none);
    model.toggleCategorySelection(caches);
    EXPECT_EQ(model.categorySelectionState(caches), CategorySelectionState::all);

    // The QML forms by identifier.
    model.toggleItem(QStringLiteral("/h/Downloads/x.dmg"), QStringLiteral("installers"));
    EXPECT_EQ(model.selectionState(QStringLiteral("installers")), QStringLiteral("all"));
    EXPECT_TRUE(model.isItemSelectedIn(QStringLiteral("/h/Downloads/x.dmg"), QStringLiteral("installers")));
    EXPECT_EQ(model.selectionState(QStringLiteral("unknown")), QStringLiteral("none"));
    ASSERT_EQ(model.categories().size(), 3u);
    const DiskScanCategory& first = model.categories().front();
    EXPECT_EQ(LocalizedKeys::rawValue(first.titleKey), QStringLiteral("categoryCaches"));
    EXPECT_EQ(first.items.front().label(), QStringLiteral("a"));
}

TEST_F(DiskScanModelTest, DeletionDropsWhatWentAndReportsTheResult)
{
    fake.failing = {QStringLiteral("/h/Library/Caches/a")};
    DiskScanModel model(fake.services());
    scan(model);
    model.toggleCategorySelection(cat(model, "installers"));

    model.requestDelete();
    EXPECT_TRUE(model.isConfirmingDelete());
    model.confirmDelete();
    EXPECT_FALSE(model.isConfirmingDelete());
    EXPECT_TRUE(model.isDeleting());
    // Each identifier once.
    EXPECT_EQ(model.totalItemsToDelete(), 5);
    ASSERT_TRUE(waitUntil([&] { return !model.isDeleting(); }));
    ASSERT_EQ(fake.deleted.size(), 1u);
    // Six entries are selected, but pip stands in two categories, so five items go to the
    // deletion: two from "caches", one from "installers" and two more from "dev".
    EXPECT_EQ(fake.deleted[0].size(), 5u);
    EXPECT_EQ(model.resultText(), QStringLiteral("Freed 1 KB (some files were locked by running apps)"));
    // Counts the items dealt with, the failed one included.
    EXPECT_EQ(model.deletedItemCount(), 5);
    // The category with the failed item stays, still selected; the others went.
    ASSERT_EQ(model.categories().size(), 1u);
    EXPECT_EQ(model.categories()[0].id, QStringLiteral("caches"));
    EXPECT_EQ(model.categories()[0].items.size(), 1u);
    EXPECT_EQ(model.selectedCategoryIDs(), QSet<QString>{QStringLiteral("caches")});

    // Without failures the plain text, even for nothing freed.
    fake.failing.clear();
    // Changed after the model took its services; the next scan still reads the new script.
    fake.categories = {category("brokenPreferences", true, {junk("/h/Library/Preferences/a.plist", 0)})};
    scan(model);
    model.requestDelete();
    EXPECT_FALSE(model.isConfirmingDelete());
    model.confirmDelete();
    ASSERT_TRUE(waitUntil([&] { return !model.isDeleting(); }));
    EXPECT_EQ(model.resultText(), QStringLiteral("Freed Zero KB"));
    EXPECT_TRUE(model.categories().empty());
}

// An item the deletion stopped at a mount point inside stays listed at what is left there,
// as the deletion measured it again, not at its scan-time size; the totals follow.
TEST_F(DiskScanModelTest, AnItemStoppedAtAMountShowsWhatIsLeft)
{
    ScriptedServices stopped;
    stopped.categories = {category("caches", true, {junk("/h/.cache/app", 900), junk("/h/.cache/web", 40)})};
    auto services = stopped.services();
    services.deleteItems = [](const std::vector<DiskScanItem>& items, const DiskScanner::ShouldStop&,
                              const DiskScanner::OnProgress&) {
        DiskScanDeleteResult result;
        // Reported as given: the text below says 860 bytes, though the listed sizes fall from 940
        // to 40.
        result.freedBytes = 860;
        result.leftAtMountsCount = 1;
        for (const DiskScanItem& item : items) {
            if (item.id == QStringLiteral("/h/.cache/app")) {
                DiskScanItem left = item;
                left.sizeBytes = 40;
                result.remeasured.push_back(left);
            } else {
                result.deletedIDs.insert(item.id);
            }
        }
        return result;
    };
    DiskScanModel model(services);
    scan(model);
    model.requestDelete();
    model.confirmDelete();
    ASSERT_TRUE(waitUntil([&] { return !model.isDeleting(); }));
    ASSERT_EQ(model.categories().size(), 1u);
    ASSERT_EQ(model.categories()[0].items.size(), 1u);
    EXPECT_EQ(model.categories()[0].items[0].id, QStringLiteral("/h/.cache/app"));
    EXPECT_EQ(model.categories()[0].items[0].sizeBytes, 40);
    EXPECT_EQ(model.selectedTotalBytes(), 40);
    EXPECT_EQ(model.resultText(), QStringLiteral("Freed 860 bytes (folders and files mounted from elsewhere were left in place)"));
}

TEST_F(DiskScanModelTest, ProgressIsThrottledToATenthOfASecondPlusTheLastStep)
{
    auto now = DeleteProgressThrottle::Clock::time_point(std::chrono::seconds(100));
    // The clock is read through the reference, so the loop below moves time by assigning to now,
    // without any real waiting.
    DeleteProgressThrottle throttle([&] { return now; });
    std::vector<bool> published;
    const std::pair<std::chrono::milliseconds, bool> steps[] = {
        {0ms, false},   {50ms, false}, {99ms, false},  {100ms, false},
        {150ms, false}, {150ms, true}, {150ms, false},
    };
    const auto start = now;
    for (const auto& [at, last] : steps) {
        now = start + at;
        published.push_back(throttle.shouldPublish(last));
    }
    // The first call publishes; 50 and 99 ms are too soon and 100 ms is exactly enough. 150 ms is
    // only 50 after that, so nothing goes out, yet the last step is published regardless. The
    // final call at the same time is again too soon.
    EXPECT_EQ(published, (std::vector<bool>{true, false, false, true, false, true, false}));
}

TEST_F(DiskScanModelTest, AForcedRescanShowsNothingOfTheOlderScan)
{
    // Holds the first scan before its second producer until the test lets it go on (at the
    // latest when the test ends, so no worker is left waiting).
    struct Gate
    {
        std::mutex lock;
        std::condition_variable changed;
        bool open = false;
        void release()
        {
            std::lock_guard guard(lock);
            open = true;
            changed.notify_all();
        }
        void wait()
        {
            std::unique_lock guard(lock);
            changed.wait(guard, [this] { return open; });
        }
        ~Gate() { release(); }
    };
    // Shared ownership, because the scan callback runs on workers and holds its own copies of
    // these.
    auto gate = std::make_shared<Gate>();
    auto started = std::make_shared<std::atomic<int>>(0);
    auto producersRun = std::make_shared<std::atomic<int>>(0);
    auto firstEnded = std::make_shared<std::atomic<bool>>(false);
    DiskScanServices services;
    services.scan = [gate, started, producersRun, firstEnded](const DiskScanner::OnCategory& onCategory,
                                                              const DiskScanner::ShouldStop& shouldStop) {
        const int mine = ++*started;
        for (int index = 1; index <= 17 && !shouldStop(); ++index) {
            ++*producersRun;
            onCategory(category(mine == 1 ? "old" : "new", true, {junk(mine == 1 ? "/old" : "/new", 10)}),
                       index);
            // Waits after the first category is handed over, so the test can see it and then start
            // the second scan while this one hangs.
            if (mine == 1 && index == 1)
                gate->wait();
        }
        if (mine == 1)
            *firstEnded = true;
    };
    services.deleteItems = [](auto&&...) { return DiskScanDeleteResult{}; };
    DiskScanModel model(services);
    model.startScanIfNeeded(false);
    ASSERT_TRUE(waitUntil([&] { return !model.categories().empty(); }));
    model.startScanIfNeeded(true);
    // Ends while the older worker is still held, so a new scan does not queue behind it.
    ASSERT_TRUE(waitUntil([&] { return !model.isScanning(); }));
    gate->release();
    // The older scan stops at its next producer and nothing more of it arrives.
    ASSERT_TRUE(waitUntil([&] { return firstEnded->load(); }));
    // Time for a late event of the older scan to arrive, if one had been sent.
    test::spinFor(50ms);
    // One producer of the older scan ran before the gate; then shouldStop answered true and ended
    // its loop. The new scan ran all 17.
    EXPECT_EQ(producersRun->load(), 1 + 17);
    EXPECT_EQ(model.categories().size(), 17u);
    for (const DiskScanCategory& c : model.categories())
        EXPECT_EQ(c.id, QStringLiteral("new"));
    EXPECT_DOUBLE_EQ(model.scanProgress(), 1.0);
    EXPECT_FALSE(model.isScanning());
}

TEST_F(DiskScanModelTest, AClickRedrawsOnlyTheHubRowsWhoseSelectionChanged)
{
    DiskScanModel model(fake.services());
    DiskScanViewState state;
    // The view state follows the model from before the scan, so the arriving categories fill the
    // rows: caches 0, installers 1, dev 2.
    state.setModel(&model);
    scan(model);
    SmartCleanCategoryRows& rows = *state.categoryRows();
    ASSERT_EQ(rows.count(), 3);
    EXPECT_EQ(rows.at(2).row.id, QStringLiteral("dev"));
    EXPECT_EQ(rows.at(1).mark.symbol, QStringLiteral("square"));

    QSignalSpy resets(&rows, &QAbstractItemModel::modelReset);
    QSignalSpy inserts(&rows, &QAbstractItemModel::rowsInserted);
    QSignalSpy removes(&rows, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changes(&rows, &QAbstractItemModel::dataChanged);
    // Takes the row from the first argument of each signal, which suffices as long as a signal
    // covers one row, and empties the spy for the next step.
    const auto changedRows = [&] {
        QList<int> result;
        for (const QList<QVariant>& change : changes)
            result.append(change[0].value<QModelIndex>().row());
        changes.clear();
        return result;
    };

    // One item of the unselected installers: that row alone, its check box and its item.
    model.toggleItem(QStringLiteral("/h/Downloads/x.dmg"), QStringLiteral("installers"));
    EXPECT_EQ(changedRows(), QList<int>{1});
    EXPECT_EQ(rows.at(1).mark.symbol, QStringLiteral("checkmark.square.fill"));
    EXPECT_EQ(rows.at(1).selectedItemIDs, QStringList{QStringLiteral("/h/Downloads/x.dmg")});

    // A path listed in two categories is deselected in both: both rows, and only they, change.
    model.toggleItem(QStringLiteral("/h/Library/Caches/pip"), QStringLiteral("caches"));
    EXPECT_EQ(changedRows(), (QList<int>{0, 2}));
    EXPECT_EQ(rows.at(0).mark.symbol, QStringLiteral("minus.square.fill"));
    EXPECT_EQ(rows.at(2).mark.symbol, QStringLiteral("minus.square.fill"));
    EXPECT_FALSE(rows.at(2).selectedItemIDs.contains(QStringLiteral("/h/Library/Caches/pip")));

    // Opening a category changes its opening, nothing else.
    state.toggleExpanded(QStringLiteral("dev"));
    // changedRows() cleared the spy, so this single signal comes from the opening.
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0][2].value<QList<int>>(), QList<int>{rows.roleNames().key("isExpanded")});
    EXPECT_TRUE(rows.at(2).isExpanded);
    EXPECT_EQ(resets.size() + inserts.size() + removes.size(), 0);

    // A rescan empties the list and then inserts each category as it arrives; the open one
    // stays open.
    scan(model);
    // One signal may cover a range, so rows are counted as last - first + 1: a removal of rows 0
    // to 2 counts 3.
    const auto rowsIn = [](const QSignalSpy& spy) {
        int count = 0;
        for (const QList<QVariant>& change : spy)
            count += change[2].toInt() - change[1].toInt() + 1;
        return count;
    };
    EXPECT_EQ(rowsIn(removes), 3);
    EXPECT_EQ(rowsIn(inserts), 3);
    EXPECT_EQ(resets.size(), 0);
    ASSERT_EQ(rows.count(), 3);
    // The row was removed and inserted anew, so the open state does not end with the row.
    EXPECT_TRUE(rows.at(2).isExpanded);
}
