// The cleanup hub's screens offscreen over real models with scripted scans and a fixture home:
// every state loads without a QML warning and shows what the rules decide.

#include "CleanupFixture.h"
#include "DiskHogInspector.h"
#include "cleanup/DiskHogScanner.h"
#include "DiskScanModel.h"
#include "DiskScanViewState.h"
#include "EventWait.h"
#include "QmlLoadChecker.h"
#include "QmlRegistration.h"
#include "ScreenEvents.h"
#include "ScriptedDiskScan.h"
#include "preferences/Settings.h"
#include "texts/Text.h"

#include "fake/FakeFileRevealer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace zelvix;
using namespace zelvix::test;

namespace {

// Loads the hub's QML harness over a DiskScanModel fed by scripted services and a DiskHogInspector
// reading a fixture home, then clicks items found by object name and reads back what they show. A
// test first sets its categories and files, since showing the hub in load() starts both scans; it
// then waits for them, acts, lets the screen settle and checks. Scans and deletions can be held
// part way, so that the views shown during them can be checked. Clicks reach the models through
// the QML, while tests also steer tabs and open categories through the view state behind the
// harness's "hub" property.
const QString kHub = QStringLiteral("file://" ZELVIX_CLEANUP_HUB_QML "/CleanupHubHarness.qml");

/// `count` items below one folder, each of `size` bytes.
std::vector<DiskScanItem> manyItems(int count, std::int64_t size = 2'000)
{
    std::vector<DiskScanItem> items;
    // The index gives each item a path of its own, item0 to item11 for a count of 12.
    for (int i = 0; i < count; ++i)
        items.push_back(DiskScanItem::atPath(QStringLiteral("/h/Library/Caches/item%1").arg(i), size));
    return items;
}

class CleanupHubScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The QML types must be known before load() reads the harness. The settings are shared by
        // the whole process, so language and promo slots are put back to known values here.
        registerQmlTypes();
        Settings::shared().setLanguage(AppLanguage::english);
        Settings::shared().setDismissedPellumoPromoSlots({});
    }
    void TearDown() override
    {
        // Releases whatever a test left held, also when a failed ASSERT ended it early; otherwise
        // the waits below would find the scan or deletion still running.
        fake.open();
        // The models are null when a test ended before load() made them.
        if (model)
            waitUntil([&] { return !model->isScanning() && !model->isDeleting(); });
        if (hogs)
            waitUntil([&] { return !hogs->isScanning() && !hogs->isCleaning(); });
        // Checked last, so warnings raised while the remaining work finished count too.
        EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join(QLatin1Char('\n')).toStdString();
    }

    /// Loads the hub over the scripted scan and an inspector of the fixture home.
    void load()
    {
        model = std::make_unique<DiskScanModel>(fake.services());
        // The inspector gets a plain pointer to the scan model. It is declared after the model and
        // so destroyed before it.
        hogs = std::make_unique<DiskHogInspector>(
            std::make_shared<const DiskHogScanner>(fx.cleanupEnvironment()), model.get());
        ASSERT_TRUE(checker.loadWithProperties(
            kHub, {{QStringLiteral("diskScanModel"), QVariant::fromValue<QObject*>(model.get())},
                   {QStringLiteral("diskHogInspector"), QVariant::fromValue<QObject*>(hogs.get())}}))
            << checker.warnings().join(QLatin1Char('\n')).toStdString();
        // The view state comes from the loaded QML, so the recording revealer can only be put in
        // place after loading.
        state()->setRevealer(&revealer);
    }
    void waitForScans()
    {
        // Both scans must have ended before the screen settles, or a late result could change the
        // items while a test reads them.
        ASSERT_TRUE(waitUntil([&] { return !model->isScanning() && !hogs->isScanning(); }));
        QmlLoadChecker::settle();
    }

