/*
 * Checks what the two sweeper screens show, first through presenter functions called on fixed
 * data, then through screen models working over a fixture home on disk. The model tests plant
 * files, call appeared() to start a scan, wait until isScanning() turns false and then compare
 * rows, titles, dialogs and recorded signals. The models keep no copy of the selection or scan of
 * their own: two screens over one sweeper see the same ticks, while filter and dialog stay with
 * each screen. Expected texts are English unless a block switches the language.
 */
#include "SweeperHomeFixture.h"

#include "DevProjectsSweeperPresenter.h"
#include "DevProjectsSweeperScreenModel.h"
#include "EventWait.h"
#include "InLanguage.h"
#include "preferences/Settings.h"
#include "StorageLensPresenter.h"
#include "StorageLensScreenModel.h"
#include "fake/FakeFileRevealer.h"

#include <gtest/gtest.h>

using namespace zelvix;
using namespace zelvix::test;
namespace Dev = zelvix::DevProjectsSweeperPresenter;
namespace Lens = zelvix::StorageLensPresenter;

namespace {

// The same instant as the fixture's own clock. Ages are counted back from it, so the expected days
// do not depend on the day the tests run.
const QDateTime now(QDate(2026, 6, 15), QTime(12, 0));

// Nothing is created on disk. artifact("web", kind, 20000000, 0) gets "/home/u/Projects/web/dir"
// as both its first and its fifth value, so two artifacts of one project would share them.
DevProjectArtifact artifact(const QString& project, DevArtifactKind kind, std::int64_t size, int idleDays)
{
    const QString path = "/home/u/Projects/" + project;
    return {path + "/dir", project, path, kind, path + "/dir", size, now.addDays(-idleDays)};
}

// Keeps the given order, so a comparison with the result checks the order of the rows as well as
// which ones are there.
std::vector<QString> projectsOf(const std::vector<DevProjectArtifact>& artifacts)
{
    std::vector<QString> names;
    for (const auto& a : artifacts)
        names.push_back(a.projectName);
    return names;
}

/// A rust target idle 40 days (30 MB, preselected) and a fresh web project's modules (20 MB).
void plantRustAndWeb(SweeperHomeFixture& fx)
{
    fx.tree.makeFile("home/Projects/rusty/Cargo.toml", 1);
    fx.tree.makeFile("home/Projects/rusty/target/blob", 30000000);
    fx.tree.makeFile("home/Projects/web/node_modules/blob", 20000000);
    // Ageing comes last, because creating the blob inside target would set the folder's
    // modification time back to the present.
    fx.ageDays("Projects/rusty/target", 40);
}

/// The lens over a home with a 3 MB download and a 2 MB picture, its first scan started.
struct LensScreen
{
    // The members are built before this body runs, but the scan begins only with appeared(), when
    // both files are already in place.
    LensScreen()
    {
        fx.tree.makeFile("home/Downloads/big", 3000000);
        fx.tree.makeFile("home/Pictures/photo", 2000000);
        screen.appeared();
    }

