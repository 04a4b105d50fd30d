/*
 * Drives the backup exclusion list through its screen model with a fake tool, then checks its
 * labels in two languages. A scan asks the tool about each folder it finds, so the answers are
 * queued before the scan starts. A toggle runs one command; on success the model sets a message,
 * beeps and scans again, and on failure it changes the message and nothing else. The tests wait on
 * the model's signals and then compare rows, messages, sounds and the commands run.
 */
#include "SweeperServices.h"

#include "EventWait.h"
#include "InLanguage.h"
#include "TimeMachineExclusionManager.h"
#include "TimeMachineExclusionPresenter.h"

#include <QSet>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace zelvix;
using zelvix::platform::FakeToolRunner;
using zelvix::test::SweeperServices;
using zelvix::test::waitUntil;

namespace {

class TimeMachineExclusionScreenModelTest : public ::testing::Test
{
protected:
    QString tmutil() const { return s.fx.sys(TimeMachineExclusionManager::backupTool); }
    // Queues the reply to one query in the form of the mark, four spaces and the path. It answers
    // that one question, so a second scan needs a second call.
    void answerQuery(const QString& path, bool excluded)
    {
        const QByteArray mark = excluded ? "[Excluded]" : "[Included]";
        s.fx.runner.enqueue(tmutil(), {"isexcluded", path},
                            FakeToolRunner::exited(0, mark + "    " + path.toUtf8()));
    }
    // The spy exists before the scan starts, so the end cannot be missed. Loading is set before
    // scanCandidates() returns and is cleared again once the signal has arrived.
    void scanAndWait(TimeMachineExclusionScreenModel& model)
    {
        QSignalSpy finished(&model, &TimeMachineExclusionScreenModel::scanFinished);
        model.scanCandidates();
        EXPECT_TRUE(model.isLoading());
        EXPECT_TRUE(waitUntil([&] { return finished.count() > 0; }));
        EXPECT_FALSE(model.isLoading());
    }

    SweeperServices s;
};

TEST_F(TimeMachineExclusionScreenModelTest, AHomeWithoutCandidatesListsNothing)
{
    TimeMachineExclusionScreenModel model(s.timeMachine());
    scanAndWait(model);
    // With no candidate folder in the home there is nothing to ask the tool about, so no answers
    // were queued.
    EXPECT_TRUE(model.candidateRows().isEmpty());
    EXPECT_EQ(model.statusMessage(), "");
}

TEST_F(TimeMachineExclusionScreenModelTest, ASuccessfulToggleSaysSoBeepsAndScansAgain)
{
    const test::InLanguage polish(AppLanguage::polish);
    const QString npm = s.fx.home(".npm");
    s.fx.makeFile(s.fx.homeRel(".npm/_cacache/index"), 2500000);
    answerQuery(npm, false);
    TimeMachineExclusionScreenModel model(s.timeMachine());
    scanAndWait(model);
    // Guards the access to the first row below.
    ASSERT_EQ(model.candidateRows().size(), 1);
    EXPECT_EQ(model.candidateRows()[0],
              (TimeMachineRow{npm, "npm Cache", "Pakiety Node", "2.5 MB", false, "Wyklucz"}));

    // Two answers are needed: one for the command itself, and one for the query of the scan that
    // follows a successful toggle.
    s.fx.runner.enqueue(tmutil(), {"addexclusion", npm}, FakeToolRunner::exited(0));
    answerQuery(npm, true);
    // Created after the first scan, so it counts just the scans that the toggles set off.
    QSignalSpy scans(&model, &TimeMachineExclusionScreenModel::scanFinished);
    // The direction comes from the row's present state: an included folder gets addexclusion, and
    // the same call further down sends removeexclusion.
    model.toggleExclusion(npm);
    EXPECT_EQ(model.statusMessage(), ""); // nothing changes at the tap
    ASSERT_TRUE(waitUntil([&] { return scans.count() > 0; }));
    EXPECT_EQ(model.statusMessage(), "Pomyślnie wykluczono z kopii zapasowej.");
    EXPECT_EQ(s.sounds->load(), 1);
    EXPECT_EQ(model.candidateRows()[0].toggleLabel, "Wykluczony");
    EXPECT_TRUE(model.candidates()[0].isExcluded);

    s.fx.runner.enqueue(tmutil(), {"removeexclusion", npm}, FakeToolRunner::exited(0));
    answerQuery(npm, false);
    model.toggleExclusion(npm);
    // The spy still holds the first rescan, so the second one is there when the count passes 1.
    ASSERT_TRUE(waitUntil([&] { return scans.count() > 1; }));
    EXPECT_EQ(model.statusMessage(), "Przywrócono folder do kopii Time Machine.");
    EXPECT_EQ(s.sounds->load(), 2);
    EXPECT_FALSE(model.candidates()[0].isExcluded);
}

TEST_F(TimeMachineExclusionScreenModelTest, AFailedToggleChangesOnlyTheMessage)
{
    const test::InLanguage polish(AppLanguage::polish);
    const QString cargo = s.fx.home(".cargo/registry");
    s.fx.makeFile(s.fx.homeRel(".cargo/registry/index/config.json"), 100);
    answerQuery(cargo, false);
    TimeMachineExclusionScreenModel model(s.timeMachine());
    scanAndWait(model);
    // A copy, so it keeps the state from before the toggle for the comparison below.
    const auto before = model.candidates();
    const std::size_t runs = s.fx.runner.commandLines().size();

    // Here the backup tool does not exist at all.
    QSignalSpy toggled(&model, &TimeMachineExclusionScreenModel::toggleFinished);
    // Both spies are set up before the toggle: one to wait on, the other to show that no scan
    // followed.
    QSignalSpy scans(&model, &TimeMachineExclusionScreenModel::scanFinished);
    model.toggleExclusion(cargo);
    ASSERT_TRUE(waitUntil([&] { return toggled.count() > 0; }));
    // The signal's first argument tells whether the toggle succeeded.
    EXPECT_FALSE(toggled.first().first().toBool());
    EXPECT_EQ(model.statusMessage(), "Błąd modyfikacji wykluczenia Time Machine.");
    EXPECT_EQ(s.sounds->load(), 0);
    EXPECT_EQ(model.candidates(), before);
    // One more command than before: the attempt to exclude. A rescan would have added a query to
    // it.
    EXPECT_EQ(s.fx.runner.commandLines().size(), runs + 1);
    EXPECT_EQ(scans.count(), 0);

    // A row that is no longer listed is not acted on.
    model.toggleExclusion(s.fx.home(".gradle/caches"));
    // No signal is expected for an unlisted folder, so the test lets some time pass and then
    // checks that no command was run.
    test::spinFor(std::chrono::milliseconds(50));
    EXPECT_EQ(s.fx.runner.commandLines().size(), runs + 1);
}

} // namespace

