// The uninstaller screen's state and texts against a model that holds every call.

#include "AppUninstallerScreenModel.h"
#include "AppUninstallerPresenter.h"
#include "EventWait.h"
#include "HeldAppUninstaller.h"
#include "RowChangeLog.h"
#include "preferences/Settings.h"
#include "fake/FakeFileRevealer.h"

#include <QLocale>
#include <QMetaProperty>

#include <gtest/gtest.h>

using namespace zelvix;
using namespace zelvix::test;

namespace {

namespace Presenter = AppUninstallerPresenter;

// Handed to the screen as the home directory, so paths below it are shown with a tilde:
// "/home/ann/Library/Logs/b" reads "~/Library/Logs/b". The expected texts in this file depend on
// this exact value.
const QString home = QStringLiteral("/home/ann");

// The path doubles as the id by which tests select the application: app("Editor", 100) is selected
// as "/Applications/Editor.app". Without an identifier the optional stays empty rather than
// holding an empty string.
InstalledApp app(const char* name, std::int64_t size, const char* identifier = nullptr)
{
    return {QStringLiteral("/Applications/%1.app").arg(QLatin1String(name)), QLatin1String(name),
            identifier ? std::optional<QString>(QLatin1String(identifier)) : std::nullopt, size};
}

// `relative` takes no leading slash, since one is added here. Tests call this again with the same
// path to get the id of a leftover they queued earlier.
AppLeftover item(const char* relative, std::int64_t size)
{
    return {home + QLatin1Char('/') + QLatin1String(relative), size};
}

/// The field `key` of every row, as text.
template <typename Row> QStringList field(const std::vector<Row>& rows, const char* key)
{
    QStringList values;
    // Looked up by name at run time: indexOfProperty gives -1 for a name the row type does not
    // declare, so a misspelt `key` still compiles.
    const QMetaProperty property = Row::staticMetaObject.property(Row::staticMetaObject.indexOfProperty(key));
    // Rows are gadgets, not QObjects, hence readOnGadget. Each value goes through QVariant's text
    // form, which is why a ticked row is compared with "true" and not with a bool.
    for (const Row& row : rows)
        values << property.readOnGadget(&row).toString();
    return values;
}

// The screen talks to a model that only records its calls, so a test decides when, and in what
// order, each answer comes back. That makes the states between a request and its result
// observable. GoogleTest builds a new fixture for each test, so the lists of recorded calls start
// empty.
class ScreenModel : public ::testing::Test
{
protected:
    // Expected sizes and dates are written in US English, so the default locale is pinned instead
    // of being taken from the machine. It is process-wide state, which is why TearDown puts the
    // system's locale back.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    /// Lets the answers queued for the main thread arrive.
    static void settle() { spinFor(std::chrono::milliseconds(20)); }
    // Answers one held call, then runs the event loop so that the screen has handled the result
    // before the next expectation. `V` is deduced, so callers must spell out the type, as in
    // std::int64_t(4) or a named vector; a bare braced list would not compile.
    template <typename T, typename V> void answer(T& call, V value)
    {
        call.held.answer(std::move(value));
        settle();
    }

    // Brings the screen to the state after its first listing. It must be the first thing in a test
    // that lists, as it expects exactly one recorded listing. A failed ASSERT here leaves only
    // this helper, not the calling test.
    void listed(std::vector<InstalledApp> apps)
    {
        screen.appear();
        ASSERT_EQ(model->listings.size(), 1U);
        answer(model->listings.front(), std::move(apps));
    }