    // Reads the property anew on each call; usable only once load() has succeeded.
    DiskScanViewState* state() const { return checker.root()->property("hub").value<DiskScanViewState*>(); }
    QQuickItem* find(const QString& name) const { return findItem(checker.root(), name); }
    // Names such as itemCount occur in several categories, so the search starts at one named
    // parent.
    QQuickItem* findIn(const QString& parent, const QString& name) const
    {
        return findItem(find(parent), name);
    }
    // Qt's isVisible() is also false when an ancestor is hidden, so rows inside a closed list do
    // not count although they exist.
    QList<QQuickItem*> shownItems(QQuickItem* root, const QString& name) const
    {
        QList<QQuickItem*> result;
        for (QQuickItem* item : QuickItemSearch::findItems(root, name)) {
            if (item->isVisible())
                result.append(item);
        }
        return result;
    }
    // A missing item gives a marker text, so the comparison fails with a readable value instead of
    // a null access.
    QString text(QQuickItem* item) const
    {
        return item ? item->property("text").toString() : QStringLiteral("<none>");
    }
    QString symbolOf(QQuickItem* item) const
    {
        // The selection state is read from the icon's symbol name: a filled check mark for all, a
        // minus for some, a plain square for none.
        QQuickItem* icon = item ? findItem(item, QStringLiteral("selectionMark")) : nullptr;
        return icon ? icon->property("name").toString() : QStringLiteral("<none>");
    }

    // Members are destroyed in reverse order: the QML in checker goes first, then the revealer and
    // the models it uses, and last the scripted services and the fixture home.
    CleanupFixture fx;
    ScriptedServices fake;
    std::unique_ptr<DiskScanModel> model;
    std::unique_ptr<DiskHogInspector> hogs;
    platform::FakeFileRevealer revealer;
    QmlLoadChecker checker;
};

} // namespace

TEST_F(CleanupHubScreenTest, TheTabShowsTheScanTheListThenTheEmptyView)
{
    fake.categories = {category("caches", true, {junk("/h/.cache/a", 1'500'000)})};
    // Held before load(), because loading starts the scan and an unheld one could end before the
    // scanning view is seen.
    fake.holdScan();
    load();
    ASSERT_TRUE(waitUntil([&] { return shown(find(QStringLiteral("scanningView"))); }));
    EXPECT_EQ(text(find(QStringLiteral("scanPercent"))), QStringLiteral("0%"));
    EXPECT_FALSE(shown(find(QStringLiteral("refreshButton"))));
    EXPECT_FALSE(shown(find(QStringLiteral("smartCleanResults"))));

    fake.open();
    waitForScans();
    EXPECT_FALSE(shown(find(QStringLiteral("scanningView"))));
    EXPECT_TRUE(shown(find(QStringLiteral("smartCleanResults"))));
    // The first scan has a view of its own; once it is over, no background line may remain above
    // the list.
    EXPECT_FALSE(shown(find(QStringLiteral("backgroundScanLine"))));
    EXPECT_TRUE(shown(find(QStringLiteral("refreshButton"))));
    EXPECT_EQ(text(findIn(QStringLiteral("category_caches"), QStringLiteral("itemCount"))),
              QStringLiteral("1 item"));
    EXPECT_EQ(text(findIn(QStringLiteral("category_caches"), QStringLiteral("categorySize"))),
              QStringLiteral("1.5 MB"));
    // The category is selected by default, so its 1'500'000 bytes count without a click; sizes use
    // decimal units, hence 1.5 MB.
    EXPECT_EQ(text(find(QStringLiteral("selectedAmount"))), QStringLiteral("Selected: 1.5 MB"));

    // A rescan that finds nothing leaves the empty view.
    fake.categories.clear();
    // The scripted scan reads the categories when it runs, so they are cleared before this click.
    click(find(QStringLiteral("refreshButton")));
    waitForScans();
    EXPECT_TRUE(shown(find(QStringLiteral("emptyView"))));
    EXPECT_FALSE(shown(find(QStringLiteral("smartCleanResults"))));
}

