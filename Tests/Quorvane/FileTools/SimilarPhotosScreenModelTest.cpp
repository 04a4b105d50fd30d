/*
 * Drives the screen model through selection, confirmation, removal and rescan without touching
 * real photos. Scans and removals go to scripted runners that wait until the test finishes them,
 * so the states in between can be checked. Grouping is the finder's real one, run over the
 * fixture's own list of shots. The services have to be set before the first scan, which SetUp
 * does.
 */
#include "SimilarPhotosScreenModel.h"
#include "DuplicateTestSupport.h"
#include "EventWait.h"
#include "InLanguage.h"
#include "RowChangeLog.h"
#include "SimilarPhotosPresenter.h"

using namespace zelvix;
using namespace zelvix::test;

namespace {

namespace P = SimilarPhotosPresenter;

SimilarPhotosFinder::Candidate shot(const char* name, std::int64_t size, int second)
{
    return {QStringLiteral("/p/") + QLatin1String(name), size,
            std::chrono::system_clock::from_time_t(1'700'000'000 + second), {}};
}

class SimilarPhotosScreenModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        services.scan = [this] { return SimilarPhotosFinder::groupSeries(shots, 3.0); };
        // std::ref makes the model call the fixture's own runners, the ones the tests finish, and
        // not copies of them.
        services.runScan = std::ref(scans);
        services.runRemoval = std::ref(removals);
        services.trash = &trash;
        services.playPoofSound = [this] { ++sounds; };
        model.setServices(services);
    }
    // The result reaches the model some time after finish(), hence the wait. A failed assertion
    // here returns from this helper, not from the test that called it.
    void scan()
    {
        model.scanPhotos();
        scans.finish();
        ASSERT_TRUE(waitUntil([&] { return !model.isLoading(); }));
    }

    // One second apart, so they form one series. The first is the largest and is kept; the other
    // three add up to 75,000 bytes.
    std::vector<SimilarPhotosFinder::Candidate> shots = {shot("a.jpg", 50'000, 0), shot("b.jpg", 30'000, 1),
                                                         shot("c.jpg", 20'000, 2), shot("d.jpg", 25'000, 3)};
    SimilarPhotosServices services;
    ScriptedRunner<SimilarPhotosServices::Scan> scans;
    ScriptedRunner<SimilarPhotosFinder::Removal> removals;
    RecordingTrash trash;
    int sounds = 0;
    // Declared last and so destroyed first, while the runners, trash and counter that its services
    // refer to still exist.
    SimilarPhotosScreenModel model;
};

TEST_F(SimilarPhotosScreenModelTest, TheGroupToggleClearsAllOrSelectsAllButNeverTheBestShot)
{
    const InLanguage polish(AppLanguage::polish);
    scan();
    ASSERT_EQ(model.groups().size(), 1u);
    EXPECT_TRUE(model.showsTrashButton());
    EXPECT_EQ(P::selectedTrashCount(model.groups()), 3);
    // All three are selected at this point, so the toggle clears them; with a partial selection it
    // fills it up instead, as checked below.
    model.toggleGroupSelection(0);
    EXPECT_EQ(P::selectedTrashCount(model.groups()), 0);
    EXPECT_FALSE(model.showsTrashButton());
    model.toggleItemSelection(0, 2);
    EXPECT_TRUE(model.showsTrashButton());
    // Wasted bytes follow the selection: with c.jpg alone selected they are its 20,000.
    EXPECT_EQ(P::totalWastedBytes(model.groups()), 20'000);
    model.toggleGroupSelection(0); // one of three: selects all three
    EXPECT_EQ(P::selectedTrashCount(model.groups()), 3);
    EXPECT_FALSE(model.groups()[0].items[0].isSelectedForTrash);
    // Stale indexes from a replaced list do nothing.
    model.toggleGroupSelection(5);
    model.toggleItemSelection(0, 9);
    // Index 0 is valid, but it is the best shot, which a click cannot select.
    model.toggleItemSelection(0, 0);
    EXPECT_FALSE(model.groups()[0].items[0].isSelectedForTrash);
    EXPECT_EQ(
        model.confirmationMessage(),
        QStringLiteral("Wybrano 3 zdjęć/zrzutów o łącznym rozmiarze 75 KB.\nNajlepsze ujęcia z każdej serii "
                       "zostaną zachowane na dysku."));
}

TEST_F(SimilarPhotosScreenModelTest, AClickOnAShotChangesItsCardsSelectionInPlace)
{
    scan();
    RowChangeLog changes(*model.groupList());
    model.toggleItemSelection(0, 2);
    // One change to row 0 in two roles, with no row removed or inserted, so the view can keep the
    // card.
    EXPECT_EQ(changes.log, QStringList{"~0..0 wastedText selectedShotIds"});
    const SimilarPhotoGroupItem card = model.groupRows().at(0);
    EXPECT_EQ(card.items.size(), 4);
    EXPECT_FALSE(card.selectedShotIds.contains(card.items.at(2).id));
    EXPECT_EQ(card.selectedShotIds.size(), 2);
}

TEST_F(SimilarPhotosScreenModelTest, AMovePlaysTheSoundRescansAndThenReports)
{
    const InLanguage polish(AppLanguage::polish);
    scan();
    // With all three refused nothing moves, yet the sound plays, the rescan starts and a count of
    // zero is reported.
    trash.refused = {QStringLiteral("/p/b.jpg"), QStringLiteral("/p/c.jpg"), QStringLiteral("/p/d.jpg")};
    model.requestTrash();
    EXPECT_TRUE(model.showConfirmTrash());
    model.trashSelected();
    EXPECT_FALSE(model.showConfirmTrash());
    EXPECT_TRUE(model.isLoading());
    removals.finish();
    ASSERT_TRUE(waitUntil([&] { return sounds == 1; }));
    // The rescan has started and waits for the test. The report is already visible, so it must be
    // set after the rescan's start, which clears the message.
    EXPECT_TRUE(model.isLoading());
    EXPECT_EQ(model.statusMessage(), QStringLiteral("Przeniesiono do Kosza 0 ujęć (odzyskano Zero KB)."));
    scans.finish();
    ASSERT_TRUE(waitUntil([&] { return !model.isLoading(); }));
    EXPECT_TRUE(model.hasGroups());
    // The recording trash does not change the list of shots, so the rescan finds the same series
    // again.
    EXPECT_EQ(model.summaryText(), QStringLiteral("Znaleziono 1 serii (75 KB do odzyskania)"));

    trash.refused = {QStringLiteral("/p/c.jpg")};
    model.trashSelected();
    removals.finish();
    ASSERT_TRUE(waitUntil([&] { return sounds == 2; }));
    // b.jpg and d.jpg move: 30,000 + 25,000 = 55,000 bytes.
    EXPECT_EQ(model.statusMessage(), QStringLiteral("Przeniesiono do Kosza 2 ujęć (odzyskano 55 KB)."));
    // A rescan clears the message as it starts.
    model.scanPhotos();
    EXPECT_TRUE(model.statusMessage().isEmpty());
}

} // namespace