    // The order of these members matters twice. The scanner holds pointers into the fixture and
    // the screen refers to the scanner and the revealer, so destruction in reverse order takes the
    // users down first. The tests also unpack the struct by position as fx, revealer, scanner,
    // screen.
    SweeperHomeFixture fx;
    platform::FakeFileRevealer revealer;
    StorageLensScanner scanner{fx.lensEnvironment()};
    StorageLensScreenModel screen{scanner, revealer};
};

class SweeperScreensPresenterTest : public ::testing::Test
{
protected:
    // The language is a shared setting, so each test sets it afresh instead of relying on what ran
    // before.
    void SetUp() override { Settings::shared().setLanguage(AppLanguage::english); }
};

TEST_F(SweeperScreensPresenterTest, DevFiltersAndSearch)
{
    using K = DevArtifactKind;
    // Sizes and ages sit on both sides of the limits. 500000000 bytes passes the heavy filter and
    // 499999999 does not; 30 idle days pass the inactive filter and 29 do not, so both limits are
    // inclusive.
    const std::vector<DevProjectArtifact> artifacts = {
        artifact("heavy", K::nodeModules, 500000000, 31),
        artifact("light", K::rustTarget, 499999999, 29),
        artifact("web", K::composerVendor, 20000000, 0),
        artifact("pods", K::cocoapods, 20000000, 30),
    };
    struct Case
    {
        const char* raw;
        std::vector<QString> shown;
    };
    // The order must follow Dev::filterModes, because the loop below pairs the two lists by index.
    const Case cases[] = {
        {"inactive30", {"heavy", "pods"}},
        {"all", {"heavy", "light", "web", "pods"}},
        {"heavy500", {"heavy"}},
        {"node", {"heavy"}},
        {"rust", {"light"}},
        {"python", {}},
        {"composer", {"web"}},
        {"turbo", {}},
        {"pods", {"pods"}},
    };
    // Stops the test when a mode has no case here, before the loop indexes one list with the
    // other's length.
    ASSERT_EQ(std::size(cases), Dev::filterModes.size());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto mode = Dev::filterFromRawValue(cases[i].raw);
        // An assertion and not an expectation, since the optional is dereferenced on the next
        // line.
        ASSERT_EQ(mode, Dev::filterModes[i]) << cases[i].raw;
        EXPECT_EQ(projectsOf(Dev::filteredArtifacts(artifacts, *mode, {}, now)), cases[i].shown)
            << cases[i].raw;
    }
    EXPECT_FALSE(Dev::filterFromRawValue("Inactive30").has_value());
    EXPECT_EQ(Dev::title(DevFilterMode::heavy500), "Heavy > 500MB");
    EXPECT_EQ(Dev::title(DevFilterMode::composer), "PHP");

    // The query is trimmed and compared without regard to case, and it is looked for in the path
    // too: "/home/u/projects/we" finds "/home/u/Projects/web". A query of blanks filters nothing
    // out.
    const std::pair<const char*, std::vector<QString>> searches[] = {
        {"   ", {"heavy", "light", "web", "pods"}},
        {"  HEAVY ", {"heavy"}},
        {"/home/u/projects/we", {"web"}},
        {"nothing", {}},
    };
    for (const auto& [query, shown] : searches)
        EXPECT_EQ(projectsOf(Dev::filteredArtifacts(artifacts, DevFilterMode::all, query, now)), shown)
            << query;
}

TEST_F(SweeperScreensPresenterTest, DevTexts)
{
    // Zero days gives an empty text, not "0 days inactive".
    EXPECT_EQ(Dev::daysInactiveText(0), "");
    EXPECT_EQ(Dev::daysInactiveText(1), "1 days inactive");
    // Sizes use decimal units: 1500000000 bytes reads 1.5 GB and 20000000 reads 20 MB. Nothing
    // selected reads "Zero KB".
    EXPECT_EQ(Dev::confirmationMessage(2, 1500000000),
              "Move dependency folders from 2 project(s) (1.5 GB) to Trash? Source code is 100% safe and "
              "dependencies can be reinstalled anytime.");
    EXPECT_EQ(Dev::pruneActionTitle(0), "Clean Selected (Zero KB)");
    EXPECT_EQ(Dev::successText(1, 20000000),
              "Successfully pruned dependencies in 1 project(s), freed 20 MB.");
    // The days are worked out from the artifact's date and the given clock: three days before now
    // gives "3 days inactive".
    const auto row = Dev::row(artifact("p", DevArtifactKind::nuxtCache, 1000, 3), true, now);
    EXPECT_EQ(row.daysText, "3 days inactive");
    // Compares the characters; EXPECT_EQ on C strings would compare the addresses.
    EXPECT_STREQ(Tints::name(row.tagTint), "green");
    EXPECT_EQ(row.kindName, "Nuxt (.nuxt)");
}

