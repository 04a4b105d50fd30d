/*
 * Loads both tabs in one QML harness over real screen models with scripted tools, then finds items
 * by object name, clicks them and checks what is visible, its text and its colour. The tabs start
 * their first listing and scan as they load, so tool answers and files have to be in place before
 * load() or show(). After each click the test waits for the model's signal if work was started,
 * and then settles briefly so that the bindings and dialogs catch up. Each test ends by requiring
 * that QML gave no warnings.
 */
#include "SnapshotsClutterServices.h"

#include "EventWait.h"
#include "InLanguage.h"
#include "QmlLoadChecker.h"
#include "QmlRegistration.h"
#include "QuickItemSearch.h"
#include "ScreenEvents.h"
#include "SystemColors.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QUrl>

#include <gtest/gtest.h>

using namespace zelvix;
using namespace zelvix::test;
using zelvix::platform::FakeToolRunner;

namespace {

class SnapshotsClutterScreenTest : public ::testing::Test
{
protected:
    void SetUp() override { registerQmlTypes(); }

    QQuickItem* find(const QString& objectName) const { return findItem(checker.root(), objectName); }
    // An absent item reads as <missing>, so a wrong object name shows up as a failed comparison
    // and not as a null pointer.
    QString textOf(const QString& objectName) const
    {
        QQuickItem* item = find(objectName);
        return item ? item->property("text").toString() : QStringLiteral("<missing>");
    }
    /// Both tabs in the harness over `snapshotServices`; no waiting for what they list.
    void show(APFSSnapshotsScreenModel::Services snapshotServices)
    {
        // Models first, then spies, then the QML: loading the harness sets off the first listing
        // and scan, and a spy attached later could miss their ends.
        snapshots = std::make_unique<APFSSnapshotsScreenModel>(std::move(snapshotServices));
        clutter = std::make_unique<DesktopClutterScreenModel>(s.clutter());
        snapshotListings =
            std::make_unique<QSignalSpy>(snapshots.get(), &APFSSnapshotsScreenModel::listingFinished);
        clutterScans = std::make_unique<QSignalSpy>(clutter.get(), &DesktopClutterScreenModel::scanFinished);
        const QString harness = QUrl::fromLocalFile(QStringLiteral(ZELVIX_SNAPSHOTS_CLUTTER_QML) +
                                                    QStringLiteral("/SnapshotsClutterHarness.qml"))
                                    .toString();
        // Passed as plain QObject pointers; the fixture goes on owning both models.
        ASSERT_TRUE(checker.loadWithProperties(harness, {{"snapshotsModel", QVariant::fromValue<QObject*>(snapshots.get())},
                                           {"clutterModel", QVariant::fromValue<QObject*>(clutter.get())}}))
            << checker.warnings().join('\n').toStdString();
    }
    void load()
    {
        show(s.snapshots());
        // Needs a listing that really runs. With the tool unavailable none would finish, which is
        // why that test calls show() instead.
        ASSERT_TRUE(waitUntil([&] { return snapshotListings->count() > 0 && clutterScans->count() > 0; }));
        QmlLoadChecker::settle(50);
    }

