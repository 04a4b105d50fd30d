/*
 * Drives the snapshot and clutter screen models without QML, over scripted tool answers and
 * fixture files, and checks the rows, Polish texts, status lines and sounds that come out. Each
 * test queues the tool answers or makes the files first, then calls the model, then waits for the
 * finish signal before it reads any state. An answer is used up by the call that takes it, so a
 * call with nothing queued acts as a tool that fails to start, and several tests depend on that.
 * The presenter tests at either end need no model and call static functions directly.
 */
#include "SnapshotsClutterServices.h"

#include "DesktopClutterPresenter.h"
#include "EventWait.h"
#include "InLanguage.h"
#include "preferences/Settings.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace zelvix;
using zelvix::platform::FakeToolRunner;
using zelvix::test::SnapshotsClutterServices;
using zelvix::test::waitUntil;

namespace {

const QString kTm = APFSSnapshotsManager::timeMachineTool;
const QString kDiskutil = APFSSnapshotsManager::apfsTool;

// Five lines make four snapshots, because the header line is not one. Two are Time Machine's, one
// is a system update and one is neither, which is where the counts 4 and 2 in the tests come from.
QByteArray tmListing()
{
    return "Snapshots for disk /:\n"
           "com.apple.TimeMachine.2025-03-07-142200.local\n"
           "com.apple.TimeMachine.2025-03-06-101500.local\n"
           "com.apple.os.update-ABC\n"
           "com.apple.custom\n";
}

class SnapshotsScreenModelTest : public ::testing::Test
{
protected:
    // Queues one answer for one listing. It has to be called before the refresh or deletion that
    // will list, and once for each listing expected to succeed.
    void listWith(const QByteArray& tm)
    {
        s.runner.enqueue(kTm, {"listlocalsnapshots", "/"}, FakeToolRunner::exited(0, tm));
    }
    // The count is the total since load() made the spy, not the number of new listings: load()
    // itself uses up 1, so the first action after it waits for 2, the next for 3. A wrong number
    // here either returns at once on old results or times out.
    void waitForListing(APFSSnapshotsScreenModel& model, int count)
    {
        ASSERT_TRUE(waitUntil([&] { return spy->count() >= count; }));
        EXPECT_FALSE(model.isLoading());
    }
    void load(APFSSnapshotsScreenModel& model)
    {
        // The spy is made before the refresh so that no finish can be missed, and it is kept in
        // the fixture because later waits go on counting from it.
        spy = std::make_unique<QSignalSpy>(&model, &APFSSnapshotsScreenModel::listingFinished);
        listWith(tmListing());
        model.refreshSnapshots();
        // Checked before any waiting: the model has to enter the loading state within the call
        // itself, not when the worker gets going.
        EXPECT_EQ(model.listArea(), APFSSnapshots::ListArea::Loading);
        waitForListing(model, 1);
    }