    // Members are initialised in declaration order and `screen` is built from `model` and
    // `revealer`, so it has to stay declared after both.
    std::shared_ptr<HeldAppUninstaller> model = std::make_shared<HeldAppUninstaller>();
    platform::FakeFileRevealer revealer;
    AppUninstallerScreenModel screen{model, revealer, home};
};

TEST_F(ScreenModel, ShowsTheSpinnerAndAnEmptyListUntilTheFirstListingThenListsOnce)
{
    EXPECT_TRUE(screen.isBusy());
    EXPECT_FALSE(screen.showsEmptyText());
    // The second appear() comes while the first listing is still unanswered and must not start
    // another.
    screen.appear();
    screen.appear();
    EXPECT_EQ(model->listings.size(), 1U);
    EXPECT_TRUE(screen.appRows().empty());
    // An empty list alone does not bring up the empty text; the listing must have been answered
    // first, otherwise the user would read "nothing here" while the search is still going on.
    EXPECT_FALSE(screen.showsEmptyText());

    answer(model->listings.front(), std::vector<InstalledApp>{});
    EXPECT_FALSE(screen.isBusy());
    EXPECT_TRUE(screen.showsEmptyText());

    // A second screen shares the model, so its listing is the last one recorded. The expected
    // total of 2 is one listing for each screen; the second appear() on a filled screen adds none.
    AppUninstallerScreenModel second{model, revealer, home};
    second.appear();
    answer(model->listings.back(), std::vector<InstalledApp>{app("Foo", 1)});
    second.appear();
    EXPECT_EQ(model->listings.size(), 2U) << "a screen with applications does not list again";
}

// Covers order, filter and tab count together. The default order is by size, largest first: 300,
// 300, 20, 10.
TEST_F(ScreenModel, SearchesSortsAndCountsTheInstalledApplications)
{
    listed({app("alpha", 10), app("Beta", 300), app("gamma", 300), app("Zed", 20)});

    EXPECT_EQ(field(screen.appRows(), "name"), QStringList({"Beta", "gamma", "Zed", "alpha"}));
    EXPECT_EQ(screen.sortTitle(), QStringLiteral("Size"));
    screen.toggleSort();
    EXPECT_EQ(screen.sortTitle(), QStringLiteral("Name"));
    EXPECT_EQ(screen.sortSymbol(), QStringLiteral("textformat"));
    // Names compare without regard to case. By character code the capitals would come first,
    // giving Beta, Zed, alpha, gamma.
    EXPECT_EQ(field(screen.appRows(), "name"), QStringList({"alpha", "Beta", "gamma", "Zed"}));

    // The query is trimmed and matched without regard to case, so this searches for "a". Zed drops
    // out although its path "/Applications/Zed.app" contains that letter: the path is not
    // searched.
    screen.setFilterQuery(QStringLiteral(" \tA "));
    EXPECT_EQ(field(screen.appRows(), "name"), QStringList({"alpha", "Beta", "gamma"}));
    // A query of blanks alone trims to nothing and filters nothing.
    screen.setFilterQuery(QStringLiteral("   "));
    EXPECT_EQ(screen.appRows().size(), 4u);
    screen.setFilterQuery(QStringLiteral("nothing"));
    EXPECT_TRUE(screen.appRows().empty());
    // The empty text stands for a system without applications, not for a search without hits. The
    // tab title likewise keeps counting all 4 applications while the filter hides them.
    EXPECT_FALSE(screen.showsEmptyText());
    EXPECT_EQ(field(screen.tabs(), "title"), QStringList({"Installed Apps (4)", "Leftovers"}));
}

TEST_F(ScreenModel, TheOrphanedTabScansOnceAndCountsGroups)
{
    listed({});
    // The first visit to the tab starts the scan. Leaving and coming back while it is still
    // unanswered must not start a second one.
    screen.selectTab(Uninstaller::Tab::Orphaned);
    screen.selectTab(Uninstaller::Tab::Installed);
    screen.selectTab(Uninstaller::Tab::Orphaned);
    ASSERT_EQ(model->orphanScans.size(), 1U);
    EXPECT_EQ(screen.orphanedState(), Uninstaller::OrphanedState::Scanning);
    EXPECT_TRUE(screen.isBusy());

    answer(model->orphanScans.front(),
           std::vector<OrphanedAppGroup>{{"a", "A", {item("Library/Caches/a", 5)}},
                                         {"b", "B", {item("Library/Logs/b", 1)}}});
    // The number counts groups, and appears in the title only after the scan has answered;
    // returning to the tab later keeps these results instead of scanning again.
    EXPECT_EQ(field(screen.tabs(), "title")[1], QStringLiteral("Leftovers (2)"));
    screen.selectTab(Uninstaller::Tab::Installed);
    screen.selectTab(Uninstaller::Tab::Orphaned);
    EXPECT_EQ(model->orphanScans.size(), 1U);
}

// Selecting an application starts two separate calls, a leftover lookup and a running check, which
// are answered independently. The view is usable before either arrives.
TEST_F(ScreenModel, SelectingAnApplicationTicksItsDataWhenItArrives)
{
    listed({app("Editor", 100, "com.example.editor"), app("Other", 5)});
    screen.selectApp(QStringLiteral("/Applications/Editor.app"));
    EXPECT_TRUE(screen.hasSelectedApp());
    EXPECT_TRUE(screen.leftoverRows().empty());
    // Reset has nothing to move until leftovers are known, whereas uninstalling can go ahead with
    // the application alone and then counts 0 items.
    EXPECT_FALSE(screen.resetEnabled());
    EXPECT_TRUE(screen.uninstallEnabled());
    EXPECT_EQ(screen.uninstallConfirmMessage(),
              QStringLiteral("The app and 0 items will be moved to the Trash (not permanently deleted)."));

    answer(model->leftoverLookups.front(),
           std::vector<AppLeftover>{item("Library/Caches/com.example.editor", 30),
                                    {QStringLiteral("/var/tmp/editor"), 2}});
    answer(model->runningChecks.front(), true);
    // Only the part of a path that is the home directory is shortened; a leftover elsewhere keeps
    // its full path.
    EXPECT_EQ(field(screen.leftoverRows(), "shownPath"),
              QStringList({"~/Library/Caches/com.example.editor", "/var/tmp/editor"}));
    EXPECT_EQ(field(screen.leftoverRows(), "ticked"), QStringList({"true", "true"}));
    EXPECT_TRUE(screen.isRunning());
    EXPECT_EQ(screen.leftoversAllOrNoneTitle(), QStringLiteral("Deselect All"));
    EXPECT_EQ(screen.uninstallConfirmMessage(),
              QStringLiteral("The app and 2 items will be moved to the Trash (not permanently deleted)."));

    // One of two ticks is gone, so the button offers to select all again. The count is now 1,
    // which the message words as "item" without a number.
    screen.toggleLeftover(QStringLiteral("/var/tmp/editor"));
    EXPECT_EQ(screen.leftoversAllOrNoneTitle(), QStringLiteral("Select All"));
    EXPECT_EQ(screen.uninstallConfirmMessage(),
              QStringLiteral("The app and item will be moved to the Trash (not permanently deleted)."));
    // From a partly ticked list the button ticks everything; it unticks only when all rows are
    // ticked.
    screen.toggleAllLeftovers();
    EXPECT_EQ(screen.leftoversAllOrNoneTitle(), QStringLiteral("Deselect All"));
}

/// An application of this Linux system as the model lists it.
InstalledApp linuxApp(const char* name, AppOrigin origin, const char* package = "", const char* command = "")
{
    // The id is the path of the desktop entry. Size and version are fixed so that the expected
    // size line is the same for each application: 2048 bytes and "2.0-1" give "2.0-1 · 2 KB".
    InstalledApp a;
    a.id = QStringLiteral("/usr/share/applications/%1.desktop").arg(QLatin1String(name));
    a.name = QLatin1String(name);
    a.sizeBytes = 2048;
    a.origin = origin;
    a.version = QStringLiteral("2.0-1");
    a.iconName = QLatin1String(name);
    a.packageName = QLatin1String(package);
    a.removalCommand = QLatin1String(command);
    return a;
}

TEST_F(ScreenModel, ASystemApplicationSaysWhoRemovesItAndOnlyItsDataCanGo)
{
    QStringList drawn;
    // The source is set before the listing and records every name it is asked for, so the test can
    // tell drawing an icon from reusing one.
    screen.setIconSource([&drawn](const QString& name) {
        drawn << name;
        return QStringLiteral("data:") + name;
    });
    listed({linuxApp("vim", AppOrigin::system, "vim", "sudo apt remove vim"), linuxApp("mine", AppOrigin::userEntry),
            linuxApp("sys", AppOrigin::system, "", "flatpak uninstall --system org.example.Sys"),
            linuxApp("local", AppOrigin::system)});
    EXPECT_EQ(field(screen.appRows(), "icon"), QStringList({"data:vim", "data:mine", "data:sys", "data:local"}));
    // Building the rows a second time must not ask for icons again: four applications, four
    // requests.
    screen.appRows();
    EXPECT_EQ(drawn.size(), 4) << "each icon is drawn once";

    // The note depends on what is known about a system application: with a package it names it,
    // with only a command it speaks of every user, and with neither it drops the closing "to
    // remove it, run:". A user's own entry has no note and is the one that can be uninstalled.
    const struct
    {
        const char* id;
        bool uninstall;
        const char* note;
        const char* command;
    } cases[] = {
        {"vim", false,
         "Installed with the system package “vim”. Zelvix never removes system packages; to remove it, run:",
         "sudo apt remove vim"},
        {"sys", false, "Installed for every user of this system. Zelvix never removes it; to remove it, run:",
         "flatpak uninstall --system org.example.Sys"},
        {"local", false, "Installed for every user of this system. Zelvix never removes it.", ""},
        {"mine", true, "", ""},
    };
    for (const auto& c : cases) {
        screen.selectApp(QStringLiteral("/usr/share/applications/%1.desktop").arg(QLatin1String(c.id)));
        EXPECT_EQ(screen.uninstallEnabled(), c.uninstall) << c.id;
        EXPECT_EQ(screen.selectedSystemNote(), QString::fromUtf8(c.note)) << c.id;
        EXPECT_EQ(screen.selectedRemovalCommand(), QLatin1String(c.command)) << c.id;
        EXPECT_EQ(screen.selectedSizeText(), QStringLiteral("2.0-1 · 2 KB")) << c.id;
        EXPECT_EQ(screen.selectedIcon(), QStringLiteral("data:") + QLatin1String(c.id));
        screen.back();
    }
    screen.selectApp(QStringLiteral("/usr/share/applications/vim.desktop"));
    // The request itself is refused for a system application, so the rule does not rest on the
    // button being disabled.
    screen.requestUninstall();
    EXPECT_FALSE(screen.isConfirmingUninstall());
}

TEST_F(ScreenModel, ALateResultForAnotherApplicationChangesNothing)
{
    listed({app("Editor", 100, "com.example.editor"), app("Other", 5)});
    screen.selectApp(QStringLiteral("/Applications/Editor.app"));
    screen.back();
    screen.selectApp(QStringLiteral("/Applications/Other.app"));
    // The lookups are recorded in order of selection: the front one belongs to Editor, the back
    // one to Other. Editor's answers arrive while Other is selected and must be dropped, or Other
    // would show, and could lose, Editor's data.
    answer(model->leftoverLookups.front(),
           std::vector<AppLeftover>{item("Library/Caches/com.example.editor", 30)});
    answer(model->runningChecks.front(), true);
    EXPECT_TRUE(screen.leftoverRows().empty());
    EXPECT_FALSE(screen.isRunning());
    EXPECT_EQ(screen.selectedName(), QStringLiteral("Other"));

    // A reset started for Other and finished after Back leaves the list view alone.
    answer(model->leftoverLookups.back(), std::vector<AppLeftover>{item("Library/Logs/Other", 4)});
    screen.requestReset();
    screen.confirmReset();
    ASSERT_EQ(model->resets.size(), 1U);
    screen.back();
    // With no application selected, the finished reset shows no result and starts no lookup. The
    // count stays at the 2 lookups made by the two selections.
    answer(model->resets.front(), std::int64_t(4));
    EXPECT_FALSE(screen.hasSelectedApp());
    EXPECT_TRUE(screen.resultText().isEmpty());
    EXPECT_EQ(model->leftoverLookups.size(), 2U);
}

TEST_F(ScreenModel, UninstallRemovesTheApplicationOnlyWhenItsBundleWent)
{
    listed({app("Editor", 100, "com.example.editor"), app("Other", 5)});
    // The first round leaves the bundle in place, so the application stays selected and listed and
    // the second round can uninstall it again. Reversing the order would leave nothing to select.
    for (const bool bundleRemoved : {false, true}) {
        screen.selectApp(QStringLiteral("/Applications/Editor.app"));
        // Calls from the earlier round stay recorded, so back() is needed to reach the lookup this
        // selection has just started.
        answer(model->leftoverLookups.back(),
               std::vector<AppLeftover>{item("Library/Caches/e", 30), item("Library/Logs/e", 3)});
        screen.toggleLeftover(item("Library/Logs/e", 3).id);
        const std::size_t started = model->uninstalls.size();
        // Confirming without a preceding request does nothing. `started` is 0 in the first round
        // and 1 in the second, so the check compares with it and not with a fixed number.
        screen.confirmUninstall();
        EXPECT_EQ(model->uninstalls.size(), started) << "nothing runs without the confirmation";
        screen.requestUninstall();
        EXPECT_TRUE(screen.isConfirmingUninstall());
        EXPECT_EQ(screen.uninstallConfirmTitle(), QStringLiteral("Uninstall Editor?"));
        screen.confirmUninstall();
        ASSERT_EQ(model->uninstalls.size(), started + 1);
        // The unticked log is not handed over; only ticked leftovers go to the model.
        EXPECT_EQ(model->uninstalls.back().items, std::vector<AppLeftover>{item("Library/Caches/e", 30)});
        EXPECT_TRUE(screen.isUninstalling());
        EXPECT_FALSE(screen.uninstallEnabled());
        EXPECT_FALSE(screen.resetEnabled());

        // The freed size comes from the result: 30 bytes for the cache alone, 130 once the
        // bundle's 100 are added.
        answer(model->uninstalls.back(), UninstallResult{bundleRemoved ? 130 : 30, bundleRemoved});
        EXPECT_FALSE(screen.isUninstalling());
        EXPECT_EQ(screen.resultText(),
                  bundleRemoved ? QStringLiteral("Freed 130 bytes") : QStringLiteral("Freed 30 bytes"));
        EXPECT_EQ(screen.hasSelectedApp(), !bundleRemoved);
        EXPECT_EQ(field(screen.appRows(), "name").contains(QStringLiteral("Editor")), !bundleRemoved);
        // After a full uninstall the screen has already left the application; only the round that
        // kept the bundle has to go back itself.
        if (!bundleRemoved)
            screen.back();
    }
}

TEST_F(ScreenModel, ResetStaysOnTheApplicationWithItsNewData)
{
    listed({app("Editor", 100, "com.example.editor")});
    screen.selectApp(QStringLiteral("/Applications/Editor.app"));
    answer(model->leftoverLookups.back(), std::vector<AppLeftover>{item("Library/Caches/e", 2048)});
    screen.requestReset();
    screen.confirmReset();
    EXPECT_TRUE(screen.isResetting());
    answer(model->resets.back(), std::int64_t(2048));
    EXPECT_EQ(screen.resultText(), QStringLiteral("Application reset: 2 KB freed"));
    // A reset is followed by a second lookup, because the application remains and its data has
    // changed. What that lookup finds is ticked afresh, even at 0 bytes.
    ASSERT_EQ(model->leftoverLookups.size(), 2U);
    answer(model->leftoverLookups.back(), std::vector<AppLeftover>{item("Library/Caches/e", 0)});
    EXPECT_EQ(field(screen.leftoverRows(), "ticked"), QStringList({"true"}));
    EXPECT_TRUE(screen.hasSelectedApp());
}

// Unlike an application's own leftovers, orphaned data arrives unticked: its owner is only
// inferred, so the user picks each item. Sizes are 1000 + 24 + 100 = 1124 bytes, shown as 1 KB.
TEST_F(ScreenModel, OrphanedDataIsTickedByTheUserAndMovedAfterAConfirmation)
{
    listed({});
    screen.selectTab(Uninstaller::Tab::Orphaned);
    const std::vector<OrphanedAppGroup> groups = {
        {"lonely", "Lonely", {item("Library/Caches/Lonely", 1000), item("Library/Logs/lonely", 24)}},
        {"gone", "Gone", {item("Library/Caches/com.gone", 100)}},
    };
    answer(model->orphanScans.back(), groups);
    EXPECT_EQ(screen.orphanedState(), Uninstaller::OrphanedState::Results);
    EXPECT_EQ(screen.orphanedTotalText(), QStringLiteral("Orphaned files eating 1 KB of disk space"));
    EXPECT_FALSE(screen.orphanedMoveEnabled()) << "nothing is ticked after a scan";
    EXPECT_EQ(screen.orphanedMoveTitle(), QStringLiteral("Move selected to Trash (Zero KB)"));
    EXPECT_EQ(screen.orphanedAllOrNoneTitle(), QStringLiteral("Select All"));

    screen.toggleOrphanedGroup(QStringLiteral("lonely"));
    EXPECT_EQ(field(screen.orphanedGroupRows(), "ticked"), QStringList({"true", "false"}));
    // A group counts as ticked only while all of its items are, so removing one of Lonely's two
    // unticks the group.
    screen.toggleOrphanedItem(item("Library/Logs/lonely", 24).id);
    EXPECT_EQ(field(screen.orphanedGroupRows(), "ticked"), QStringList({"false", "false"}));
    // Gets from the partial selection to everything. Unticking "gone" next leaves Lonely's 1024
    // bytes, and only its name in the confirmation.
    screen.toggleAllOrphaned();
    EXPECT_EQ(screen.orphanedAllOrNoneTitle(), QStringLiteral("Deselect All"));
    EXPECT_EQ(screen.orphanedMoveTitle(), QStringLiteral("Move selected to Trash (1 KB)"));
    screen.toggleOrphanedGroup(QStringLiteral("gone"));
    EXPECT_EQ(screen.orphanedConfirmNames(), QStringLiteral("Lonely"));
    EXPECT_EQ(screen.orphanedConfirmMessage(),
              QStringLiteral(
                  "Items will be moved to the Trash (not permanently deleted). You'll free about 1 KB."));

    // As with uninstalling, a confirmation that was not asked for moves nothing.
    screen.confirmTrashOrphaned();
    EXPECT_TRUE(model->orphanMoves.empty());
    screen.requestTrashOrphaned();
    EXPECT_TRUE(screen.isConfirmingOrphanedMove());
    screen.confirmTrashOrphaned();
    ASSERT_EQ(model->orphanMoves.size(), 1U);
    EXPECT_EQ(model->orphanMoves.front().items, groups[0].items);
    // The items are still ticked at this point, but a second move cannot start while the first is
    // unanswered.
    EXPECT_FALSE(screen.orphanedMoveEnabled());
    answer(model->orphanMoves.front(), std::int64_t(1000));
    EXPECT_EQ(screen.resultText(), QStringLiteral("Freed 1 KB"));
    // A finished move scans again, so the results come from the disk and not from subtracting what
    // was moved. orphanScans.back() is therefore the second scan.
    EXPECT_EQ(screen.orphanedState(), Uninstaller::OrphanedState::Scanning);
    answer(model->orphanScans.back(), std::vector<OrphanedAppGroup>{});
    EXPECT_EQ(screen.orphanedState(), Uninstaller::OrphanedState::Empty);
}

TEST_F(ScreenModel, RevealAndPreviewGoToTheDesktop)
{
    screen.reveal(QStringLiteral("/home/ann/Library/Caches/x"));
    screen.previewFile(QStringLiteral("/home/ann/Library/Caches/run.sh"));
    EXPECT_EQ(revealer.revealed, QStringList({"/home/ann/Library/Caches/x"}));
    EXPECT_EQ(revealer.previewed, QStringList({"/home/ann/Library/Caches/run.sh"}));
}

// File names are bytes and need not be valid UTF-8. Acting on the displayed text could open a
// different file, so a row's id has to lead back to the recorded path.
TEST_F(ScreenModel, ARowHandsBackItsRecordsOwnBytesNeverItsText)
{
    listed({app("Editor", 100, "com.example.editor")});
    screen.selectApp(QStringLiteral("/Applications/Editor.app"));
    // Two leftovers that show alike: a stray byte and the U+FFFD its text form reads as.
    const auto leftover = [](const QByteArray& name) {
        AppLeftover made;
        made.listed.nativePath = platform::NativePath("/home/ann/Library/Caches/" + name);
        // The id is derived from the bytes of the path, not from its text, which keeps two names
        // that look alike apart.
        made.id = made.listed.nativePath.identifier();
        made.sizeBytes = 7;
        return made;
    };
    // The byte 0xFF is not valid UTF-8 and decodes to U+FFFD. Encoding that again takes three
    // bytes, so `odd` has 3 bytes and `sibling` 5, yet both display the same.
    const QByteArray odd = "x\xffy";
    const QByteArray sibling = QString::fromUtf8(odd).toUtf8();
    answer(model->leftoverLookups.front(), std::vector<AppLeftover>{leftover(odd), leftover(sibling)});
    const QStringList ids = field(screen.leftoverRows(), "itemId");
    ASSERT_EQ(ids.size(), 2);
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_EQ(field(screen.leftoverRows(), "shownPath"),
              QStringList({"~/Library/Caches/x\uFFFDy", "~/Library/Caches/x\uFFFDy"}));

    screen.reveal(ids[0]);
    screen.previewFile(ids[1]);

    ASSERT_EQ(revealer.revealedPaths.size(), 1);
    // Compares raw bytes: a round trip through QString would have turned the first path into its
    // sibling's.
    EXPECT_EQ(revealer.revealedPaths[0].bytes(), "/home/ann/Library/Caches/" + odd);
    ASSERT_EQ(revealer.previewedPaths.size(), 1);
    EXPECT_EQ(revealer.previewedPaths[0].bytes(), "/home/ann/Library/Caches/" + sibling);
}

TEST(AppUninstallerPresenterTexts, CountsPathsAndOrphanFilter)
{
    // This test does not use the fixture, so it sets and restores the default locale itself.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(Presenter::countText(0), QStringLiteral("0 items"));
    EXPECT_EQ(Presenter::countText(1), QStringLiteral("item"));
    EXPECT_EQ(Presenter::countText(2), QStringLiteral("2 items"));
    // The home directory is replaced wherever it occurs in the text, at the start and again at the
    // end of this path.
    EXPECT_EQ(Presenter::shownPath(QStringLiteral("/home/ann/a/home/ann"), home), QStringLiteral("~/a~"));
    const std::vector<OrphanedAppGroup> groups = {{"a", "Alpha", {item("x/one", 1)}},
                                                  {"b", "Beta", {item("y/ONE", 2)}}};
    // The filter also looks at item paths, trimmed and without regard to case: " one " finds both
    // "x/one" and "y/ONE". The next query matches an application name instead.
    EXPECT_EQ(Presenter::filteredOrphanedGroups(groups, QStringLiteral(" one ")).size(), 2U);
    EXPECT_EQ(Presenter::filteredOrphanedGroups(groups, QStringLiteral("alp")).front().appName,
              QStringLiteral("Alpha"));
    EXPECT_EQ(Presenter::filteredOrphanedGroups(groups, QString()).size(), 2U);
    QLocale::setDefault(QLocale::system());
}

TEST_F(ScreenModel, AUserEntryShowsAndCountsWhatGoesWithItAndWhenItWasLastUsed)
{
    InstalledApp mine = linuxApp("mine", AppOrigin::userEntry);
    mine.id = home + QStringLiteral("/.local/share/applications/mine.desktop");
    mine.ownItems = {home + QStringLiteral("/opt/mine")};
    mine.lastUse = QDateTime(QDate(2026, 3, 4), QTime(12, 0), Qt::UTC);
    InstalledApp vim = linuxApp("vim", AppOrigin::system, "vim", "sudo apt remove vim");
    vim.ownItems = {QStringLiteral("/usr/bin/vim")};
    listed({mine, vim});

    screen.selectApp(mine.id);
    EXPECT_EQ(screen.selectedOwnItems(), QStringList{QStringLiteral("~/opt/mine")});
    EXPECT_EQ(screen.selectedLastUseText(), QStringLiteral("Last used: Mar 4, 2026"));
    // One own item and no leftovers yet make a count of 1; the leftover that arrives next raises
    // it to 2.
    EXPECT_EQ(screen.uninstallConfirmMessage(),
              QStringLiteral("The app and item will be moved to the Trash (not permanently deleted)."))
        << "the program folder is counted before any data arrives";
    answer(model->leftoverLookups.front(), std::vector<AppLeftover>{item(".config/mine", 3)});
    EXPECT_EQ(screen.uninstallConfirmMessage(),
              QStringLiteral("The app and 2 items will be moved to the Trash (not permanently deleted)."));
    screen.back();

    // Nothing of an application we never remove is shown as going; no date is made up.
    screen.selectApp(vim.id);
    // The record does carry "/usr/bin/vim" as an own item, so the list is empty because of the
    // application's origin, not for want of data.
    EXPECT_TRUE(screen.selectedOwnItems().isEmpty());
    EXPECT_EQ(screen.selectedLastUseText(), QString());
}

TEST_F(ScreenModel, ATickChangesItsRowInPlace)
{
    listed({app("Editor", 100, "com.example.editor")});
    screen.selectApp(QStringLiteral("/Applications/Editor.app"));
    answer(model->leftoverLookups.front(), std::vector<AppLeftover>{item("Library/Caches/editor", 30), item("b", 2)});
    // Attached after the rows have arrived, so the log holds only what the tick causes: row 1
    // alone, and only its `ticked` field. Rebuilding the list would show up here as other changes.
    RowChangeLog leftovers(*screen.leftoverList());
    screen.toggleLeftover(item("b", 2).id);
    EXPECT_EQ(leftovers.log, QStringList{"~1..1 ticked"});

    screen.back();
    screen.selectTab(Uninstaller::Tab::Orphaned);
    answer(model->orphanScans.back(),
           std::vector<OrphanedAppGroup>{{"lonely", "Lonely", {item("Caches/Lonely", 1000), item("Logs/lonely", 24)}},
                                         {"gone", "Gone", {item("Caches/gone", 100)}}});
    RowChangeLog orphans(*screen.orphanedGroupList());
    // One of Lonely's two items leaves the group itself unticked, so only the set of ticked ids
    // changes. Ticking the other completes the group and changes both fields.
    screen.toggleOrphanedItem(item("Logs/lonely", 24).id);
    EXPECT_EQ(orphans.log, QStringList{"~0..0 tickedItemIds"});
    screen.toggleOrphanedItem(item("Caches/Lonely", 1000).id);
    EXPECT_EQ(orphans.log.last(), "~0..0 ticked tickedItemIds");
    EXPECT_EQ(field(screen.orphanedGroupRows(), "ticked"), QStringList({"true", "false"}));
}

} // namespace

