/*
 * Drives the duplicate finder's screen model through its public calls and checks the counts, rows,
 * kept files, removals and folder choices it then reports. The fixture gives the model recorders
 * and scripted runners as its services, so a scan or removal is queued by the model and runs when
 * the test calls `finish()`, on the test's own thread. The outcome reaches the model later,
 * through the event loop, so the tests wait before they read it. What a scan finds is whatever
 * `nextGroups` holds when the scan runs.
 */
#include "texts/AppLanguage.h"
#include "DuplicateFinderPresenter.h"
#include "DuplicateFinderScreenModel.h"
#include "DuplicateTestSupport.h"
#include "EventWait.h"
#include "RowChangeLog.h"
#include "FileRevealer.h"
#include "preferences/Settings.h"
#include "TrashService.h"

#include <QPromise>

#include <deque>
#include <memory>

using namespace zelvix;
using namespace zelvix::test;

namespace {

namespace P = DuplicateFinderPresenter;

// `day` counts whole days from the epoch, so day 1 is older than day 2; when it is left out, the
// file has no date at all.
DuplicateFile file(const QString& path, std::int64_t size = 1000, std::optional<int> day = std::nullopt)
{
    return DuplicateFile::at(
        path, size, day ? std::optional(DuplicateFile::Date(std::chrono::hours(24 * *day))) : std::nullopt);
}

DuplicateGroup group(std::vector<DuplicateFile> files)
{
    return DuplicateGroup::of(std::move(files));
}

class DuplicateScreenModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Settings::shared().setLanguage(AppLanguage::english);
        // This runs inside `scans.finish()`, not inside `startScan()`, so a test may still change
        // `nextGroups` after the scan was started.
        services.scan = [this](const std::optional<QString>& folder,
                               const DuplicateFileFinder::Progress& progress) {
            scannedFolders.push_back(folder);
            progress(0.5);
            progress(1.0);
            return nextGroups;
        };
        // `std::ref` keeps the runner shared. A plain copy inside the service would collect the
        // work in its own `pending`, and the fixture's `finish()` would find nothing to run.
        services.runScan = std::ref(scans);
        services.runRemoval = std::ref(removals);
        services.trash = &trash;
        services.revealer = &revealer;
        // `pickedFolder` starts empty, which plays a folder dialog the user cancelled.
        services.pickFolder = [this](const QString& prompt) {
            prompts.append(prompt);
            return pickedFolder;
        };
        services.open = [this](const platform::NativePath& path) { opened.append(path.displayText()); };
        services.home = QStringLiteral("/u/al");
        model = std::make_unique<DuplicateFinderScreenModel>();
        model->setServices(services);
    }

    /// Starts a scan that finds `groups` and lets it finish.
    void scanFinding(std::vector<DuplicateGroup> groups)
    {
        nextGroups = std::move(groups);
        model->startScan();
        scans.finish();
        // A failed assertion returns from this helper alone; the calling test goes on to its own
        // checks.
        ASSERT_TRUE(waitUntil([&] { return !model->isScanning(); }));
    }

    // Each group has two files of one size, so removing one copy from each frees 5000 + 4000 +
    // 3000 + 2000 + 1000 = 15000 bytes. Dates exist in the first group alone, where the second
    // file is the older one. Changing a path, size or date here shifts the figures expected in
    // several tests.
    std::vector<DuplicateGroup> fiveGroups()
    {
        return {group({file("/u/al/Pictures/a.jpg", 5000, 2), file("/u/al/Downloads/a.jpg", 5000, 1)}),
                group({file("/u/al/x.pdf", 4000), file("/u/al/Documents/x.pdf", 4000)}),
                group({file("/u/al/IMG_1.png", 3000), file("/u/al/b.png", 3000)}),
                group({file("/u/al/c.zip", 2000), file("/u/al/d.zip", 2000)}),
                group({file("/u/al/e.mp4", 1000), file("/u/al/e.txt", 1000)})};
    }

    DuplicateFinderServices services;
    ScriptedRunner<DuplicateFinderServices::Groups> scans;
    ScriptedRunner<DuplicateFileFinder::Removal> removals;
    RecordingTrash trash;
    RecordingRevealer revealer;
    std::vector<DuplicateGroup> nextGroups;
    std::vector<std::optional<QString>> scannedFolders;
    std::optional<QString> pickedFolder;
    QStringList prompts, opened;
    // Declared last and so destroyed first, while the trash, the revealer and the runners it was
    // given still exist.
    std::unique_ptr<DuplicateFinderScreenModel> model;
};