    // The services point back into this object, so it has to outlive the model. It does, since
    // each test makes its model as a local, which goes before the fixture's members.
    SnapshotsClutterServices s;
    std::unique_ptr<QSignalSpy> spy;
};

// Puts a star after the selected pill's title, so that one comparison covers the order, the texts
// and which pill is selected.
QStringList titles(const QList<SnapshotFilterPill>& pills)
{
    QStringList out;
    for (const SnapshotFilterPill& pill : pills)
        out << pill.title + (pill.selected ? "*" : "");
    return out;
}

TEST(APFSSnapshotsPresenterTest, TheListAreaSaysNotAvailableBeforeAnythingElse)
{
    using APFSSnapshots::ListArea;
    // The order of precedence is availability, then loading, then the count. Without the tool even
    // 3 known snapshots give Unavailable, and a reload over 2 known ones gives Loading, not List.
    const struct
    {
        bool available, loading;
        std::size_t count;
        ListArea area;
    } cases[] = {
        {false, false, 0, ListArea::Unavailable}, {false, true, 0, ListArea::Unavailable},
        {false, false, 3, ListArea::Unavailable}, {true, true, 0, ListArea::Loading},
        {true, true, 2, ListArea::Loading},       {true, false, 0, ListArea::Empty},
        {true, false, 2, ListArea::List},
    };
    for (const auto& c : cases)
        EXPECT_EQ(APFSSnapshotsPresenter::listArea(c.available, c.loading, c.count), c.area)
            << c.available << c.loading << c.count;
}

TEST_F(SnapshotsScreenModelTest, FiltersKeepTheCountsOfTheWholeList)
{
    // The settings are shared by the whole process, so this language holds until the last line of
    // the test sets English again.
    Settings::shared().setLanguage(AppLanguage::polish);
    APFSSnapshotsScreenModel model(s.snapshots());
    load(model);
    EXPECT_EQ(model.listArea(), APFSSnapshots::ListArea::List);
    EXPECT_EQ(model.rows().size(), 4);
    EXPECT_EQ(model.deleteAllTitle(), "Wyczyść TM (2)");
    // The update pill has no number although one update is in the list; the other two pills carry
    // theirs.
    EXPECT_EQ(titles(model.pills()), (QStringList{"Wszystkie (4)*", "Time Machine (2)", "Aktualizacje"}));
    // The listing holds nothing but names, so the date is read out of the name: 2025-03-07-142200
    // becomes 7 March 2025, 14:22, with the seconds dropped.
    EXPECT_EQ(model.rows()[0],
              (APFSSnapshotRow{"com.apple.TimeMachine.2025-03-07-142200.local",
                               "com.apple.TimeMachine.2025-03-07-142200.local", "Time Machine", APFSSnapshots::Tint::Purple,
                               "clock.arrow.circlepath", "7 mar 2025, 14:22"}));
    // com.apple.custom carries no time stamp and fits neither known type, so it falls to the
    // catch-all label and the unknown date instead of being left out.
    EXPECT_EQ(model.rows()[3].typeLabel, "Inna migawka APFS");
    EXPECT_EQ(model.rows()[3].date, "Nieznana data");

    model.selectFilter(APFSSnapshotType::systemUpdate);
    // Selecting a filter moves the star and narrows the rows to 1, while the pills still say 4 and
    // 2: they count the full list, not the rows shown.
    EXPECT_EQ(titles(model.pills()), (QStringList{"Wszystkie (4)", "Time Machine (2)", "Aktualizacje*"}));
    ASSERT_EQ(model.rows().size(), 1);
    EXPECT_EQ(model.rows()[0].typeLabel, "Aktualizacja macOS");

    // A filter that matches nothing still shows the list, not the empty state.
    listWith("com.apple.TimeMachine.2025-03-07-142200.local\n");
    model.refreshSnapshots();
    // The update filter outlives the refresh. The one new snapshot is Time Machine's, so no row
    // passes the filter, yet the list area goes by the full count of 1.
    waitForListing(model, 2);
    EXPECT_EQ(model.rows().size(), 0);
    EXPECT_EQ(model.listArea(), APFSSnapshots::ListArea::List);
    EXPECT_EQ(titles(model.pills())[0], "Wszystkie (1)");

    // Nothing at all: the empty state, and no delete-all.
    model.refreshSnapshots();
    // No answer was queued for this third refresh. The listing comes back with nothing, and the
    // finish signal still arrives, so the wait ends.
    waitForListing(model, 3);
    EXPECT_EQ(model.listArea(), APFSSnapshots::ListArea::Empty);
    EXPECT_EQ(model.timeMachineCount(), 0);
    Settings::shared().setLanguage(AppLanguage::english);
}

TEST_F(SnapshotsScreenModelTest, DeletingSaysHowItWentWithSoundOnlyOnSuccess)
{
    const test::InLanguage polish(AppLanguage::polish);
    APFSSnapshotsScreenModel model(s.snapshots());
    load(model);

    // Success through tmutil: a poof, the green line, a new listing.
    model.askToDelete("com.apple.TimeMachine.2025-03-07-142200.local");
    EXPECT_TRUE(model.confirmsDeleteOne());
    EXPECT_EQ(model.deleteOneMessage(), "Czy na pewno chcesz usunąć migawkę:\n"
                                        "com.apple.TimeMachine.2025-03-07-142200.local\n\n"
                                        "Operacja zwolni miejsce w kontenerze APFS.");
    // The tool is given the bare time stamp, cut from between the name's prefix and its .local
    // ending. Both answers are queued ahead because the model lists again by itself once the
    // deletion is done.
    s.runner.enqueue(kTm, {"deletelocalsnapshots", "2025-03-07-142200"}, FakeToolRunner::exited(0));
    listWith(tmListing());
    model.deleteSingleSnapshot();
    // The question closes and loading starts inside the call, before the tool has answered.
    EXPECT_FALSE(model.confirmsDeleteOne());
    EXPECT_TRUE(model.isLoading());
    waitForListing(model, 2);
    EXPECT_EQ(model.statusMessage(), "Migawka została pomyślnie usunięta");
    EXPECT_FALSE(model.statusIsError());
    EXPECT_EQ(s.sounds.calls, QStringList{"id:1001"});

    // Failure: no sound, the red line.
    model.askToDelete("com.apple.custom");
    // Only the listing gets an answer, so the deletion itself fails. The model lists again all the
    // same, and the error line has to survive that listing.
    listWith(tmListing());
    model.deleteSingleSnapshot();
    waitForListing(model, 3);
    EXPECT_EQ(model.statusMessage(), "Błąd: Nie udało się usunąć migawki APFS");
    EXPECT_TRUE(model.statusIsError());
    // Still the one sound from the successful deletion above.
    EXPECT_EQ(s.sounds.calls.size(), 1);

    // Refreshing clears the line.
    listWith(tmListing());
    model.refreshSnapshots();
    waitForListing(model, 4);
    EXPECT_EQ(model.statusMessage(), "");
}

TEST_F(SnapshotsScreenModelTest, DeletingAllReportsTheCountOrAToolThatDidNotStart)
{
    const test::InLanguage polish(AppLanguage::polish);
    APFSSnapshotsScreenModel model(s.snapshots());
    load(model);
    model.askToDeleteAll();
    EXPECT_TRUE(model.confirmsDeleteAll());
    // Deleting all takes the volume, not a time stamp. The listing queued next still names both
    // snapshots, so the 2 in the message cannot be the difference between the old list and the
    // new.
    s.runner.enqueue(kTm, {"deletelocalsnapshots", "/"},
                     FakeToolRunner::exited(0, "Deleted local snapshot '2025-03-07-142200'\n"
                                               "Deleted local snapshot '2025-03-06-101500'\n"));
    listWith(tmListing());
    model.deleteAllTMSnapshots();
    EXPECT_FALSE(model.confirmsDeleteAll());
    waitForListing(model, 2);
    EXPECT_EQ(model.statusMessage(), "Usunięto 2 migawek Time Machine");
    EXPECT_EQ(s.sounds.calls, QStringList{"id:1001"});

    // The tool is absent: the start error in red, no sound.
    listWith(tmListing());
    model.deleteAllTMSnapshots();
    // No deletion answer was queued, so the tool does not start, and the start error's own text
    // follows the prefix in place of a count. The call also shows that the model deletes without
    // askToDeleteAll() having come first.
    waitForListing(model, 3);
    EXPECT_EQ(model.statusMessage(), "Błąd: No such file or directory");
    EXPECT_TRUE(model.statusIsError());
    EXPECT_EQ(s.sounds.calls.size(), 1);
}

class ClutterScreenModelTest : public ::testing::Test
{
protected:
    void scan(DesktopClutterScreenModel& model)
    {
        // A spy for this scan alone, made before it starts, so its count begins at 0 however many
        // scans went before.
        QSignalSpy finished(&model, &DesktopClutterScreenModel::scanFinished);
        model.scanClutter();
        EXPECT_TRUE(model.isLoading());
        ASSERT_TRUE(waitUntil([&] { return finished.count() > 0; }));
        EXPECT_FALSE(model.isLoading());
    }
    /// Waits for the scan that follows a batch action.
    void waitForRescan(DesktopClutterScreenModel& model)
    {
        // Made after the action has begun, which works only while the finish is delivered by
        // events that waitUntil processes. Handling events between the action and this call could
        // let the signal pass unseen.
        QSignalSpy finished(&model, &DesktopClutterScreenModel::scanFinished);
        ASSERT_TRUE(waitUntil([&] { return finished.count() > 0; }));
        EXPECT_FALSE(model.isLoading());
    }
    // Gives the place in the full list, which is what toggleSelected, reveal and deleteSingleItem
    // take, not the row under the current filter; -1 if the name is gone.
    int indexOf(const DesktopClutterScreenModel& model, const QString& name)
    {
        for (std::size_t i = 0; i < model.items().size(); ++i) {
            if (model.items()[i].name == name)
                return int(i);
        }
        return -1;
    }