// Two screens over one sweeper: the selection lives in the sweeper and shows on both, while the
// filter and the confirmation belong to the screen they were set on.
TEST_F(SweeperScreensPresenterTest, DevScreensShareOneSweeper)
{
    SweeperHomeFixture fx;
    plantRustAndWeb(fx);
    platform::FakeFileRevealer revealer;
    DevProjectsSweeper sweeper(fx.sweeperEnvironment());
    DevProjectsSweeperScreenModel hub(sweeper, revealer);
    DevProjectsSweeperScreenModel apps(sweeper, revealer);
    hub.appeared();
    apps.appeared();
    ASSERT_TRUE(waitUntil([&] { return !sweeper.isScanning(); }));
    // The filter a screen starts with hides the fresh web folder, and just the idle rust target is
    // preselected, hence one row and 30 MB.
    EXPECT_EQ(hub.rows()->count(), 1);
    EXPECT_EQ(hub.pruneActionTitle(), "Clean Selected (30 MB)");

    hub.selectFilter("rust");
    // Selecting all reaches past the filter. This screen lists the rust row alone, yet the web
    // folder is ticked too, and the other screen reports 30 MB + 20 MB = 50 MB.
    hub.selectAll();
    EXPECT_EQ(apps.pruneActionTitle(), "Clean Selected (50 MB)");
    apps.selectFilter("all");
    EXPECT_EQ(apps.rows()->count(), 2);
    // The other screen's change to "all" leaves this one on its "rust" filter.
    EXPECT_EQ(hub.rows()->count(), 1);
    apps.askToPrune();
    EXPECT_TRUE(apps.showConfirmDialog());
    EXPECT_FALSE(hub.showConfirmDialog());
    EXPECT_TRUE(apps.confirmationMessage().startsWith("Move dependency folders from 2 project(s) (50 MB)"));
    apps.dismissConfirmation();
    hub.reveal(fx.home("Projects/web/node_modules"));
    EXPECT_EQ(revealer.revealed, QStringList{fx.home("Projects/web/node_modules")});

    // Clearing the selection on one screen disables pruning on the other, and asking with nothing
    // selected opens no dialog.
    apps.deselectAll();
    EXPECT_FALSE(hub.canPrune());
    apps.askToPrune();
    EXPECT_FALSE(apps.showConfirmDialog());
}

TEST_F(SweeperScreensPresenterTest, DevTickChangesOneRowInPlaceAndOnlyWhatItChanges)
{
    SweeperHomeFixture fx;
    plantRustAndWeb(fx);
    platform::FakeFileRevealer revealer;
    DevProjectsSweeper sweeper(fx.sweeperEnvironment());
    DevProjectsSweeperScreenModel screen(sweeper, revealer);
    screen.appeared();
    ASSERT_TRUE(waitUntil([&] { return !sweeper.isScanning(); }));
    // The filter is set before the signals are connected, so the rows it brings in are not
    // recorded below.
    screen.selectFilter("all");
    ASSERT_EQ(screen.rows()->count(), 2);

    // Signals are noted in the order they arrive, so the comparisons below pin that order as well.
    QStringList told;
    // The text pointer is captured by value because the outer lambda's parameter is gone by the
    // time a signal fires; the list is captured by reference so that all the handlers fill the
    // same one.
    const auto tell = [&](const char* what) { return [&told, what] { told << what; }; };
    QAbstractListModel* rows = screen.rows();
    QObject::connect(rows, &QAbstractItemModel::dataChanged, [&](const QModelIndex& top, const QModelIndex& bottom) {
        told << QStringLiteral("row %1-%2").arg(top.row()).arg(bottom.row());
    });
    QObject::connect(rows, &QAbstractItemModel::rowsInserted, tell("inserted"));
    QObject::connect(rows, &QAbstractItemModel::rowsRemoved, tell("removed"));
    QObject::connect(rows, &QAbstractItemModel::modelReset, tell("reset"));
    QObject::connect(&screen, &DevProjectsSweeperScreenModel::isScanningChanged, tell("isScanning"));
    QObject::connect(&screen, &DevProjectsSweeperScreenModel::hasSelectionChanged, tell("hasSelection"));
    QObject::connect(&screen, &DevProjectsSweeperScreenModel::pruneActionTitleChanged, tell("pruneTitle"));
    QObject::connect(&screen, &DevProjectsSweeperScreenModel::canPruneChanged, tell("canPrune"));

    // The web folder (20 MB, the second row) joins the idle one already ticked.
    screen.toggleSelection(fx.home("Projects/web/node_modules"));
    // The rust row was ticked already, so hasSelection and canPrune stay true and must stay
    // silent. Just the title and the second row change.
    EXPECT_EQ(told, (QStringList{"pruneTitle", "row 1-1"}));
    EXPECT_EQ(screen.pruneActionTitle(), "Clean Selected (50 MB)");
    // The role number is looked up by name, so the test does not depend on how the model numbers
    // its roles.
    EXPECT_TRUE(rows->data(rows->index(1), rows->roleNames().key("isSelected")).toBool());

    told.clear();
    screen.deselectAll();
    // Now the selection becomes empty, so the two flags change as well. Each row that loses its
    // tick is told by itself, after the properties, and not as one range 0-1.
    EXPECT_EQ(told, (QStringList{"hasSelection", "canPrune", "pruneTitle", "row 0-0", "row 1-1"}));
}