TEST_F(DuplicateScreenModelTest, CountsAndFiltersTheGroups)
{
    EXPECT_EQ(model->counterText(), "");
    scanFinding(fiveGroups());
    EXPECT_EQ(model->counterText(), "5 / 5");
    EXPECT_TRUE(model->showsCategoryBar());

    model->selectCategory(FileCategory::images);
    // The groups of `a.jpg` and `IMG_1.png` match; the total after the slash stays unfiltered.
    EXPECT_EQ(model->counterText(), "2 / 5");
    model->selectCategory(FileCategory::all);

    // Any case; the text is not trimmed, so a leading blank must match a blank.
    model->setSearchQuery("img");
    EXPECT_EQ(model->counterText(), "1 / 5");
    model->setSearchQuery(" img");
    EXPECT_EQ(model->counterText(), "0 / 5");
    model->setSearchQuery("DOCUMENTS");
    // Only the `x.pdf` group has this word in a path, and there it is a folder of the second file.
    EXPECT_EQ(model->counterText(), "1 / 5");

    // Filters survive a scan that finds none of them.
    model->setSearchQuery("");
    model->selectCategory(FileCategory::video);
    scanFinding({group({file("/u/al/p.png"), file("/u/al/q.png")}),
                 group({file("/u/al/r.png"), file("/u/al/s.png")})});
    EXPECT_EQ(model->counterText(), "0 / 2");
    EXPECT_EQ(model->selectedCategory(), FileCategory::video);
    // The new groups are all images, which leaves two categories, `all` and `images`: too few for
    // a bar, even though `video` is still selected.
    EXPECT_FALSE(model->showsCategoryBar());
    EXPECT_TRUE(model->groupRows().empty());
}

TEST_F(DuplicateScreenModelTest, CategoryBarFollowsTheGroupsFirstFiles)
{
    using C = FileCategory;
    // The order is not that of the groups, whose first files run jpg, pdf, png, zip, mp4. The two
    // image groups give one entry.
    EXPECT_EQ(P::availableCategories(fiveGroups()),
              (std::vector<C>{C::all, C::video, C::images, C::archives, C::documents}));
    const struct
    {
        std::size_t count;
        // Expected row lengths: up to four categories share one row, while five split into 3 + 2
        // and seven into 4 + 3, the longer row first.
        std::vector<std::size_t> rows;
    } cases[] = {{2, {2}}, {3, {3}}, {4, {4}}, {5, {3, 2}}, {7, {4, 3}}};
    for (const auto& c : cases) {
        const std::vector<C> available(FileCategories::allCases.begin(),
                                       FileCategories::allCases.begin() + c.count);
        std::vector<std::size_t> sizes;
        for (const auto& row : P::categoryRows(available))
            sizes.push_back(row.size());
        EXPECT_EQ(sizes, c.rows) << c.count;
    }
    EXPECT_FALSE(P::showsCategoryBar({C::all, C::images}));
    EXPECT_TRUE(P::showsCategoryBar({C::all, C::images, C::documents}));
}

TEST_F(DuplicateScreenModelTest, KeepsTheOldestAfterAScanWhateverTheMenuShows)
{
    scanFinding(fiveGroups());
    // This refers into the model's own list, so it is not used after the second scan below, which
    // brings new groups.
    const DuplicateGroup& first = model->groups().front();
    EXPECT_EQ(P::keptFileId(first, model->keepSelections()), "/u/al/Downloads/a.jpg");

    model->chooseRule(DuplicateAutoSelectRule::keepNewest);
    EXPECT_EQ(P::keptFileId(model->groups().front(), model->keepSelections()), "/u/al/Pictures/a.jpg");

    // A click, then "Zaznacz kopie" restores the rule's choice.
    model->keepFile(first.id, "/u/al/Downloads/a.jpg");
    EXPECT_EQ(P::keptFileId(model->groups().front(), model->keepSelections()), "/u/al/Downloads/a.jpg");
    model->selectCopies();
    EXPECT_EQ(P::keptFileId(model->groups().front(), model->keepSelections()), "/u/al/Pictures/a.jpg");

    scanFinding(fiveGroups());
    EXPECT_EQ(model->selectedRule(), DuplicateAutoSelectRule::keepNewest);
    // The menu still says newest, yet the fresh scan keeps the file of day 1 again: a rule acts
    // when it is chosen or when copies are selected, not on new results.
    EXPECT_EQ(P::keptFileId(model->groups().front(), model->keepSelections()), "/u/al/Downloads/a.jpg");
    EXPECT_EQ(P::totalWastedBytes(model->groups()), 15000);
}