// Covers two lookups: a category's label has a text in both languages, while a folder's shown name
// changes only where an English form exists.
TEST(TimeMachineExclusionPresenterTest, CategoriesAndNamesAreShownInTheScreensLanguage)
{
    using zelvix::TimeMachineCategory;
    using zelvix::TimeMachineExclusionPresenter::categoryLabel;
    using zelvix::TimeMachineExclusionPresenter::shownName;
    const struct
    {
        TimeMachineCategory category;
        const char* polish;
        const char* english;
    } categories[] = {
        {TimeMachineCategory::xcodeBuilds, "Kompilacje Xcode", "Xcode Builds"},
        {TimeMachineCategory::javaEnvironment, "Środowisko Java", "Java Environment"},
        {TimeMachineCategory::iosDependencies, "Zależności iOS", "iOS Dependencies"},
        {TimeMachineCategory::nodeDependencies, "Zależności Node", "Node Dependencies"},
        {TimeMachineCategory::rustPackages, "Pakiety Rust", "Rust Packages"},
    };
    // The English guard ends with its inner block before the Polish one begins, so the two never
    // overlap.
    for (const auto& c : categories) {
        {
            const zelvix::test::InLanguage english(zelvix::AppLanguage::english);
            EXPECT_EQ(categoryLabel(c.category), QString::fromUtf8(c.english)) << c.polish;
        }
        const zelvix::test::InLanguage polish(zelvix::AppLanguage::polish);
        EXPECT_EQ(categoryLabel(c.category), QString::fromUtf8(c.polish)) << c.polish;
    }
    // Every category has its own text.
    QSet<QString> texts;
    // Several folders may share a category, and the set keeps each label once. If two categories
    // had the same text, the set would come out smaller than ten.
    for (const auto& row : zelvix::TimeMachineExclusionManager::candidateTable())
        texts.insert(categoryLabel(row.category));
    EXPECT_EQ(texts.size(), 10);

    // Folder names are stored in their Polish form, which is also the fallback. "Symulatory iOS
    // Cache" has an English form; "Kompilacje Xcode" stays as it is when it is a folder's name,
    // although the category with the same text becomes "Xcode Builds".
    const struct
    {
        const char* name;
        const char* english;
    } names[] = {
        {"Symulatory iOS Cache", "iOS Simulators Cache"},
        {"Homebrew Cache", "Homebrew Cache"},
        {"Kompilacje Xcode", "Kompilacje Xcode"},
    };
    for (const auto& c : names) {
        {
            const zelvix::test::InLanguage english(zelvix::AppLanguage::english);
            EXPECT_EQ(shownName(QString::fromUtf8(c.name)), QString::fromUtf8(c.english)) << c.name;
        }
        const zelvix::test::InLanguage polish(zelvix::AppLanguage::polish);
        EXPECT_EQ(shownName(QString::fromUtf8(c.name)), QString::fromUtf8(c.name)) << c.name;
    }
}