    // The order of these members matters, as they are destroyed from the last up: the QML goes
    // first, then the spies, then the models it was bound to, and last the services the models
    // call into.
    SnapshotsClutterServices s;
    std::unique_ptr<APFSSnapshotsScreenModel> snapshots;
    std::unique_ptr<DesktopClutterScreenModel> clutter;
    std::unique_ptr<QSignalSpy> snapshotListings;
    std::unique_ptr<QSignalSpy> clutterScans;
    QmlLoadChecker checker;
};

TEST_F(SnapshotsClutterScreenTest, WithoutToolsOrClutterBothTabsShowTheirEmptyStates)
{
    // Nothing is queued and no file is made, so the listing fails and the scan finds nothing; both
    // end in the empty state.
    load();
    EXPECT_TRUE(shown(find("snapshotsEmpty")));
    EXPECT_FALSE(shown(find("snapshotsList")));
    EXPECT_FALSE(shown(find("deleteAllButton")));
    EXPECT_TRUE(shown(find("clutterEmpty")));
    EXPECT_FALSE(shown(find("clutterList")));
    EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join('\n').toStdString();
}

// This system keeps no Time Machine snapshots: the tab says so once, with no green check, no
// "No local APFS snapshots" all-clear and nothing to press, and never runs the Mac's tool.
TEST_F(SnapshotsClutterScreenTest, WithoutTheSnapshotsToolTheTabSaysNotAvailableOnce)
{
    APFSSnapshotsScreenModel::Services services = s.snapshots();
    // Replaced before the model is built, because show() hands the services over to it.
    services.isAvailable = [] { return false; };
    show(std::move(services));
    // There is no signal to wait for here, so a fixed time gives a wrongly started listing the
    // chance to show itself.
    QmlLoadChecker::settle(100);
    EXPECT_EQ(snapshots->listArea(), APFSSnapshots::ListArea::Unavailable);
    EXPECT_TRUE(shown(find("snapshotsUnavailable")));
    EXPECT_EQ(textOf("snapshotsUnavailableText"), QStringLiteral("not available on this system"));
    for (const char* hidden : {"snapshotsEmpty", "snapshotsLoading", "snapshotsList", "deleteAllButton", "refreshSnapshots"})
        EXPECT_FALSE(shown(find(hidden))) << hidden;
    // Even a direct refresh, past the hidden button, must not start loading or reach the tool.
    snapshots->refreshSnapshots();
    EXPECT_FALSE(snapshots->isLoading());
    for (const QStringList& line : s.runner.commandLines())
        EXPECT_NE(line.value(0), APFSSnapshotsManager::timeMachineTool) << "the Mac's tool is never asked";
    EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join('\n').toStdString();
}

TEST_F(SnapshotsClutterScreenTest, FilledTabsShowRowsRedErrorsAndTheNamesThatGo)
{
    const InLanguage polish(AppLanguage::polish);
    // Queued before load(), which lists at once. One of the two names is Time Machine's, hence the
    // 1 in the delete-all title.
    s.runner.enqueue(
        APFSSnapshotsManager::timeMachineTool,
        FakeToolRunner::exited(0, "com.apple.TimeMachine.2025-03-07-142200.local\ncom.apple.custom\n"));
    s.fx.makeFile(s.fx.desktop(), "setup.dmg", 3'000'000, 20);
    s.fx.makeFile(s.fx.downloads(), "old.zip", 2'000'000, 20);
    load();

    EXPECT_TRUE(shown(find("snapshotsList")));
    EXPECT_TRUE(shown(find("snapshotRow_com.apple.custom")));
    // Time Machine's rows draw purple, every other snapshot's blue.
    EXPECT_EQ(find("snapshotRow_com.apple.TimeMachine.2025-03-07-142200.local")->property("tint").value<QColor>(),
              SystemColors().property("purple").value<QColor>());
    EXPECT_EQ(find("snapshotRow_com.apple.custom")->property("tint").value<QColor>(),
              SystemColors().property("blue").value<QColor>());
    EXPECT_TRUE(shown(find("deleteAllButton")));
    EXPECT_EQ(textOf("deleteAllTitle"), "Wyczyść TM (1)");

    // A failed deletion reads in red.
    click(findItem(find("snapshotRow_com.apple.custom"), "deleteSnapshot"));
    // The dialog needs a moment to open before its items can be found.
    QmlLoadChecker::settle(50);
    EXPECT_TRUE(shown(find("deleteOneConfirmation")));
    // This answer is for the listing that follows. Deleting com.apple.custom does not use it up,
    // finds no answer of its own and so fails, as the test wants.
    s.runner.enqueue(APFSSnapshotsManager::timeMachineTool, FakeToolRunner::exited(0, "com.apple.custom\n"));
    // Searched for inside its own dialog, because the trash question has a button of the same
    // name.
    click(findItem(find("deleteOneConfirmation"), "alertConfirm"));
    // Loading made the first listing, so the one after the deletion is the second.
    ASSERT_TRUE(waitUntil([&] { return snapshotListings->count() > 1; }));
    QmlLoadChecker::settle(50);
    EXPECT_FALSE(shown(find("deleteOneConfirmation")));
    EXPECT_EQ(textOf("snapshotStatus"), "Błąd: Nie udało się usunąć migawki APFS");
    EXPECT_EQ(find("snapshotStatus")->property("color").value<QColor>(),
              SystemColors().property("red").value<QColor>());

    // The clutter list, all selected; the question names both files, the hidden one too.
    EXPECT_TRUE(shown(find("clutterList")));
    // 3 MB and 2 MB, both ticked by the scan.
    EXPECT_EQ(textOf("selectionSummary"), "Zaznaczono: 2 (5 MB)");
    click(find("clutterPill_installer"));
    QmlLoadChecker::settle(50);
    // The filter leaves one row in view, while the question opened next still has to name two
    // files.
    EXPECT_EQ(find("clutterRows")->property("count").toInt(), 1);
    click(find("trashButton"));
    QmlLoadChecker::settle(50);
    EXPECT_TRUE(shown(find("trashConfirmation")));
    EXPECT_EQ(find("trashConfirmationNames")->property("count").toInt(), 2);
    click(findItem(find("trashConfirmation"), "alertConfirm"));
    ASSERT_TRUE(waitUntil([&] { return clutterScans->count() > 1; }));
    QmlLoadChecker::settle(50);
    // Both files are gone, so the empty state shows although the installer filter is still on. An
    // empty filter result alone would have kept the list.
    EXPECT_TRUE(shown(find("clutterEmpty")));
    // One sound in the whole test, from the trash; the failed snapshot deletion added none.
    EXPECT_EQ(s.sounds.calls, QStringList{"id:1001"});

    EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join('\n').toStdString();
}

} // namespace