TEST_F(DuplicateScreenModelTest, RemovalAsksFirstAndTakesOutOnlyWhatMoved)
{
    scanFinding(fiveGroups());
    model->setSearchQuery("zip"); // hidden groups go too
    model->requestRemoval();
    ASSERT_TRUE(model->isConfirmingRemoval());
    // One copy from each of the five groups, although the search leaves just the `c.zip` group on
    // screen.
    EXPECT_EQ(model->confirmationPaths().size(), 5);
    EXPECT_TRUE(model->confirmationPaths().contains("~/Pictures/a.jpg"));
    EXPECT_TRUE(model->confirmationMessage().contains("15 KB")) << model->confirmationMessage().toStdString();

    model->cancelRemoval();
    EXPECT_FALSE(model->isConfirmingRemoval());
    EXPECT_TRUE(removals.pending.empty());

    // `b.png` is the copy to go in its group, so this refusal leaves that group with both files.
    trash.refused.insert("/u/al/b.png");
    model->requestRemoval();
    model->confirmRemoval();
    removals.finish();
    ASSERT_TRUE(waitUntil([&] { return !model->resultText().isEmpty(); }));
    EXPECT_EQ(trash.moved.size(), 4);
    // 15000 bytes were planned and the refused 3000 are not counted. The four groups left with a
    // single file are no longer duplicates and disappear.
    EXPECT_EQ(model->resultText(), "Freed 12 KB");
    ASSERT_EQ(model->groups().size(), 1u);
    EXPECT_EQ(members(model->groups().front()), (QSet<QString>{"/u/al/IMG_1.png", "/u/al/b.png"}));

    trash.refused.clear();
    model->requestRemoval();
    model->confirmRemoval();
    removals.finish();
    // The result text is already set by the first removal, so waiting for it would not show that
    // the second one is done.
    ASSERT_TRUE(waitUntil([&] { return model->groups().empty(); }));
    // The figure covers this removal alone and is not added to the earlier 12 KB.
    EXPECT_EQ(model->resultText(), "Freed 3 KB");
    EXPECT_TRUE(model->hasScanned());
    EXPECT_TRUE(model->keepSelections().isEmpty());
}

TEST_F(DuplicateScreenModelTest, ChoosesClearsAndKeepsTheFolder)
{
    model->chooseCustomFolder(); // cancelled
    EXPECT_TRUE(scans.pending.empty());
    EXPECT_EQ(prompts, QStringList{"Choose Folder…"});

    model->clearCustomFolder(); // before any scan: nothing starts
    EXPECT_TRUE(scans.pending.empty());

    pickedFolder = QStringLiteral("/u/al/Photos/");
    model->chooseCustomFolder();
    EXPECT_TRUE(model->hasCustomFolder());
    // The trailing slash does not make the name empty, and the scan below still receives the path
    // with its slash.
    EXPECT_EQ(model->customFolderName(), "Photos");
    ASSERT_EQ(scans.pending.size(), 1u);
    scans.finish();
    ASSERT_TRUE(waitUntil([&] { return model->hasScanned(); }));

    model->clearCustomFolder();
    EXPECT_FALSE(model->hasCustomFolder());
    // `finish()` took the first scan out of the queue, so this one was started by clearing the
    // folder.
    ASSERT_EQ(scans.pending.size(), 1u);
    scans.finish();
    ASSERT_TRUE(waitUntil([&] { return model->hasScanned(); }));
    // An empty entry is a scan without a custom folder. The entries are recorded while `finish()`
    // runs.
    EXPECT_EQ(scannedFolders,
              (std::vector<std::optional<QString>>{QStringLiteral("/u/al/Photos/"), std::nullopt}));
}