// The screen must update texts it has already shown, without a new listing. The language setting
// is shared by the whole process, so the test sets it explicitly at the start.
TEST_F(ScreenModel, AnOpenScreenSpeaksTheLanguageTheUserSwitchesTo)
{
    // The screen stays open behind the settings while the language changes there.
    Settings::shared().setLanguage(AppLanguage::english);
    listed({app("Beta", 1'700'000), app("alpha", 120)});
    ASSERT_EQ(screen.sortTitle(), QStringLiteral("Size"));
    ASSERT_EQ(field(screen.appRows(), "sizeText"), QStringList({"1.7 MB", "120 bytes"}));
    int sortAnnounced = 0;
    QObject::connect(&screen, &AppUninstallerScreenModel::sortChanged, [&sortAnnounced] { ++sortAnnounced; });

    Settings::shared().setLanguage(AppLanguage::french);
    // The French texts are copied and English is restored before anything is checked, so a failing
    // expectation cannot leave later tests running in French.
    const QString sortInFrench = screen.sortTitle();
    const QStringList sizesInFrench = field(screen.appRows(), "sizeText");
    Settings::shared().setLanguage(AppLanguage::english);

    // One announcement for the switch to French and one for the switch back.
    EXPECT_EQ(sortAnnounced, 2);
    EXPECT_EQ(sortInFrench, QStringLiteral("Taille"));
    EXPECT_EQ(sizesInFrench, QStringList({"1.7 Mo", "120 octets"}));
    EXPECT_EQ(field(screen.appRows(), "sizeText"), QStringList({"1.7 MB", "120 bytes"}));
}