TEST_F(CleanupHubScreenTest, AnOpenCategoryBuildsTwelveRowsWhateverItHolds)
{
    // Four sizes around the limit of twelve rows: far above it, exactly on it, empty, and one
    // above it. Only caches starts selected, so the selected amount depends on it alone.
    fake.categories = {category("caches", true, manyItems(50'000)), category("logs", false, manyItems(12)),
                       category("dev", false, {}), category("webData", false, manyItems(13))};
    load();
    waitForScans();
    QQuickItem* caches = find(QStringLiteral("category_caches"));
    ASSERT_NE(caches, nullptr);
    // The header counts the whole category, not just the rows that get built.
    EXPECT_EQ(text(findItem(caches, QStringLiteral("itemCount"))), QStringLiteral("50000 items"));
    EXPECT_EQ(symbolOf(caches), QStringLiteral("checkmark.square.fill"));

    click(findItem(caches, QStringLiteral("chevron")));
    QmlLoadChecker::settle();
    EXPECT_EQ(shownItems(caches, QStringLiteral("itemRow")).size(), 12);
    // 50000 items less the 12 rows shown leaves 49988 for the overflow line.
    EXPECT_EQ(text(findItem(caches, QStringLiteral("overflowLine"))), t("smartCleanMoreItems"_key, 49988));

    // Deselecting one row makes the box partial; the selection follows at once.
    click(findItem(shownItems(caches, QStringLiteral("itemRow"))[0], QStringLiteral("itemSelection")));
    QmlLoadChecker::settle();
    EXPECT_EQ(symbolOf(caches), QStringLiteral("minus.square.fill"));
    // A click on a partial box clears the whole category rather than filling it, including the
    // 49988 items without a row.
    click(findItem(caches, QStringLiteral("selectionBox")));
    QmlLoadChecker::settle();
    EXPECT_EQ(symbolOf(caches), QStringLiteral("square"));
    EXPECT_EQ(text(find(QStringLiteral("selectedAmount"))), QStringLiteral("Selected: Zero KB"));
    // With nothing selected there is nothing to delete, so the button is disabled.
    EXPECT_FALSE(find(QStringLiteral("deleteButton"))->isEnabled());

    // Twelve rows and no overflow line; thirteen and the line for one; no chevron without items.
    for (const char* id : {"logs", "webData"})
        state()->toggleExpanded(QString::fromLatin1(id));
    // The empty category is expanded through the state, as it has no chevron to click; even then
    // its list stays hidden.
    state()->toggleExpanded(QStringLiteral("dev"));
    QmlLoadChecker::settle();
    QQuickItem* logs = find(QStringLiteral("category_logs"));
    QQuickItem* web = find(QStringLiteral("category_webData"));
    QQuickItem* dev = find(QStringLiteral("category_dev"));
    EXPECT_EQ(shownItems(logs, QStringLiteral("itemRow")).size(), 12);
    EXPECT_FALSE(shown(findItem(logs, QStringLiteral("overflowLine"))));
    EXPECT_EQ(shownItems(web, QStringLiteral("itemRow")).size(), 12);
    EXPECT_EQ(text(findItem(web, QStringLiteral("overflowLine"))), t("smartCleanMoreItems"_key, 1));
    EXPECT_FALSE(shown(findItem(dev, QStringLiteral("chevron"))));
    EXPECT_FALSE(shown(findItem(dev, QStringLiteral("itemList"))));
    EXPECT_EQ(text(findItem(dev, QStringLiteral("itemCount"))), QStringLiteral("0 items"));
}

TEST_F(CleanupHubScreenTest, RowsRevealAndPreviewAndNamesNeverBreakARow)
{
    // The order matters: the rows follow it, so index 1 is the name revealed and previewed below
    // and index 2 the one long enough to be cut.
    const char* names[] = {
        "/h/Library/Caches/"
        "\xD7\x9E\xD7\x98\xD7\x9E\xD7\x95\xD7\x9F-\xD7\xA9\xD7\x9C-\xD7\xA7\xD7\x91\xD7\xA6\xD7\x99\xD7\x9D",
        "/h/Library/Caches/\xF0\x9F\x93\xA6\xF0\x9F\x94\xA5 cache \xF0\x9F\x98\x80",
        "/h/Library/Caches/a very long folder name that goes on and on far beyond any row of the hub",
        "/h/Library/Caches/\xE2\x80\xAE"
        "txt.exe",
    };
    std::vector<DiskScanItem> items;
    for (const char* name : names)
        items.push_back(DiskScanItem::atPath(QString::fromUtf8(name), 4'000));
    // A name that is not UTF-8 and its U+FFFD-form sibling look alike; each row hands its own
    // bytes to the file manager.
    DiskScanItem odd = DiskScanItem::atPath(QStringLiteral("/h/Library/Caches/x"), 4'000);
    // The byte 0xFF never occurs in valid UTF-8, so this path cannot pass through a QString and
    // come back unchanged.
    odd.nativePath = platform::NativePath(QByteArrayLiteral("/h/Library/Caches/big\xff"));
    // The identifier is taken again from the new path; otherwise it would still belong to the path
    // ending in x.
    odd.id = odd.nativePath.identifier();
    items.push_back(odd);
    items.push_back(DiskScanItem::atPath(QString::fromUtf8("/h/Library/Caches/big\xef\xbf\xbd"), 4'000));
    fake.categories = {category("caches", true, items)};
    load();
    waitForScans();
    state()->toggleExpanded(QStringLiteral("caches"));
    QmlLoadChecker::settle();
    const QList<QQuickItem*> rows =
        shownItems(find(QStringLiteral("category_caches")), QStringLiteral("itemRow"));
    // Four names and the two lookalikes: were the lookalikes merged into one entry, only five rows
    // would show.
    ASSERT_EQ(rows.size(), 6);
    for (QQuickItem* row : rows) {
        QQuickItem* name = findItem(row, QStringLiteral("itemName"));
        QQuickItem* preview = findItem(row, QStringLiteral("previewButton"));
        // The name keeps to its own space and the buttons stay inside the row.
        EXPECT_LE(name->height(), row->height());
        // The preview button's right edge in the row's own coordinates; the half unit below allows
        // for fractional layout positions.
        const QPointF end = preview->mapToItem(row, QPointF(preview->width(), 0));
        EXPECT_LE(end.x(), row->width() + 0.5) << text(name).toStdString();
        // Guards the other direction: the buttons may not squeeze the name away to nothing.
        EXPECT_GE(name->width(), 40);
    }
    EXPECT_TRUE(findItem(rows[2], QStringLiteral("itemName"))->property("truncated").toBool());

    click(findItem(rows[1], QStringLiteral("revealButton")));
    click(findItem(rows[1], QStringLiteral("previewButton")));
    EXPECT_EQ(revealer.revealed, QStringList{QString::fromUtf8(names[1])});
    EXPECT_EQ(revealer.previewed, QStringList{QString::fromUtf8(names[1])});

    click(findItem(rows[4], QStringLiteral("revealButton")));
    click(findItem(rows[5], QStringLiteral("revealButton")));
    // The reveal of row 1 above is entry 0, so the two clicks here are entries 1 and 2. Comparing
    // native paths, not texts, is what tells the lookalikes apart.
    ASSERT_EQ(revealer.revealedPaths.size(), 3);
    EXPECT_EQ(revealer.revealedPaths[1], odd.nativePath);
    EXPECT_EQ(revealer.revealedPaths[2].bytes(), QByteArrayLiteral("/h/Library/Caches/big\xef\xbf\xbd"));
}

TEST_F(CleanupHubScreenTest, TheDeleteFlowConfirmsShowsProgressThenTheResult)
{
    // The display name given here is the one the red line must repeat later.
    DiskScanItem trash = DiskScanItem::atPath(QStringLiteral("/h/.local/share/Trash"), 400'000,
                                              QStringLiteral("Kosz systemowy"), true);
    fake.categories = {
        category("caches", true, {junk("/h/.cache/a", 1'000'000), junk("/h/.cache/b", 500'000)}),
        category("trash", false, {trash}, "categoryTrash"_key)};
    load();
    waitForScans();

    // Without a Trash item: the category lines, no red line; cancel returns to the row.
    click(find(QStringLiteral("deleteButton")));
    QmlLoadChecker::settle();
    ASSERT_TRUE(shown(find(QStringLiteral("deleteConfirmCard"))));
    // The title is one line beside the badge, its header no taller than the badge.
    QQuickItem* title = find(QStringLiteral("confirmTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->property("lineCount").toInt(), 1);
    EXPECT_DOUBLE_EQ(title->parentItem()->height(), 24);
    // Only the caches are selected by default, so the unselected trash category gets no line.
    EXPECT_EQ(shownItems(find(QStringLiteral("confirmCategories")), QStringLiteral("confirmCategory")).size(),
              1);
    EXPECT_FALSE(shown(find(QStringLiteral("emptiedForGood"))));
    click(find(QStringLiteral("cancelDelete")));
    QmlLoadChecker::settle();
    EXPECT_FALSE(model->isConfirmingDelete());
    EXPECT_TRUE(shown(find(QStringLiteral("deleteButton"))));

    // With the Trash: its line in red. One cache stays, so the list (and its banner) remains.
    model->toggleCategory(QStringLiteral("trash"));
    // Takes out b with its 500'000 bytes. What remains selected is a with 1'000'000 and the trash
    // with 400'000: two items in two categories.
    model->toggleItem(QStringLiteral("/h/.cache/b"), QStringLiteral("caches"));
    click(find(QStringLiteral("deleteButton")));
    QmlLoadChecker::settle();
    EXPECT_EQ(shownItems(find(QStringLiteral("confirmCategories")), QStringLiteral("confirmCategory")).size(),
              2);
    EXPECT_EQ(text(find(QStringLiteral("emptiedForGood"))),
              QStringLiteral("Emptied for good, not moved to the Trash: Kosz systemowy"));

    // Confirmed: the progress card while it runs, then the row and the green banner.
    fake.holdDeletion();
    // The deletion was held before this click, so it stops after its first item and the card stays
    // up long enough to be read.
    click(find(QStringLiteral("confirmDelete")));
    ASSERT_TRUE(waitUntil([&] { return shown(find(QStringLiteral("deleteProgressCard"))); }));
    // The card can appear before the first item is counted, so its text is waited for as well. The
    // held state is one item of two, the 1'000'000 bytes of a.
    ASSERT_TRUE(waitUntil([&] {
        return text(find(QStringLiteral("deleteProgressText"))) ==
               QStringLiteral("Deleted 1 of 2 · freed 1 MB");
    })) << text(find(QStringLiteral("deleteProgressText"))).toStdString();
    fake.open();
    ASSERT_TRUE(waitUntil([&] { return !model->isDeleting(); }));
    QmlLoadChecker::settle();
    EXPECT_FALSE(shown(find(QStringLiteral("deleteProgressCard"))));
    EXPECT_TRUE(shown(find(QStringLiteral("resultBanner"))));
    // Both items together: 1'000'000 and 400'000 bytes make 1.4 MB.
    EXPECT_EQ(text(find(QStringLiteral("resultBanner"))), QStringLiteral("Freed 1.4 MB"));
}

TEST_F(CleanupHubScreenTest, SpaceHogCardsConfirmListEveryItemAndTurnRedOnFailure)
{
    // Seven folders of one 20'000'000 byte file each, which gives the dev zone its total of 140
    // MB.
    for (const char* row :
         {".ollama/models", ".lmstudio/models", "Library/Caches/Homebrew", "Library/Caches/ms-playwright",
          ".npm/_cacache", "Library/Caches/pnpm", "Library/Caches/pip"})
        fx.makeFile(fx.homeRel(QString::fromLatin1(row)) + QStringLiteral("/blob"), 20'000'000);
    fx.makeFile(QStringLiteral("data/Trash/files/old.bin"), 15'000'000);
    load();
    waitForScans();
    state()->selectTab(CleanTab::spaceHogs);
    QmlLoadChecker::settle();
    ASSERT_TRUE(shown(find(QStringLiteral("spaceHogsContent"))));
    EXPECT_TRUE(shown(find(QStringLiteral("totalBanner"))));

    QQuickItem* dev = find(QStringLiteral("zone_dev"));
    ASSERT_NE(dev, nullptr);
    EXPECT_EQ(text(findItem(dev, QStringLiteral("zoneTotal"))), QStringLiteral("140 MB"));
    // A card at rest lists four of its seven items; asking for confirmation opens all seven, and
    // cancelling folds it back to four.
    EXPECT_EQ(shownItems(dev, QStringLiteral("zoneItem")).size(), 4);
    EXPECT_FALSE(shown(findItem(dev, QStringLiteral("zoneConfirmQuestion"))));
    EXPECT_TRUE(shown(findItem(dev, QStringLiteral("zoneButton_reveal"))));

    click(findItem(dev, QStringLiteral("zoneButton_clean")));
    QmlLoadChecker::settle();
    EXPECT_EQ(state()->confirmingCleanZoneID(), QStringLiteral("dev"));
    EXPECT_TRUE(shown(findItem(dev, QStringLiteral("zoneConfirmQuestion"))));
    EXPECT_EQ(shownItems(dev, QStringLiteral("zoneItem")).size(), 7);
    click(findItem(dev, QStringLiteral("zoneButton_cancel")));
    QmlLoadChecker::settle();
    EXPECT_EQ(shownItems(dev, QStringLiteral("zoneItem")).size(), 4);
    EXPECT_FALSE(hogs->isCleaning());

    // The Trash card: reveal and the red pill, which asks first.
    QQuickItem* trash = find(QStringLiteral("zone_trash"));
    ASSERT_NE(trash, nullptr);
    EXPECT_TRUE(shown(findItem(trash, QStringLiteral("zoneButton_reveal"))));
    EXPECT_TRUE(shown(findItem(trash, QStringLiteral("zoneButton_emptyTrash"))));
    // A null result means the Trash card has no such button at all, not merely a hidden one.
    EXPECT_EQ(findItem(trash, QStringLiteral("zoneButton_clean")), nullptr);

    // A failure shows in red, the colour of the Trash's red pill.
    hogs->thinSnapshots();
    // Waits for a scan as well as the action, so the banner is read only when the inspector is
    // idle.
    ASSERT_TRUE(waitUntil([&] { return !hogs->isCleaning() && !hogs->isScanning(); }));
    QmlLoadChecker::settle();
    QQuickItem* banner = find(QStringLiteral("actionBanner"));
    ASSERT_TRUE(shown(banner));
    // Compared with the pill's live colour, so the test holds no colour value of its own.
    EXPECT_EQ(banner->property("tint").value<QColor>(),
              findItem(trash, QStringLiteral("zoneButton_emptyTrash"))->property("ink").value<QColor>());
}

TEST_F(CleanupHubScreenTest, EveryTabShowsItsOwnScreen)
{
    load();
    waitForScans();
    // Runs over the full list of tabs, so a tab added there is covered without a change here.
    for (CleanTab tab : CleanTabs::allCases) {
        state()->selectTab(tab);
        QmlLoadChecker::settle(20);
        SCOPED_TRACE(CleanTabs::rawValue(tab).toStdString());
        EXPECT_FALSE(CleanTabs::screen(tab).source.isEmpty());
        QQuickItem* screen = find(QStringLiteral("tabScreen"));
        EXPECT_TRUE(shown(screen));
        // The path check above only shows that a source is named; a non-null item shows that the
        // screen was really created from it.
        ASSERT_NE(screen->property("item").value<QQuickItem*>(), nullptr);
        // The selector follows: the group holding the tab, the tab's button selected.
        QQuickItem* button = find(QStringLiteral("tabButton_") + CleanTabs::rawValue(tab));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->property("selected").toBool());
    }
    // The hub stays loaded during the switch, so its title must follow by itself; t() on the next
    // line already answers in the new language.
    Settings::shared().setLanguage(AppLanguage::polish);
    EXPECT_EQ(text(find(QStringLiteral("hubTitle"))), t("diskScanTitle"_key));
    Settings::shared().setLanguage(AppLanguage::english);
}

TEST_F(CleanupHubScreenTest, GroupButtonsAndTheMenuDriveTheTabs)
{
    load();
    waitForScans();
    click(find(QStringLiteral("groupButton_analytics")));
    QmlLoadChecker::settle();
    // Choosing a group also chooses a tab: analytics opens on the space hogs.
    EXPECT_EQ(state()->currentTab(), CleanTab::spaceHogs);
    click(find(QStringLiteral("tabButton_duplicates")));
    QmlLoadChecker::settle();
    EXPECT_EQ(state()->currentTab(), CleanTab::duplicates);
    EXPECT_EQ(state()->screenBottomPadding(), 10);

    click(find(QStringLiteral("toolsMenuButton")));
    QmlLoadChecker::settle();
    // The search starts at the window's content item, above the harness root that find() uses, so
    // that it also reaches the open menu.
    QQuickItem* item = findItem(checker.window()->contentItem(), QStringLiteral("menuItem_soundLibrary"));
    ASSERT_NE(item, nullptr);
    click(item);
    QmlLoadChecker::settle();
    EXPECT_EQ(state()->currentTab(), CleanTab::soundLibrary);
    // The menu was used from the analytics group; picking a tab of the other group must move the
    // group selection along with it.
    EXPECT_EQ(state()->selectedGroup(), CleanupGroup::cleaning);
    EXPECT_TRUE(find(QStringLiteral("groupButton_cleaning"))->property("selected").toBool());
}

// A group chosen after the first frame makes the tab chips anew; the old ones are freed before
// the next polish, as on a busy machine. The new chips share the row evenly, side by side.
TEST_F(CleanupHubScreenTest, TabChipsMadeAnewShareTheRowEvenly)
{
    load();
    waitForScans();
    // Grabbing renders a frame, so the first chips are laid out before the group changes.
    checker.window()->grabWindow();
    state()->chooseGroup(CleanupGroup::analytics);
    // Delivers the pending deleteLater() calls at once, without running the event loop, so the old
    // chips are gone before the next grab lays out the new ones.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    checker.window()->grabWindow();
    const QQuickItem* first = find(QStringLiteral("tabButton_") + CleanTabs::rawValue(CleanTab::spaceHogs));
    const QQuickItem* second = find(QStringLiteral("tabButton_") + CleanTabs::rawValue(CleanTab::largeFiles));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(first->property("selected").toBool());
    EXPECT_GT(first->width(), 0);
    EXPECT_DOUBLE_EQ(second->width(), first->width());
    // Both edges are in scene coordinates: the second chip must start to the right of where the
    // first one ends, so touching or overlapping chips fail.
    EXPECT_GT(second->mapToScene({0, 0}).x(), first->mapToScene({first->width(), 0}).x());
}
