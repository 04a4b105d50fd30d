/*
 * Checks how large files are sorted, filtered and worded for display, and how the screen model
 * behaves around scanning, selecting and trashing. The presenter tests call plain functions with a
 * fixed time and locale. The model tests replace the services with fakes: a scan or removal waits
 * in a scripted runner until the test finishes it, and the test then waits for the model to take
 * in the result. Selection is kept apart from the filters, so several tests check what happens to
 * ticked files that are not shown.
 */
#include "texts/AppLanguage.h"
#include "DuplicateTestSupport.h"
#include "EventWait.h"
#include "LargeFileFinderPresenter.h"
#include "LargeFileFinderScreenModel.h"
#include "RowChangeLog.h"
#include "preferences/Settings.h"

#include <QCollator>
#include <QJSEngine>
#include <QSignalSpy>

using namespace zelvix;
using namespace zelvix::test;
using namespace std::chrono;

namespace {

namespace P = LargeFileFinderPresenter;
using Date = LargeFile::Date;

// A fixed present keeps the ages in these tests the same whenever they run. The model receives it
// through services.now.
const Date kNow = system_clock::from_time_t(1'800'000'000);

std::optional<Date> daysAgo(int days)
{
    return kNow - hours(24 * days);
}

// The access date comes before the modification date in the parameters, but the aggregate takes
// them the other way round, so the return line swaps them. The category is worked out from the
// path, as the tests name files by extension to choose their kind.
LargeFile file(const QString& path, std::int64_t size, std::optional<Date> accessed = std::nullopt,
               std::optional<Date> modified = std::nullopt)
{
    return {path, size, modified, accessed, FileCategories::from(path), {}};
}

QStringList names(const std::vector<LargeFile>& files)
{
    QStringList out;
    for (const LargeFile& f : files)
        out.append(f.name());
    return out;
}

TEST(LargeFilePresenterTest, SortsBySizeDateAndNameKeepingTies)
{
    // The locale is fixed because name order depends on it, and the machine's own locale could
    // change the result.
    const QCollator collator = P::nameCollator(QLocale(QStringLiteral("en_US")));
    const std::vector<LargeFile> files = {
        file("/h/clip10.mov", 900, daysAgo(1), daysAgo(2000)), // opened yesterday
        file("/h/Clip2.mov", 800, std::nullopt, daysAgo(30)),  // changed last month
        file("/h/undated.iso", 700),
        file("/h/clip2.mov", 600, daysAgo(1)), // same date and same name as others
        file("/h/older.zip", 900, daysAgo(400)),
    };
    const auto sorted = [&](LargeFileSortMode mode) {
        return names(
            P::filteredFiles(files, FileCategory::all, LargeFileAgeFilter::all, {}, mode, kNow, collator));
    };
    // The two files of 900 bytes keep their input order, clip10 before older.
    EXPECT_EQ(sorted(LargeFileSortMode::size),
              (QStringList{"clip10.mov", "older.zip", "Clip2.mov", "undated.iso", "clip2.mov"}));
    // The access date counts when there is one, and the modification date otherwise. So clip10,
    // opened yesterday, leads although it was changed 2000 days ago, and Clip2 is placed by its
    // change 30 days ago. The undated file goes last.
    EXPECT_EQ(sorted(LargeFileSortMode::date),
              (QStringList{"clip10.mov", "clip2.mov", "Clip2.mov", "older.zip", "undated.iso"}));
    // Digits compare as numbers, so 2 comes before 10. Case is ignored, so Clip2 and clip2 tie and
    // keep their input order.
    EXPECT_EQ(sorted(LargeFileSortMode::name),
              (QStringList{"Clip2.mov", "clip2.mov", "clip10.mov", "older.zip", "undated.iso"}));
}

TEST(LargeFilePresenterTest, FiltersByCategoryAgeAndUntrimmedSearch)
{
    const QCollator collator = P::nameCollator(QLocale(QStringLiteral("en_US")));
    const std::vector<LargeFile> files = {
        file("/h/Movies/img_0001.mov", 900, daysAgo(1), daysAgo(2000)),
        file("/h/IMGS/a.iso", 800, daysAgo(500)),
        file("/h/b c.zip", 700),
        file("/h/Documents/report.pdf", 600, daysAgo(200)),
    };
    struct Case
    {
        FileCategory category;
        LargeFileAgeFilter age;
        QString query;
        QStringList expected;
    };
    // The search ignores case and looks at the whole path: "IMG" finds a.iso through its folder
    // IMGS. Spaces in the query count, so " c" finds "b c.zip" while " report" finds nothing. The
    // undated zip passes the age filters, and an iso counts as an archive.
    const std::vector<Case> cases = {
        {FileCategory::all, LargeFileAgeFilter::all, "IMG", {"img_0001.mov", "a.iso"}},
        {FileCategory::all, LargeFileAgeFilter::all, " c", {"b c.zip"}},
        {FileCategory::all, LargeFileAgeFilter::all, " report", {}},
        {FileCategory::all, LargeFileAgeFilter::olderThanYear, {}, {"a.iso", "b c.zip"}},
        {FileCategory::all, LargeFileAgeFilter::olderThan6Months, {}, {"a.iso", "b c.zip", "report.pdf"}},
        {FileCategory::video, LargeFileAgeFilter::all, {}, {"img_0001.mov"}},
        {FileCategory::archives, LargeFileAgeFilter::olderThanYear, {}, {"a.iso", "b c.zip"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(names(P::filteredFiles(files, c.category, c.age, c.query, LargeFileSortMode::size, kNow,
                                         collator)),
                  c.expected)
            << c.query.toStdString();
    }
}

TEST(LargeFilePresenterTest, RowsShowSizeDayAndPathAndTheTick)
{
    const std::vector<LargeFile> shown = {file("/u/al/Movies/a.mov", 2'000'000, std::nullopt, daysAgo(3)),
                                          file("/u/alice/b.zip", 1'500'000)};
    // The home folder is a plain text prefix of /u/alice, so shortening must stop at a path
    // separator or the second path would be shown wrongly.
    const std::vector<LargeFileItem> rows =
        P::fileItems(shown, {"/u/alice/b.zip"}, "/u/al", QLocale(QLocale::English, QLocale::UnitedStates));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "a.mov");
    EXPECT_EQ(rows[0].symbol, "film");
    EXPECT_EQ(rows[0].sizeText, "2 MB");
    // The wording of the day is left open here; what matters is that a file with just a
    // modification date shows one.
    EXPECT_FALSE(rows[0].dateText.isEmpty());
    EXPECT_EQ(rows[0].displayPath, "~/Movies/a.mov");
    EXPECT_FALSE(rows[0].selected);
    EXPECT_EQ(rows[1].id, "/u/alice/b.zip");
    EXPECT_EQ(rows[1].dateText, "") << "an undated file shows no day";
    EXPECT_EQ(rows[1].displayPath, "/u/alice/b.zip") << "only the home folder itself becomes ~";
    EXPECT_TRUE(rows[1].selected);
}

TEST(LargeFilePresenterTest, ThresholdLabelsAndCategories)
{
    const std::vector<std::pair<std::int64_t, const char*>> labels = {{50'000'000, "50M"},
                                                                      {100'000'000, "100M"},
                                                                      {250'000'000, "250M"},
                                                                      {500'000'000, "500M"},
                                                                      {1'000'000'000, "1GB"}};
    for (const auto& [bytes, label] : labels)
        EXPECT_EQ(P::formatThreshold(bytes), QString::fromUtf8(label));
    EXPECT_EQ(P::availableCategories({file("/a.mov", 1), file("/b.mov", 1)}),
              (std::vector<FileCategory>{FileCategory::all, FileCategory::video}));
    // The categories come in a fixed order, not that of the files: the zip is given first, yet
    // video precedes archives.
    EXPECT_EQ(P::availableCategories({file("/a.zip", 1), file("/b.mov", 1), file("/c", 1)}),
              (std::vector<FileCategory>{FileCategory::all, FileCategory::video, FileCategory::archives,
                                         FileCategory::other}));
}

// The model is declared last and so destroyed first, while the runners, trash and revealer it
// refers to still exist.
class LargeFileScreenModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Settings::shared().setLanguage(AppLanguage::english);
        // The fake records what was asked for and returns nextFiles as it stands when the scan is
        // run, not when it was started. A test can therefore set the files between startScan() and
        // finish().
        services.scan = [this](std::int64_t minSize, const std::optional<QString>& folder,
                               const LargeFileFinder::Progress& progress) {
            scanned.push_back({minSize, folder});
            progress(1.0);
            return nextFiles;
        };
        // The runners are passed by reference so that the test can see and finish what the model
        // queues.
        services.runScan = std::ref(scans);
        services.runRemoval = std::ref(removals);
        services.trash = &trash;
        services.revealer = &revealer;
        services.pickFolder = [](const QString&) { return std::optional<QString>(); };
        services.now = [] { return kNow; };
        services.home = QStringLiteral("/u/al");
        model = std::make_unique<LargeFileFinderScreenModel>();
        model->setServices(services);
    }

    // Runs one scan from start to end. The files must be set before finish(), and the wait is
    // needed because the result reaches the model after finish() returns. A failed assertion
    // leaves this helper, not the calling test.
    void scanFinding(std::vector<LargeFile> files)
    {
        nextFiles = std::move(files);
        model->startScan();
        scans.finish();
        ASSERT_TRUE(waitUntil([&] { return !model->isScanning(); }));
    }

    LargeFileFinderServices services;
    ScriptedRunner<LargeFileFinderServices::Files> scans;
    ScriptedRunner<LargeFileFinder::Removal> removals;
    RecordingTrash trash;
    RecordingRevealer revealer;
    std::vector<LargeFile> nextFiles;
    std::vector<std::pair<std::int64_t, std::optional<QString>>> scanned;
    std::unique_ptr<LargeFileFinderScreenModel> model;
};

TEST_F(LargeFileScreenModelTest, CountsShownFilesAndShowsTheCategoryBarForTwoKinds)
{
    // Files 0 to 11 are videos and the other 28 are documents, which gives the "12 / 40" below.
    std::vector<LargeFile> forty;
    for (int i = 0; i < 40; ++i)
        forty.push_back(file(QStringLiteral("/u/al/f%1.%2").arg(i).arg(i < 12 ? "mov" : "pdf"), 1000 - i));
    EXPECT_EQ(model->counterText(), "");
    scanFinding(forty);
    EXPECT_EQ(model->counterText(), "40 / 40");
    EXPECT_TRUE(model->showsCategoryBar());
    model->selectCategory(FileCategory::video);
    EXPECT_EQ(model->counterText(), "12 / 40");

    // The category survives a scan that finds none of it.
    scanFinding({file("/u/al/only.pdf", 10)});
    // The video filter is still on, so the one pdf is counted in the total but not shown. With one
    // kind of file left the category bar goes too.
    EXPECT_EQ(model->counterText(), "0 / 1");
    EXPECT_FALSE(model->showsCategoryBar());
    EXPECT_FALSE(model->showsSelectAll());
    EXPECT_EQ(model->summaryText(), "0 items");
}

// The age pills speak the screen's language; the pill is still named by the filter's Polish name.
TEST_F(LargeFileScreenModelTest, AgePillsSpeakTheScreensLanguageAndChooseByTheirName)
{
    // The list is read anew on each call, so the same lambda shows the titles before and after the
    // language changes.
    const auto titles = [&] {
        QStringList out;
        for (const LargeFileAgePill& pill : model->ageFilterList())
            out << pill.title;
        return out;
    };
    EXPECT_EQ(titles(), (QStringList{"All", "> 1 year", "> 6 months", "> 1 month"}));
    model->selectAge(LargeFileAgeFilter::olderThanYear);
    EXPECT_TRUE(model->ageFilterList().at(1).selected);
    EXPECT_EQ(model->ageFilterList().at(1).name, QStringLiteral("> 1 rok"));
    EXPECT_EQ(model->ageFilterList().at(1).age, LargeFileAgeFilter::olderThanYear);
    // The language changes while the model is alive, and the titles must follow without a new
    // model.
    Settings::shared().setLanguage(AppLanguage::polish);
    EXPECT_EQ(titles(), (QStringList{"Wszystkie", "> 1 rok", "> 6 mies.", "> 1 mies."}));
    // The shared settings outlive this test, so English is put back for those that follow.
    Settings::shared().setLanguage(AppLanguage::english);
}

// QML hands the age and the order over as numbers, through the engine's call of the invokable:
// a case is taken, a number that is no case changes nothing.
TEST_F(LargeFileScreenModelTest, TheAgeAndSortChoicesFromQmlTakeOnlyTheirCases)
{
    QJSEngine engine;
    // The model has no parent, so the engine would otherwise take ownership and could delete an
    // object that the unique_ptr also deletes.
    QJSEngine::setObjectOwnership(model.get(), QJSEngine::CppOwnership);
    QJSValue screen = engine.newQObject(model.get());
    const auto call = [&](const char* invokable, int number) {
        // The method is called with the screen as its instance, as QML would do. A refused number
        // must be ignored quietly, without raising a script error.
        const QJSValue result = screen.property(invokable).callWithInstance(screen, {number});
        EXPECT_FALSE(result.isError()) << invokable << ": " << result.toString().toStdString();
    };
    call("selectAge", int(LargeFileAgeFilter::olderThanMonth));
    call("selectSortMode", int(LargeFileSortMode::date));
    EXPECT_TRUE(model->ageFilterList().at(3).selected);
    EXPECT_TRUE(model->sortModeList().at(1).selected);

    // The spies are attached after the valid choices, so signals from those do not count.
    QSignalSpy ages(model.get(), &LargeFileFinderScreenModel::ageChanged);
    QSignalSpy orders(model.get(), &LargeFileFinderScreenModel::sortModeChanged);
    const struct
    {
        const char* invokable;
        int number;
    } refused[] = {{"selectAge", -1}, {"selectAge", 4}, {"selectSortMode", -1}, {"selectSortMode", 3},
                   {"selectSortMode", 99}};
    for (const auto& c : refused)
        call(c.invokable, c.number);
    EXPECT_EQ(ages.count(), 0);
    EXPECT_EQ(orders.count(), 0);
    EXPECT_TRUE(model->ageFilterList().at(3).selected);
    EXPECT_TRUE(model->sortModeList().at(1).selected);
}

TEST_F(LargeFileScreenModelTest, AThresholdPillRescansOnlyAfterAScan)
{
    // The argument is the pill's position, and position 3 stands for 500 MB. Before the first scan
    // the choice is stored and nothing is queued.
    model->chooseThreshold(3);
    EXPECT_EQ(model->minSizeBytes(), 500'000'000);
    EXPECT_TRUE(scans.pending.empty());
    scanFinding({});
    EXPECT_EQ(scanned.back().first, 500'000'000);
    // Choosing the pill that is already active still starts a scan once one has been done.
    model->chooseThreshold(3);
    EXPECT_EQ(scans.pending.size(), 1u);
    EXPECT_TRUE(model->isScanning());
}

TEST_F(LargeFileScreenModelTest, QuickSelectionsAddOnlyShownFiles)
{
    // The ages are picked around the limit: a is exactly 365 days old, b is one day short, c and e
    // have no date, and d was opened yesterday.
    scanFinding({file("/u/al/a.iso", 500, daysAgo(365)), file("/u/al/b.iso", 400, daysAgo(364)),
                 file("/u/al/c.mov", 300), file("/u/al/d.zip", 200, daysAgo(1)), file("/u/al/e.mov", 100)});
    // With the search on, e.mov is the one file shown. Having no date, it counts as older than a
    // year.
    model->setSearchQuery("e.mov");
    model->selectOlderThanYear();
    EXPECT_EQ(model->selectedIDs(), (QSet<QString>{"/u/al/e.mov"}));
    model->setSearchQuery({});
    // The earlier tick on e.mov stays, and a and c join it. File b, at 364 days, does not.
    model->selectOlderThanYear();
    EXPECT_EQ(model->selectedIDs(), (QSet<QString>{"/u/al/a.iso", "/u/al/c.mov", "/u/al/e.mov"}));
    // The archives are a, b and d. File a is ticked already, so b and d bring the three to five.
    model->selectArchives();
    EXPECT_EQ(model->selectedIDs().size(), 5);
}

TEST_F(LargeFileScreenModelTest, SelectAllTouchesOnlyShownFilesWhileTheTotalCountsHiddenOnes)
{
    scanFinding({file("/u/al/a.mov", 500), file("/u/al/b.pdf", 400), file("/u/al/c.mov", 300)});
    EXPECT_EQ(model->summaryText(), "3 items");
    // This file is ticked while shown and then hidden by the video filter, so the steps below can
    // tell shown files from selected ones.
    model->toggleSelection("/u/al/b.pdf");
    model->selectCategory(FileCategory::video);
    EXPECT_EQ(model->selectAllTitle(), "Select All");
    model->toggleSelectAll();
    EXPECT_EQ(model->selectedIDs().size(), 3);
    EXPECT_EQ(model->selectAllTitle(), "Deselect All");
    // The hidden pdf is part of the sum: 500 + 400 + 300 = 1200.
    EXPECT_EQ(model->selectedReclaimableBytes(), 1200);
    // Deselecting removes the two shown videos and leaves the hidden pdf ticked, hence the 400
    // bytes in the summary.
    model->toggleSelectAll();
    EXPECT_EQ(model->selectedIDs(), (QSet<QString>{"/u/al/b.pdf"}));
    EXPECT_TRUE(model->summaryText().contains("400 bytes")) << model->summaryText().toStdString();
}

TEST_F(LargeFileScreenModelTest, TheConfirmationNamesHiddenFilesAndTheMoveKeepsWhatStayed)
{
    scanFinding({file("/u/al/a.mov", 500), file("/u/al/b.pdf", 400), file("/u/al/c.mov", 300)});
    model->toggleSelection("/u/al/a.mov");
    model->toggleSelection("/u/al/b.pdf");
    model->toggleSelection("/u/al/c.mov");
    model->selectCategory(FileCategory::video);
    model->requestTrash();
    ASSERT_TRUE(model->isConfirmingTrash());
    // The pdf is hidden by the filter but will be trashed as well, so the confirmation must list
    // it.
    EXPECT_EQ(model->confirmationPaths(), (QStringList{"~/a.mov", "~/b.pdf", "~/c.mov"}));
    EXPECT_TRUE(model->confirmationMessage().contains("1 KB")) << model->confirmationMessage().toStdString();
    model->cancelTrash();
    // Cancelling leaves no removal in the queue.
    EXPECT_TRUE(removals.pending.empty());

    trash.refused.insert("/u/al/c.mov"); // deleted meanwhile
    model->requestTrash();
    model->confirmTrash();
    removals.finish();
    ASSERT_TRUE(waitUntil([&] { return !model->resultText().isEmpty(); }));
    // The refused file's 300 bytes are not counted: 500 + 400 = 900. That file stays in the list
    // and stays ticked.
    EXPECT_EQ(model->resultText(), "Freed 900 bytes");
    EXPECT_EQ(names(model->files()), (QStringList{"c.mov"}));
    EXPECT_EQ(model->selectedIDs(), (QSet<QString>{"/u/al/c.mov"}));

    trash.refused.clear();
    // No new tick is needed, because c.mov kept its own from the failed attempt.
    model->requestTrash();
    model->confirmTrash();
    removals.finish();
    ASSERT_TRUE(waitUntil([&] { return !model->hasFiles(); }));
    // An emptied list is still a finished scan, which is not the same state as never having
    // scanned.
    EXPECT_TRUE(model->hasScanned());
    EXPECT_EQ(model->resultText(), "Freed 300 bytes");
}

TEST_F(LargeFileScreenModelTest, TheLastScanToFinishDecides)
{
    model->startScan();
    model->startScan();
    nextFiles = {file("/u/al/second.iso", 1)};
    // The later scan finishes first, and the model stops scanning although the earlier one is
    // still pending.
    scans.finish(1);
    ASSERT_TRUE(waitUntil([&] { return !model->isScanning(); }));
    nextFiles = {file("/u/al/first.iso", 1)};
    // The earlier scan now delivers its result, and it replaces the list even though it was
    // started first.
    scans.finish(0);
    ASSERT_TRUE(waitUntil([&] { return model->files().front().name() == "first.iso"; }));
}

TEST_F(LargeFileScreenModelTest, ATickChangesOnlyItsRowAndASortKeepsTheTicks)
{
    scanFinding({file("/u/al/a.iso", 3000), file("/u/al/b.mov", 2000), file("/u/al/c.zip", 1000)});
    // The log is attached after the scan, so it does not record the rows being filled in.
    RowChangeLog changes(*model->fileList());
    model->toggleSelection("/u/al/b.mov");
    // One entry means that a tick updates the selected field of row 1 and touches no other row.
    EXPECT_EQ(changes.log, QStringList{"~1..1 selected"});
    EXPECT_TRUE(model->fileRows().at(1).selected);

    changes.log.clear();
    // Name order and size order are the same for these files, so b.mov should be at row 1 again
    // with its tick.
    model->selectSortMode(LargeFileSortMode::name);
    model->selectSortMode(LargeFileSortMode::size);
    EXPECT_EQ(model->fileRows().size(), 3u);
    // The list must not be reset by a sort; a reset would make a view drop and rebuild its rows.
    EXPECT_FALSE(changes.log.contains("reset"));
    EXPECT_TRUE(model->fileRows().at(1).selected);
    EXPECT_EQ(model->fileRows().at(1).name, "b.mov");
}

} // namespace