TEST_F(DuplicateScreenModelTest, TheLastScanToFinishWinsAndAGoneScreenGetsNothing)
{
    nextGroups = fiveGroups();
    model->startScan();
    nextGroups = {group({file("/u/al/p.png"), file("/u/al/q.png")})};
    model->startScan();
    scans.finish(1); // the second finishes first
    ASSERT_TRUE(waitUntil([&] { return model->hasScanned(); }));
    EXPECT_EQ(model->groups().size(), 1u);
    EXPECT_EQ(model->scanProgress(), 1.0);
    // The first scan is still pending and reads its groups when it runs, so they have to be set
    // again here.
    nextGroups = fiveGroups();
    scans.finish(0);
    // The older scan replaces the newer result: the order of finishing decides, not the order of
    // starting.
    ASSERT_TRUE(waitUntil([&] { return model->groups().size() == 5; }));

    model->startScan();
    model.reset();
    // The work still runs with the model gone, and reports its progress as well as its result.
    scans.finish();
    QCoreApplication::processEvents(); // the finished scan's delivery finds no screen
}

TEST_F(DuplicateScreenModelTest, ShowsRowsAndActsOnFiles)
{
    scanFinding({group({file("/u/al/alice/x.jpg", 2'000'000), file("/u/alice/x.jpg", 2'000'000)})});
    const std::vector<DuplicateGroupItem> rows = model->groupRows();
    ASSERT_EQ(rows.size(), 1u);
    const DuplicateGroupItem& row = rows.front();
    EXPECT_EQ(row.countText, "2 copies");
    // The size of one copy, not the 4 MB that both take together.
    EXPECT_EQ(row.sizeText, "2 MB");
    EXPECT_EQ(row.symbol, "photo");
    const QList<DuplicateFileItem>& files = row.files;
    EXPECT_EQ(files.at(0).displayPath, "~/alice/x.jpg");
    // The home folder is `/u/al`. This path starts with the same characters but lies outside it,
    // so it must not be shortened to `~ice/x.jpg`.
    EXPECT_EQ(files.at(1).displayPath, "/u/alice/x.jpg");
    EXPECT_TRUE(files.at(0).id == row.keptFileId);
    EXPECT_FALSE(files.at(1).id == row.keptFileId);

    model->reveal("/u/alice/x.jpg");
    model->preview("/u/alice/x.jpg");
    model->open("/u/alice/x.jpg");
    // The actions take the full path, not the shortened one on display. The recorder logs the same
    // text whether it is handed a string or a native path.
    EXPECT_EQ(revealer.revealed, QStringList{"/u/alice/x.jpg"});
    EXPECT_EQ(revealer.previewed, QStringList{"/u/alice/x.jpg"});
    EXPECT_EQ(opened, QStringList{"/u/alice/x.jpg"});
}

TEST_F(DuplicateScreenModelTest, AKeptFileAndAFilterChangeOnlyTheRowsTheyTouch)
{
    scanFinding(fiveGroups());
    RecordListModel& rows = *model->groupList();
    // Attached after the scan, so the rows that the scan inserted are not in the log.
    RowChangeLog changes(rows);
    QStringList& log = changes.log;

    const DuplicateGroup second = model->groups().at(1);
    model->keepFile(second.id, second.files.at(1).id);
    EXPECT_EQ(log, QStringList{"~1..1 keptFileId"});
    EXPECT_EQ(model->groupRows().at(1).keptFileId, second.files.at(1).id);

    log.clear();
    model->selectCategory(FileCategory::images); // groups 0 and 2 stay
    model->selectCategory(FileCategory::all);
    // Each entry counts rows as they stand at that moment. Removing row 1 moves old rows 3 and 4
    // to 2 and 3, hence `-2..3`; on the way back row 1 returns first, so the last two go in at 3
    // and 4.
    EXPECT_EQ(log, (QStringList{"-1..1", "-2..3", "+1..1", "+3..4"}));
    // The choice made by hand outlives the time its row was filtered out.
    EXPECT_EQ(model->groupRows().at(1).keptFileId, second.files.at(1).id);
}

} // namespace
