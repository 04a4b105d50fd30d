/*
 * Drives the messenger and sound library tabs of the sweepers screen through a real QML scene,
 * with models that read a temporary file tree. A test lays out its files first, then calls load(),
 * which builds both models, hands them to the harness page and waits for their first scan. After
 * that the test clicks items found by name, lets the scene settle and checks what is shown. Two
 * tests also end by requiring that the page gave no QML warnings.
 */
#include "MediaSweepersFixture.h"
#include "sweepers/MediaSweeperRows.h"

#include "EventWait.h"
#include "InLanguage.h"
#include "QmlLoadChecker.h"
#include "QmlRegistration.h"
#include "ScreenEvents.h"

#include <QQuickItem>
#include <QUrl>

#include <gtest/gtest.h>

using namespace zelvix;
using namespace zelvix::test;

namespace {

class MediaSweepersScreenTest : public ::testing::Test
{
protected:
    void SetUp() override { registerQmlTypes(); }

    // Called from the test body rather than SetUp(), because the models scan what is on disk when
    // they load: files and language have to be in place first. The scan finishes asynchronously,
    // so the wait covers both models before the scene is given time to build its rows.
    void load()
    {
        messengers = std::make_unique<MessengersCacheScreenModel>(fx.messengerServices());
        sounds = std::make_unique<SoundLibraryScreenModel>(fx.soundServices(true));
        const QString harness =
            QUrl::fromLocalFile(QStringLiteral(ZELVIX_SWEEPERS_QML "/MediaSweepersHarness.qml")).toString();
        ASSERT_TRUE(checker.loadWithProperties(harness, {{"messengersModel", QVariant::fromValue<QObject*>(messengers.get())},
                                           {"soundModel", QVariant::fromValue<QObject*>(sounds.get())}}))
            << checker.warnings().join('\n').toStdString();
        ASSERT_TRUE(waitUntil([&] { return !messengers->isLoading() && !sounds->isLoading(); }));
        QmlLoadChecker::settle(50);
    }
    QQuickItem* find(const QString& name) const { return findItem(checker.root(), name); }
    // Limits the search to one parent's subtree, so a name that other tabs may use as well
    // resolves to the item of the tab meant.
    QQuickItem* findIn(const QString& parent, const QString& name) const { return findItem(find(parent), name); }

    // The order of these members matters: they are destroyed in reverse, so the QML scene goes
    // first, then the models it holds as bare pointers, and the fixture that supplied their
    // services last.
    MediaSweepersFixture fx;
    std::unique_ptr<MessengersCacheScreenModel> messengers;
    std::unique_ptr<SoundLibraryScreenModel> sounds;
    QmlLoadChecker checker;
};

TEST_F(MediaSweepersScreenTest, EmptyTabsShowTheirEmptyStates)
{
    load();
    EXPECT_TRUE(shown(find("messengersEmpty")));
    EXPECT_TRUE(shown(find("librariesEmpty")));
    EXPECT_FALSE(shown(find("cleanButton")));
    EXPECT_FALSE(shown(find("occupiedBadge")));
    EXPECT_FALSE(shown(find("removeSelectedButton")));
    EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join('\n').toStdString();
}

TEST_F(MediaSweepersScreenTest, ListsBadgesHeaderActionsAndTheErrorBanner)
{
    const InLanguage polish(AppLanguage::polish);
    // The sizes sit at the edges of the badge colours: 5,000,000,001 bytes must read Red, exactly
    // 1,000,000,000 still Normal, and 1,000,000,001 already Orange.
    fx.tree.makeFile("home/Library/Application Support/discord/Cache/blob", 5000000001LL);
    fx.tree.makeFile("home/Library/Caches/com.tinyspeck.slackmacgap/blob", 1000000000LL);
    fx.tree.makeFile("sys/Library/Application Support/Logic/a.wav", 1000000001LL);
    fx.tree.makeFile("home/Library/Audio/Apple Loops/b.caf", 2000000);
    load();

    QQuickItem* discord = find("messengerRow_discord");
    QQuickItem* slack = find("messengerRow_slack");
    ASSERT_TRUE(discord && slack);
    EXPECT_EQ(findItem(discord, "sizeBadge")->property("tone").toInt(), int(MediaSweepers::SizeTone::Red));
    EXPECT_EQ(findItem(slack, "sizeBadge")->property("tone").toInt(), int(MediaSweepers::SizeTone::Normal));
    EXPECT_TRUE(shown(find("cleanButton")));
    // Both messengers start selected, so the header offers to deselect all; once both rows have
    // been toggled off it offers to select all and the clean button is gone.
    EXPECT_EQ(findIn("messengersTab", "selectAllTitle")->property("text").toString(), "Odznacz wszystkie");
    // Every change rebuilds the rows: each click finds its row afresh.
    click(findItem(discord, "toggleSelected"));
    QmlLoadChecker::settle();
    click(findItem(find("messengerRow_slack"), "toggleSelected"));
    QmlLoadChecker::settle();
    EXPECT_FALSE(shown(find("cleanButton")));
    EXPECT_EQ(findIn("messengersTab", "selectAllTitle")->property("text").toString(), "Zaznacz wszystkie");

    // Nothing selected: the occupied badge; a selection: the remove button instead.
    QQuickItem* logic = find("libraryRow_0");
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(findItem(logic, "sizeBadge")->property("tone").toInt(), int(MediaSweepers::SizeTone::Orange));
    EXPECT_TRUE(shown(find("occupiedBadge")));
    EXPECT_FALSE(shown(find("removeSelectedButton")));
    click(findItem(logic, "toggleSelected"));
    QmlLoadChecker::settle();
    EXPECT_FALSE(shown(find("occupiedBadge")));
    EXPECT_TRUE(shown(find("removeSelectedButton")));

    // A refused user library: the single confirmation, then a red error line.
    click(findItem(find("libraryRow_1"), "removeLibrary"));
    QmlLoadChecker::settle();
    ASSERT_TRUE(shown(find("singleConfirmation")));
    // Confirms on the model directly, not through a button of the dialog. The wait below also asks
    // for the error status, since isLoading() alone could be false before the removal has reported
    // anything.
    sounds->confirmRemove();
    ASSERT_TRUE(waitUntil([&] { return !sounds->isLoading() && sounds->statusIsError(); }));
    QmlLoadChecker::settle();
    QQuickItem* banner = find("librariesBanner");
    EXPECT_TRUE(shown(banner));
    EXPECT_EQ(findItem(banner, "bannerSymbol")->property("name").toString(), "exclamationmark.triangle.fill");
    EXPECT_TRUE(findItem(banner, "bannerText")->property("text").toString().startsWith("Błąd: "));
    EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join('\n').toStdString();
}

} // namespace