    SnapshotsClutterServices s;
};

TEST_F(ClutterScreenModelTest, HiddenSelectionsCountAndGoToTheTrash)
{
    const test::InLanguage polish(AppLanguage::polish);
    // The last two arguments are the size in bytes and the age in days. The screenshot that is 1
    // day old is too recent to be listed, so four files give three items: 3 + 2 + 0.5 = 5.5 MB.
    s.fx.makeFile(s.fx.desktop(), "setup.dmg", 3'000'000, 20);
    s.fx.makeFile(s.fx.desktop(), "old.zip", 2'000'000, 20);
    s.fx.makeFile(s.fx.downloads(), "Screenshot 1.png", 1'000'000, 1);
    s.fx.makeFile(s.fx.downloads(), "Screenshot 2.png", 500'000, 8);
    DesktopClutterScreenModel model(s.clutter());
    scan(model);
    ASSERT_EQ(model.items().size(), 3u);
    EXPECT_EQ(model.selectionSummary(), "Zaznaczono: 3 (5.5 MB)");
    // A scan starts with everything ticked, so the button offers to untick.
    EXPECT_EQ(model.selectAllTitle(), "Odznacz wszystkie");
    EXPECT_EQ(model.rows()[2].ageText, "8 dni temu");

    // The installers filter hides the archive and the screenshot; they stay selected.
    model.selectKind(ClutterKind::installer);
    ASSERT_EQ(model.rows().size(), 1);
    EXPECT_EQ(model.rows()[0].name, "setup.dmg");
    EXPECT_EQ(model.pillRows()[0].pills[0].title, "Wszystkie (3)");
    // The tick redraws the one shown row's check box in place.
    QSignalSpy rowChanges(model.rowList(), &QAbstractItemModel::dataChanged);
    QSignalSpy resets(model.rowList(), &QAbstractItemModel::modelReset);
    model.toggleSelected(indexOf(model, "setup.dmg"));
    ASSERT_EQ(rowChanges.size(), 1);
    // The third signal argument lists the changed roles. Only the tick's role may be in it; a
    // wider change or a reset would redraw more than the check box.
    EXPECT_EQ(rowChanges[0][2].value<QList<int>>(),
              QList<int>{model.rowList()->roleNames().key("isSelected")});
    EXPECT_FALSE(model.rowList()->at(0).isSelected);
    EXPECT_EQ(resets.size(), 0);
    // 5.5 MB less the 3 MB installer leaves 2.5 MB, all of it in rows the filter hides.
    EXPECT_EQ(model.selectionSummary(), "Zaznaczono: 2 (2.5 MB)");
    EXPECT_EQ(model.selectAllTitle(), "Zaznacz wszystkie");
    EXPECT_EQ(model.trashButtonTitle(), "Przenieś do Kosza (2.5 MB)");
    model.askToTrash();
    EXPECT_TRUE(model.confirmsTrash());
    EXPECT_EQ(model.selectedNames(), (QStringList{"old.zip", "Screenshot 2.png"}));
    EXPECT_EQ(model.trashConfirmationMessage(),
              "Wykryto 2 zaznaczonych starych instalatorów, archiwów i zrzutów ekranu (2.5 MB). Zostaną one "
              "bezpiecznie przeniesione do Kosza systemowego.");

    model.trashSelected();
    EXPECT_FALSE(model.confirmsTrash());
    waitForRescan(model);
    EXPECT_EQ(s.sounds.calls, QStringList{"id:1001"});
    EXPECT_EQ(model.statusMessage(), "Przeniesiono 2 plików (2.5 MB) do Kosza");
    // Only the unticked installer was left on disk for the rescan to find.
    ASSERT_EQ(model.items().size(), 1u);
    EXPECT_TRUE(model.items()[0].isSelected); // a rescan selects everything again
    EXPECT_EQ(model.selectedKind(), ClutterKind::installer);
}

TEST_F(ClutterScreenModelTest, ArchivingBeepsAndASingleTrashRemovesItsEntryOnly)
{
    const test::InLanguage polish(AppLanguage::polish);
    s.fx.makeFile(s.fx.desktop(), "setup.dmg", 3'000'000, 20);
    s.fx.makeFile(s.fx.desktop(), "old.zip", 2'000'000, 20);
    s.fx.makeFile(s.fx.downloads(), "disk.iso", 1'000'000, 20);
    DesktopClutterScreenModel model(s.clutter());
    scan(model);
    // The toggles below go by position: entries 0 and 1 have to be the two desktop files, so that
    // disk.iso alone stays ticked.
    ASSERT_EQ(model.items().size(), 3u);

    // Only the Downloads entry selected: nothing moves, the folder is made anyway.
    model.toggleSelected(0);
    model.toggleSelected(1);
    model.organizeArchive();
    waitForRescan(model);
    // Archiving takes files from the desktop only, so a ticked download counts as 0 moved. The run
    // still counts as done, with its beep, message and rescan.
    EXPECT_EQ(s.sounds.calls, QStringList{"beep"});
    EXPECT_EQ(model.statusMessage(), "Zarchiwizowano 0 plików do katalogu Archiwum Biurka");
    EXPECT_TRUE(QFileInfo(s.fx.desktop() + "/Archiwum Biurka (2025-03-07)").isDir());

    // Nothing selected: the archive does nothing at all.
    model.toggleAll();
    // The rescan had ticked all three again, so a single toggleAll() clears them.
    EXPECT_FALSE(model.hasSelection());
    model.organizeArchive();
    model.askToTrash();
    EXPECT_FALSE(model.confirmsTrash());
    EXPECT_EQ(s.sounds.calls.size(), 1);

    // A single trash removes that entry by id and says so, without a rescan.
    model.reveal(indexOf(model, "old.zip"));
    EXPECT_EQ(s.revealed, QStringList{s.fx.desktop() + "/old.zip"});
    // These spies start after the archive's rescan, so a scan count of 0 at the end means the
    // single deletion caused none.
    QSignalSpy single(&model, &DesktopClutterScreenModel::singleTrashFinished);
    QSignalSpy scans(&model, &DesktopClutterScreenModel::scanFinished);
    QSignalSpy removedRows(model.rowList(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy resets(model.rowList(), &QAbstractItemModel::modelReset);
    model.deleteSingleItem(indexOf(model, "old.zip"));
    ASSERT_TRUE(waitUntil([&] { return single.count() > 0; }));
    EXPECT_TRUE(single[0][0].toBool());
    EXPECT_EQ(model.items().size(), 2u);
    EXPECT_EQ(indexOf(model, "old.zip"), -1);
    // Its row alone goes; the others stay as they were drawn.
    EXPECT_EQ(removedRows.size(), 1);
    EXPECT_EQ(resets.size(), 0);
    EXPECT_EQ(model.rowList()->count(), 2);
    EXPECT_EQ(model.statusMessage(), "Usunięto: old.zip");
    EXPECT_EQ(s.sounds.calls, (QStringList{"beep", "id:1001"}));
    EXPECT_EQ(scans.count(), 0);

    // A file already gone: the entry stays, nothing is said or played.
    ASSERT_TRUE(QFile::remove(s.fx.desktop() + "/setup.dmg"));
    model.deleteSingleItem(indexOf(model, "setup.dmg"));
    // The spy already holds the first deletion, so this waits for a second signal, which comes on
    // failure too and carries false.
    ASSERT_TRUE(waitUntil([&] { return single.count() > 1; }));
    EXPECT_FALSE(single[1][0].toBool());
    EXPECT_EQ(model.items().size(), 2u);
    EXPECT_EQ(model.statusMessage(), "Usunięto: old.zip");
    EXPECT_EQ(s.sounds.calls.size(), 2);
}

TEST(DesktopClutterPresenterTest, TextsReadAsWritten)
{
    const test::InLanguage polish(AppLanguage::polish);
    EXPECT_EQ(DesktopClutterPresenter::ageText(1), "1 dni temu");
    // A size of 0 is written out as Zero KB, not as a number.
    EXPECT_EQ(DesktopClutterPresenter::trashedMessage(0, 0), "Przeniesiono 0 plików (Zero KB) do Kosza");
    // A file name may itself contain %1. It has to come through as it is and not be taken for a
    // placeholder in the message.
    EXPECT_EQ(DesktopClutterPresenter::removedMessage("a %1 b"), "Usunięto: a %1 b");
    EXPECT_EQ(DesktopClutterPresenter::selectAllTitle(false), "Zaznacz wszystkie");
}

} // namespace