TEST_F(SweeperScreensPresenterTest, LensBarsCapsulesAndTexts)
{
    // One part in a thousand million would be far thinner than a pixel, so a segment is raised to
    // a width of 4. Half the total gets half the bar, 150 of 300.
    EXPECT_EQ(Lens::segmentWidth(1, 1000000000, 300), 4);
    EXPECT_EQ(Lens::segmentWidth(500000000, 1000000000, 300), 150);
    EXPECT_EQ(Lens::segmentWidth(1, 1, 300), 300);
    // The gaps come off the bar first; the minimums are paid by the widest segment, so the
    // segments fill the bar exactly and the tiny last one stays in it.
    const auto widths = Lens::segmentWidths({900, 99, 1}, 1000, 104, 2);
    ASSERT_EQ(widths.size(), 3u);
    // Two gaps of 2 leave 100 of the 104. The shares are 90, 9.9 and 0.1; the last is raised to 4,
    // and the 3.9 it gained comes off the widest: 90 - 3.9 = 86.1. The three add up to 100 again.
    EXPECT_NEAR(widths[0], 86.1, 1e-9);
    EXPECT_NEAR(widths[1], 9.9, 1e-9);
    EXPECT_EQ(widths[2], 4);
    EXPECT_TRUE(Lens::segmentWidths({}, 0, 100, 2).empty());
    // A single segment has no gap beside it and takes the whole bar.
    EXPECT_EQ(Lens::segmentWidths({5}, 5, 100, 2), std::vector<double>{100});
    EXPECT_EQ(Lens::shareBarWidth(1, 1000000000, 200), 3);
    EXPECT_EQ(Lens::shareBarWidth(500, 500, 200), 200);
    // A total of zero gives the minimum width of 3 instead of a division by zero.
    EXPECT_EQ(Lens::shareBarWidth(500, 0, 200), 3);

    // The parent is the last crumb but one, so a path of one crumb has none.
    std::vector<StorageLensBreadcrumb> path = {{"/a", "a", "/a", {}}};
    EXPECT_FALSE(Lens::parentTitle(path).has_value());
    path.push_back({"/a/b", "b", "/a/b", {}});
    EXPECT_EQ(Lens::parentTitle(path), "a");
    path.push_back({"/a/b/c", "c", "/a/b/c", {}});
    EXPECT_EQ(Lens::parentTitle(path), "b");
    {
        const InLanguage polish(AppLanguage::polish);
        EXPECT_EQ(Lens::parentHelp("b"), "Wróć do katalogu nadrzędnego: b");
        // The used figure is total minus free: 1 GB - 400 MB = 600 MB.
        EXPECT_EQ(Lens::overviewLine(1000000000, 400000000), "600 MB zajęte z 1 GB (400 MB wolne)");
    }

    // The Polish guard ended with its block, so the texts are English again. A total of zero reads
    // as a scan that has no figures yet.
    EXPECT_EQ(Lens::overviewLine(0, 0), "Analyzing disk usage…");
    EXPECT_EQ(Lens::trashConfirmationMessage(
                  StorageLensSubitem{"/x/a.bin", "a.bin", "/x/a.bin", "/x/a.bin", 2500000, false, {}}),
              "Do you want to move 'a.bin' (2.5 MB) to Trash?");
    // Without an item the sentence still forms, with the name and the size left empty.
    EXPECT_EQ(Lens::trashConfirmationMessage(std::nullopt), "Do you want to move '' () to Trash?");
}

