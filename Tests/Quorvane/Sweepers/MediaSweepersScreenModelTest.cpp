/*
 * Tests the texts and thresholds of the presenter, then takes the messenger and sound library
 * models through scan, selection, confirmation and removal. A removal works on the rows of the
 * last scan and is followed by a fresh one, so scanFinished marks the end of both steps. The
 * expected texts are Polish, which each test sets up before it builds a model. Both models keep
 * the result line over that follow-up scan and clear it at the next one asked for.
 */
#include "MediaSweepersFixture.h"

#include "ByteListing.h"
#include "EventWait.h"
#include "InLanguage.h"
#include "sweepers/MediaSweepersPresenter.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace zelvix;
using namespace zelvix::test;
namespace Presenter = zelvix::MediaSweepersPresenter;

namespace {

const QString discordCache = QStringLiteral("home/Library/Application Support/discord/Cache");
const QString slackCache = QStringLiteral("home/Library/Caches/com.tinyspeck.slackmacgap");
// Paths under "sys" are removed through the privileged operations, the ones under "home" through
// the Trash; the batch removal below depends on that split.
const QString logic = QStringLiteral("sys/Library/Application Support/Logic");
const QString mainStage = QStringLiteral("sys/Library/Application Support/MainStage");
const QString userLoops = QStringLiteral("home/Library/Audio/Apple Loops");

// A template because the two models share no base that this test relies on; isLoading() is enough.
template <typename Model> void waitForScan(Model& model)
{
    ASSERT_TRUE(waitUntil([&] { return !model.isLoading(); }));
}

TEST(MediaSweepersPresenterTest, BadgesTogglesAndResultLines)
{
    const InLanguage polish(AppLanguage::polish);
    using MediaSweepers::SizeTone;
    // Both limits are strict: exactly 1 GB is still normal and one byte more is orange; exactly 5
    // GB is orange and one byte more is red.
    const std::pair<std::int64_t, SizeTone> tones[] = {
        {0, SizeTone::Normal},           {1000000000LL, SizeTone::Normal}, {1000000001LL, SizeTone::Orange},
        {5000000000LL, SizeTone::Orange}, {5000000001LL, SizeTone::Red},
    };
    for (const auto& [bytes, tone] : tones)
        EXPECT_EQ(Presenter::sizeTone(bytes), tone) << bytes;
    // The title names what the click will do, so with everything selected it offers to deselect.
    EXPECT_EQ(Presenter::selectAllTitle(true), "Odznacz wszystkie");
    EXPECT_EQ(Presenter::selectAllSymbol(true), "square");
    EXPECT_EQ(Presenter::selectAllTitle(false), "Zaznacz wszystkie");
    EXPECT_EQ(Presenter::selectAllSymbol(false), "checkmark.square");
    EXPECT_EQ(Presenter::batchRemovedMessage(2, 3), "Usunięto 2 z 3 zaznaczonych bibliotek audio.");
    EXPECT_TRUE(Presenter::isErrorLine(Presenter::removalErrorMessage("x")));
    EXPECT_FALSE(Presenter::isErrorLine(Presenter::removedMessage()));
    // Having cleaned nothing is a result, not an error.
    EXPECT_FALSE(Presenter::isErrorLine(Presenter::cleanedMessage(0, 0)));
    // A selection wins over the occupied badge, and with both numbers at 0 the header offers
    // nothing.
    EXPECT_EQ(Presenter::libraryHeaderAction(1, 5), MediaSweepers::HeaderAction::RemoveSelected);
    EXPECT_EQ(Presenter::libraryHeaderAction(0, 5), MediaSweepers::HeaderAction::OccupiedBadge);
    EXPECT_EQ(Presenter::libraryHeaderAction(0, 0), MediaSweepers::HeaderAction::NoHeaderAction);
    EXPECT_TRUE(Presenter::cleanConfirmationMessage(1).endsWith(
        "\nTwoje wiadomości tekstowe i konta pozostaną w 100% nienaruszone."));
}

TEST(MessengersCacheScreenModelTest, SelectionConfirmationAndCleanWithItsResultLine)
{
    const InLanguage polish(AppLanguage::polish);
    MediaSweepersFixture fx;
    fx.tree.makeFile(discordCache + "/blob", 600000);
    fx.tree.makeFile(slackCache + "/blob", 700000);
    fx.tree.makeFile(slackCache + "/Cookies", 10);
    MessengersCacheScreenModel model(fx.messengerServices());
    // An empty list does not count as fully selected.
    EXPECT_FALSE(model.allSelected());

    model.scanMessengers();
    waitForScan(model);
    ASSERT_EQ(model.apps().size(), 2u);
    // Slack with 700000 bytes comes before Discord with 600000; the index arguments below rely on
    // this order.
    EXPECT_EQ(model.apps()[0].id, "slack");
    EXPECT_TRUE(model.allSelected());
    // The spared cookie file stays, so it counts in neither the scan nor the clean.
    EXPECT_EQ(model.totalBytesToClean(), 1300000);
    EXPECT_EQ(model.countText(), "Wykryto 2 aplikacji komunikacyjnych");

    // A click redraws its own row's check box and the selection's figures, nothing else.
    RecordList<MessengerRow>& rows = *model.rowList();
    ASSERT_EQ(rows.count(), 2);
    EXPECT_EQ(rows.at(0).appName, model.apps()[0].appName);
    // The spies are attached after the scan, so what they count comes from the click alone.
    QSignalSpy rowChanges(&rows, &QAbstractItemModel::dataChanged);
    QSignalSpy resets(&rows, &QAbstractItemModel::modelReset);
    QSignalSpy selection(&model, &MessengersCacheScreenModel::selectionChanged);
    QSignalSpy list(&model, &MessengersCacheScreenModel::appsChanged);
    model.toggleSelected(1);
    ASSERT_EQ(rowChanges.size(), 1);
    EXPECT_EQ(rowChanges[0][0].value<QModelIndex>().row(), 1);
    // The third argument of dataChanged is the list of changed roles; naming one role spares the
    // rest of the row a redraw.
    EXPECT_EQ(rowChanges[0][2].value<QList<int>>(), QList<int>{rows.roleNames().key("isSelected")});
    EXPECT_FALSE(rows.at(1).isSelected);
    EXPECT_EQ(selection.size(), 1);
    EXPECT_EQ(resets.size() + list.size(), 0);
    model.toggleSelected(1);

    // A stale row index does nothing; the toggles go both ways.
    model.toggleSelected(2);
    model.toggleSelected(-1);
    EXPECT_TRUE(model.allSelected());
    model.toggleSelected(1);
    EXPECT_FALSE(model.allSelected());
    // Row 1, Discord, is off, which leaves Slack's 700000.
    EXPECT_EQ(model.totalBytesToClean(), 700000);
    // From a partial selection the toggle selects everything; from a full one it clears.
    model.toggleAll();
    EXPECT_TRUE(model.allSelected());
    model.toggleAll();
    EXPECT_EQ(model.totalBytesToClean(), 0);
    model.askToClean();
    // With nothing selected there is nothing to confirm, so the alert stays closed.
    EXPECT_FALSE(model.showConfirmAlert());

    model.toggleSelected(0);
    model.askToClean();
    EXPECT_TRUE(model.showConfirmAlert());
    EXPECT_TRUE(model.confirmationMessage().contains(Presenter::bytesText(700000)));
    // Attached before the clean starts, so the scan that follows it cannot be missed.
    QSignalSpy scans(&model, &MessengersCacheScreenModel::scanFinished);
    // What the disk gets back: the sparse blob holds nothing, its emptied folder stays.
    const QStringList before = test::byteListing(fx.tree.root());
    model.cleanSelected();
    EXPECT_FALSE(model.showConfirmAlert());
    // Busy as soon as the call returns, which keeps a second clean from looking possible
    // meanwhile.
    EXPECT_TRUE(model.isLoading());
    ASSERT_TRUE(waitUntil([&] { return scans.count() == 1; }));
    EXPECT_EQ(fx.poofs, 1);
    // The line reports blocks given back, not the 700000 bytes announced before, so the figure is
    // measured from the two listings.
    EXPECT_EQ(model.statusMessage(),
              Presenter::cleanedMessage(1, test::listedBlocks(test::linesGone(before, test::byteListing(fx.tree.root())))));
    EXPECT_EQ(model.statusMessage().left(32), "Pomyślnie oczyszczono 1 katalogó");
    // Slack's folder still exists with its spared cookie file, but that alone does not get it
    // listed again.
    ASSERT_EQ(model.apps().size(), 1u);
    EXPECT_EQ(model.apps()[0].id, "discord");
    EXPECT_TRUE(fx.tree.has(slackCache + "/Cookies"));

    // A refresh clears the result line.
    model.scanMessengers();
    waitForScan(model);
    EXPECT_EQ(model.statusMessage(), "");
}

TEST(SoundLibraryScreenModelTest, HeaderSingleAndBatchRemovals)
{
    const InLanguage polish(AppLanguage::polish);
    MediaSweepersFixture fx;
    // Passing true selects the trash that refuses every move.
    SoundLibraryScreenModel model(fx.soundServices(true));
    model.scanLibraries();
    waitForScan(model);
    EXPECT_FALSE(model.allSelected());
    // Nothing has been planted yet, so this covers the empty result.
    EXPECT_EQ(model.headerAction(), MediaSweepers::HeaderAction::NoHeaderAction);

    fx.tree.makeFile(logic + "/a.wav", 3000000);
    fx.tree.makeFile(mainStage + "/b.patch", 2000000);
    fx.tree.makeFile(userLoops + "/c.caf", 1500000);
    model.scanLibraries();
    waitForScan(model);
    ASSERT_EQ(model.libraries().size(), 3u);
    // The badge shows that no library is preselected, unlike the messenger apps. Its figure is 3 +
    // 2 + 1.5 = 6.5 MB.
    EXPECT_EQ(model.headerAction(), MediaSweepers::HeaderAction::OccupiedBadge);
    EXPECT_EQ(model.occupiedBadgeText(), "Zajęte: " + Presenter::bytesText(6500000));
    model.toggleSelected(1);
    EXPECT_EQ(model.headerAction(), MediaSweepers::HeaderAction::RemoveSelected);
    EXPECT_EQ(model.removeButtonTitle(), "Usuń (" + Presenter::bytesText(2000000) + ")");

    // A single removal that fails shows its error line, kept over the refreshed list.
    model.askToRemove(7);
    EXPECT_FALSE(model.confirmsSingle());
    model.askToRemove(2);
    ASSERT_TRUE(model.confirmsSingle());
    EXPECT_TRUE(model.singleConfirmationMessage().startsWith(
        "Czy na pewno chcesz usunąć:\nPętle Apple Loops (Użytkownika)\n("));
    // Dismissing drops the pending removal, so the row has to be asked for again before
    // confirmRemove().
    model.dismissSingle();
    EXPECT_FALSE(model.confirmsSingle());
    model.askToRemove(2);
    model.confirmRemove();
    // The loading flag alone could be down too early, so the wait also asks for a result line.
    ASSERT_TRUE(waitUntil([&] { return !model.isLoading() && !model.statusMessage().isEmpty(); }));
    EXPECT_EQ(model.statusMessage(), "Błąd: Nie można przenieść „Apple Loops” do Kosza.");
    EXPECT_TRUE(model.statusIsError());
    // A refused move to the Trash is not retried with privileges.
    EXPECT_TRUE(fx.privileged.requests.empty());
    // The refresh after the removal drops the selection of row 1 made earlier, so toggleAll()
    // below starts from none and selects all three.
    EXPECT_FALSE(model.libraries()[1].isSelected);

    // Two of three: the user library's Trash refuses, the system ones pass the prompt.
    model.toggleAll();
    model.askToRemoveSelected();
    ASSERT_TRUE(model.showBulkDeleteAlert());
    EXPECT_TRUE(model.bulkConfirmationMessage().contains(Presenter::bytesText(6500000)));
    QSignalSpy scans(&model, &SoundLibraryScreenModel::scanFinished);
    model.removeSelected();
    EXPECT_FALSE(model.showBulkDeleteAlert());
    ASSERT_TRUE(waitUntil([&] { return scans.count() == 1; }));
    EXPECT_EQ(model.statusMessage(), "Usunięto 2 z 3 zaznaczonych bibliotek audio.");
    EXPECT_FALSE(model.statusIsError());
    // One request for each of the two system libraries; the user's own was the third, refused by
    // the Trash.
    EXPECT_EQ(fx.privileged.requests.size(), 2u);
    // The recorder accepts the requests but the files stay in the tree, so the new scan finds
    // three libraries again. The count in the message therefore comes from the answers, not from
    // the list.
    EXPECT_EQ(model.libraries().size(), 3u);

    model.scanLibraries();
    waitForScan(model);
    EXPECT_EQ(model.statusMessage(), "");
}

} // namespace