TEST_F(SweeperScreensPresenterTest, LensKeepsTheExpandedCardOverARescan)
{
    LensScreen lens;
    auto& [fx, revealer, scanner, screen] = lens;
    ASSERT_TRUE(waitUntil([&] { return !scanner.isScanning(); }));
    // Reads the cards anew at each call, so it shows the state after the latest step.
    const auto expanded = [&] {
        QStringList ids;
        for (const StorageLensCard& card : screen.cards()) {
            if (card.expanded)
                ids << card.id;
        }
        return ids;
    };
    // Opened before the rescan, so the rescan has to carry the open card over.
    screen.toggleCategory("media");
    screen.refresh();
    ASSERT_TRUE(waitUntil([&] { return !scanner.isScanning(); }));
    EXPECT_EQ(expanded(), QStringList{"media"});
    // At most one card is open: opening downloads closes media, and a second toggle closes
    // downloads itself.
    screen.toggleCategory("downloads");
    EXPECT_EQ(expanded(), QStringList{"downloads"});
    screen.toggleCategory("downloads");
    EXPECT_TRUE(expanded().isEmpty());

    // Cancelling the confirmation leaves everything; confirming a refused move too.
    screen.askToTrash(fx.home("Downloads/big"));
    EXPECT_TRUE(screen.showTrashConfirm());
    EXPECT_EQ(screen.trashConfirmationMessage(), "Do you want to move 'big' (3 MB) to Trash?");
    screen.cancelTrash();
    EXPECT_FALSE(screen.showTrashConfirm());
    fx.trash.refuseAll = true;
    bool finished = false;
    // Connected before confirmTrash(), so the signal cannot be missed however soon the move ends.
    QObject::connect(&scanner, &StorageLensScanner::deleteFinished, [&] { finished = true; });
    screen.askToTrash(fx.home("Downloads/big"));
    screen.confirmTrash();
    ASSERT_TRUE(waitUntil([&] { return finished; }));
    EXPECT_FALSE(screen.showTrashConfirm());
    // A refused move starts no new scan, and the file is still on disk.
    EXPECT_FALSE(scanner.isScanning());
    EXPECT_TRUE(fx.tree.has("home/Downloads/big"));
    screen.reveal(fx.home("Pictures/photo"));
    EXPECT_EQ(revealer.revealed, QStringList{fx.home("Pictures/photo")});
}

TEST_F(SweeperScreensPresenterTest, LensCardToggleChangesOnlyTheCardsItOpensAndCloses)
{
    LensScreen lens;
    auto& [fx, revealer, scanner, screen] = lens;
    ASSERT_TRUE(waitUntil([&] { return !scanner.isScanning(); }));
    // Finds the row by id, so the test does not rely on the order of the cards. An unknown id
    // gives the number of cards, which is no valid row.
    const auto rowOf = [&](const QString& id) {
        const auto& cards = screen.cards();
        return int(std::find_if(cards.begin(), cards.end(), [&](const auto& card) { return card.id == id; })
                   - cards.begin());
    };
    QList<int> changed;
    int insertedOrRemoved = 0;
    QAbstractListModel* cards = screen.categories();
    QObject::connect(cards, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& top, const QModelIndex&) { changed << top.row(); });
    // Both signals have the same type, so one loop can connect them. The handler takes no
    // arguments, which Qt allows for a slot.
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        QObject::connect(cards, signal, [&] { ++insertedOrRemoved; });
    // A reset counts as a failure too, since it would make a view rebuild its rows.
    QObject::connect(cards, &QAbstractItemModel::modelReset, [&] { ++insertedOrRemoved; });
    int totalsTold = 0;
    QObject::connect(&screen, &StorageLensScreenModel::categoryTotalsChanged, [&] { ++totalsTold; });

    screen.toggleCategory("media");
    EXPECT_EQ(changed, QList<int>{rowOf("media")});
    changed.clear();
    screen.toggleCategory("downloads");
    // Opening one card closes the other, so exactly two rows are told, the opened one first.
    EXPECT_EQ(changed, (QList<int>{rowOf("downloads"), rowOf("media")}));
    EXPECT_EQ(insertedOrRemoved, 0);
    // Opening and closing moves no sizes, so the totals must not be announced.
    EXPECT_EQ(totalsTold, 0);
    EXPECT_EQ(screen.categoryTotals().size(), qsizetype(screen.cards().size()));
}

} // namespace
