/*
 * Drives the command palette without a window or real system tools: its catalogue of rows, the
 * search filter, the highlight and the running of a chosen row. The catalogue and filter tests
 * work on plain lists of actions, while the others build a CommandPaletteState, call it as the
 * keyboard or a click would, and watch its signals. RecordingServices stands in for the tools, and
 * spy keeps what each signal carried. The interface language in Settings::shared() is common to
 * all tests, so a test that changes it has to leave English behind, because others search for
 * English texts without setting it. Tools run on another thread, so their results are awaited
 * before they are checked.
 */
#include "CommandPaletteState.h"
#include "EventWait.h"
#include "InLanguage.h"
#include "preferences/Settings.h"

#include <QCoreApplication>
#include <QThread>
#include <QVariant>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

using namespace zelvix;

namespace {

using zelvix::test::waitUntil;

/// Palette operations that record what ran and on which thread.
struct RecordingServices
{
    // Atomic because the tool callbacks run off the main thread while the test reads these values
    // on it.
    std::atomic<int> flushes = 0;
    std::atomic<int> vacuums = 0;
    std::atomic<bool> flushOnMainThread = false;
    // A plain int, so the beep has to be called on the thread that reads it, or with the two
    // otherwise synchronised.
    int beeps = 0;
    // While true, flushDNS does not return, which lets a test inspect the palette in the middle of
    // a run.
    std::atomic<bool> holdTools = false;

    // The callbacks capture this, so the recorder must outlive the palette state that holds them.
    // The tests declare the recorder first, which destroys it last.
    CommandPaletteManager::Services services()
    {
        CommandPaletteManager::Services s;
        s.flushDNS = [this] {
            flushOnMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
            // Polls every 5 ms until the test clears the flag. The count goes up only afterwards,
            // so flushes tells how many runs finished, not how many started.
            while (holdTools)
                QThread::msleep(5);
            ++flushes;
        };
        s.vacuumMail = [this] {
            // Counted before the throw, so the test can tell a tool that ran and failed from one
            // that never ran.
            ++vacuums;
            throw std::runtime_error("Mail is running");
        };
        s.beep = [this] { ++beeps; };
        return s;
    }
};

// Reduces actions to their ids, so that one comparison checks both which rows are present and
// their order.
QStringList ids(const std::vector<CommandPaletteAction>& actions)
{
    QStringList list;
    for (const CommandPaletteAction& action : actions)
        list.append(action.id);
    return list;
}

/// The catalogue as it opens in `language` (Polish unless told), the interface language
/// going back to English after.
std::vector<CommandPaletteAction> catalogue(AppLanguage language = AppLanguage::polish)
{
    // English is back before the caller sees the rows, so the texts in the returned actions must
    // already be fixed when buildActions returns. Tests rely on this to hold Polish rows under an
    // English interface.
    Settings::shared().setLanguage(language);
    // The callbacks do nothing and the services are left at their defaults, because these actions
    // are only read and filtered, not run.
    auto actions = CommandPaletteManager::buildActions([](MenuBarView::Tab) {}, [] {}, [] {}, [] {},
                                                       CommandPaletteManager::Services{});
    Settings::shared().setLanguage(AppLanguage::english);
    return actions;
}

/// Records each emission of one signal with its first argument.
struct Spy
{
    // One entry for each emission, in order. A signal without arguments leaves an invalid QVariant
    // as its entry.
    QVariantList arguments;
    int count() const { return int(arguments.size()); }
    // Needs at least one recorded emission, as back() on an empty list is undefined.
    QVariant last() const { return arguments.back(); }
};

// Connects a recorder to the signal and returns it. The connected lambda shares ownership, so the
// recorder lives as long as the connection or the caller needs it. Emissions made before this call
// are not counted.
template <typename Signal> std::shared_ptr<Spy> spy(CommandPaletteState& state, Signal signal)
{
    auto recorded = std::make_shared<Spy>();
    QObject::connect(&state, signal, [recorded](auto... args) {
        QVariantList values{QVariant::fromValue(args)...};
        // The placeholder for a signal without arguments keeps count() right: closeRequested
        // carries nothing, yet each emission has to add one entry.
        recorded->arguments.append(values.isEmpty() ? QVariant() : values.first());
    });
    return recorded;
}

} // namespace

TEST(CommandPaletteTest, CatalogueHasTwelveActionsInOrderEachWithABadge)
{
    const auto actions = catalogue();
    // The order is part of the contract, as other tests pick rows by position, for example 5 for
    // nav.cleanUP.
    EXPECT_EQ(ids(actions),
              (QStringList{"action.smartCare", "action.purgeRAM", "action.flushDNS", "action.vacuumMail",
                           "action.exportReport", "nav.cleanUP", "nav.guard", "nav.apps", "nav.tools",
                           "tool.shredder", "tool.battery", "tool.networkDoctor"}));
    QStringList badges;
    for (const auto& action : actions) {
        // Fatal on purpose, because the next line dereferences the optional.
        ASSERT_TRUE(action.badgeText.has_value());
        badges.append(*action.badgeText);
    }
    EXPECT_EQ(badges, (QStringList{"1-Click", "RAM", "DNS", "Mail", "Audyt", "Karta 2", "Karta 3", "Karta 4",
                                   "Karta 5", "Shredder", "Bateria", "Wi-Fi"}));
    // Position 6 is nav.guard and position 2 on the next line is action.flushDNS, by the order
    // checked above.
    EXPECT_EQ(actions[6].category, CommandPaletteCategory::security);
    EXPECT_EQ(actions[2].icon, "bolt.badge.clock.fill");
}

TEST(CommandPaletteTest, RowsAreReadInTheLanguageThePaletteOpensIn)
{
    struct Case
    {
        AppLanguage language;
        // Zero-based position in the unfiltered catalogue, the same in each language.
        int row;
        const char* title;
        const char* subtitle;
        const char* badge;
    };
    const Case cases[] = {
        {AppLanguage::english, 1, "Free Up RAM", "Release inactive memory cache and app buffers right away", "RAM"},
        {AppLanguage::polish, 1, "Uwolnij Pamięć RAM",
         "Natychmiastowe zwolnienie nieaktywnej pamięci podręcznej i buforów aplikacji", "RAM"},
        {AppLanguage::english, 5, "Go to: Disk Cleanup",
         "Smart Clean, space hogs, duplicates, large files and storage lens", "Tab 2"},
        {AppLanguage::polish, 5, "Przejdź do: Oczyszczanie Dysku (Clean UP)",
         "Smart Clean, pożeracze miejsca, duplikaty, duże pliki i storage lens", "Karta 2"},
        {AppLanguage::english, 10, "Battery Health & Power",
         "Cycle count, cell wear, temperature, charger power and Low Power Mode", "Battery"},
        {AppLanguage::german, 4, "Zustandsbericht des Computers erstellen",
         "Umfassende Prüfung von Hardware, Akku, SSD, Guard-Sicherheit und Netzwerk", "Prüfung"},
    };
    for (const Case& c : cases) {
        const auto actions = catalogue(c.language);
        const CommandPaletteAction& action = actions[std::size_t(c.row)];
        SCOPED_TRACE(action.id.toStdString() + " " + AppLanguages::rawValue(c.language).toStdString());
        EXPECT_EQ(action.title, QString::fromUtf8(c.title));
        EXPECT_EQ(action.subtitle, QString::fromUtf8(c.subtitle));
        // Compares the optional with a plain string, so a missing badge fails the check instead of
        // being dereferenced.
        EXPECT_EQ(action.badgeText, QString::fromUtf8(c.badge));
    }
}

TEST(CommandPaletteTest, AnOpenPaletteRereadsItsRowsWhenTheLanguageChanges)
{
    CommandPaletteState state(CommandPaletteManager::Services{});
    state.setSearchText("RAM");
    ASSERT_FALSE(state.rows().isEmpty());
    // Row 0 is another action that also matches "RAM"; the one for freeing memory comes second, as
    // in the filter table below.
    EXPECT_EQ(state.rows()[1].title, QStringLiteral("Free Up RAM"));
    int rowChanges = 0;
    QObject::connect(&state, &CommandPaletteState::rowsChanged, [&] { ++rowChanges; });
    Settings::shared().setLanguage(AppLanguage::polish);
    // Checked right after setLanguage with no event processing between, so the rows must be reread
    // within that call, and with a single notification.
    EXPECT_EQ(rowChanges, 1);
    EXPECT_EQ(state.searchText(), QStringLiteral("RAM"));
    EXPECT_EQ(state.rows()[1].title, QString::fromUtf8("Uwolnij Pamięć RAM"));
    Settings::shared().setLanguage(AppLanguage::english);
}

TEST(CommandPaletteTest, FilteredActionsTable)
{
    // Polish rows while the interface is back in English, so the Polish queries below test the
    // texts stored in the rows and the Polish group names.
    const auto actions = catalogue();
    const QStringList all = ids(actions);
    struct Case
    {
        const char* query;
        QStringList expected;
    };
    // A query of whitespace alone counts as empty and returns all rows. Otherwise the spaces are
    // part of the search: "ram" finds four rows, " ram" only the two with a space before it, and
    // "ram " just one. "BEZPIECZEŃSTWO" also shows that case is ignored for letters beyond ASCII.
    const Case cases[] = {
        {"", all},
        {"  \t ", all},
        {"ram", {"action.smartCare", "action.purgeRAM", "nav.apps", "tool.networkDoctor"}},
        {" ram", {"action.smartCare", "action.purgeRAM"}},
        {"ram ", {"action.smartCare"}},
        {"Nawigacja", {"nav.cleanUP", "nav.apps", "nav.tools"}},
        {"DNS", {"action.flushDNS"}},
        {"1-Click", {}},                                    // badges are not searched
        {"BEZPIECZEŃSTWO", {"nav.guard", "tool.shredder"}}, // through the category only
    };
    for (const Case& c : cases)
        EXPECT_EQ(ids(CommandPaletteState::filteredActions(actions, QString::fromUtf8(c.query))), c.expected)
            << "query: " << c.query;
}

TEST(CommandPaletteTest, GroupsAreFoundByTheirNameInTheInterfaceLanguage)
{
    // Built once in Polish and kept while the interface language changes, so a hit for
    // "Sicherheit" can come only from the group's name and not from a row's text.
    const auto actions = catalogue();
    struct Case
    {
        AppLanguage language;
        const char* query;
        QStringList expected;
    };
    // A group answers to its name in the current language and in Polish. That is why "security"
    // finds two rows in English but none in German.
    const Case cases[] = {
        {AppLanguage::english, "security", {"nav.guard", "tool.shredder"}},
        {AppLanguage::german, "Sicherheit", {"nav.guard", "tool.shredder"}},
        {AppLanguage::german, "security", {}},
        // The Polish names stay searchable in every language, like the rows' own texts.
        {AppLanguage::english, "Bezpieczeństwo", {"nav.guard", "tool.shredder"}},
    };
    for (const Case& c : cases) {
        Settings::shared().setLanguage(c.language);
        EXPECT_EQ(ids(CommandPaletteState::filteredActions(actions, QString::fromUtf8(c.query))), c.expected)
            << AppLanguages::rawValue(c.language).toStdString() << " query: " << c.query;
    }
    // A language the loop did not use, to check that the title follows the setting at the moment
    // of the call.
    Settings::shared().setLanguage(AppLanguage::russian);
    EXPECT_EQ(CommandPaletteCategories::title(CommandPaletteCategory::diagnostics),
              QString::fromUtf8("Диагностика и инструменты"));
    Settings::shared().setLanguage(AppLanguage::english);
}

TEST(CommandPaletteTest, TypingResetsTheHighlightAndArrowsStayInTheList)
{
    CommandPaletteState state(CommandPaletteManager::Services{});
    EXPECT_EQ(state.rows().size(), 12);
    // Two steps down move the highlight from 0 to 2, so the reset caused by typing below is
    // visible.
    state.moveSelection(1);
    state.moveSelection(1);
    EXPECT_EQ(state.selectedIndex(), 2);
    state.setSearchText("ram");
    EXPECT_EQ(state.selectedIndex(), 0);
    EXPECT_EQ(state.rows().size(), 4);
    // The move is clamped, not wrapped: with four rows, 0 + 10 stops at the last index, 3, and 3 -
    // 10 stops at 0.
    state.moveSelection(10);
    EXPECT_EQ(state.selectedIndex(), 3);
    state.moveSelection(-10);
    EXPECT_EQ(state.selectedIndex(), 0);
    state.setSearchText("1-Click");
    EXPECT_TRUE(state.rows().isEmpty());
    // With no rows there is no last index to clamp to, and the highlight has to stay at 0 rather
    // than become -1.
    state.moveSelection(1);
    EXPECT_EQ(state.selectedIndex(), 0);
    auto closed = spy(state, &CommandPaletteState::closeRequested);
    state.runSelected(); // nothing to run
    EXPECT_EQ(closed->count(), 0);
    state.setSearchText("");
    EXPECT_EQ(state.rows().size(), 12);
}

TEST(CommandPaletteTest, NavigationActionsSelectTheirTabThenClose)
{
    // In Polish, so the rows are found by their Polish words.
    const test::InLanguage polish(AppLanguage::polish);
    CommandPaletteState state(CommandPaletteManager::Services{});
    auto tabs = spy(state, &CommandPaletteState::selectTabRequested);
    auto closed = spy(state, &CommandPaletteState::closeRequested);
    auto smartCare = spy(state, &CommandPaletteState::runSmartCareRequested);
    auto report = spy(state, &CommandPaletteState::openSystemReportRequested);

    state.setSearchText("DoD 5220");
    // Fatal, because runSelected would otherwise run some other row and the tab check would
    // mislead.
    ASSERT_EQ(state.filtered().front().id, "tool.shredder");
    state.runSelected();
    ASSERT_EQ(tabs->count(), 1);
    // Opens the tab, not the shredder.
    EXPECT_EQ(tabs->arguments.at(0).value<MenuBarView::Tab>(), MenuBarView::Tab::tools);
    EXPECT_EQ(closed->count(), 1);

    const std::pair<const char*, MenuBarView::Tab> navigation[] = {
        {"Przejdź do: Oczyszczanie", MenuBarView::Tab::cleanup},
        {"Tarcza Ochronna", MenuBarView::Tab::guardTab},
        {"Menedżer Aplikacji", MenuBarView::Tab::apps},
        {"Narzędzia Systemowe", MenuBarView::Tab::tools},
    };
    // run(0) takes the first filtered row, so each query must put its navigation row at the top.
    for (const auto& [query, tab] : navigation) {
        state.setSearchText(QString::fromUtf8(query));
        state.run(0);
        // The recorder still holds the tabs of the earlier runs, so only the newest entry is
        // compared.
        EXPECT_EQ(tabs->last().value<MenuBarView::Tab>(), tab) << query;
    }
    state.setSearchText("Smart Care");
    state.run(0);
    EXPECT_EQ(smartCare->count(), 1);
    state.setSearchText("Raport");
    state.run(0);
    EXPECT_EQ(report->count(), 1);
    // One close for each run: the shredder, four navigation rows, Smart Care and the report make
    // 7. They are counted without waiting, so these actions close the palette within the call.
    EXPECT_EQ(closed->count(), 7);
}

TEST(CommandPaletteTest, PurgeBeepsAfterAskingTheWindowThenCloses)
{
    RecordingServices recording;
    const test::InLanguage polish(AppLanguage::polish);
    CommandPaletteState state(recording.services());
    QStringList order;
    QObject::connect(&state, &CommandPaletteState::purgeRAMRequested, [&] { order << "purge"; });
    // Writes down the beep count at the moment of closing. The 1 in the expected text shows that
    // the beep came before the close, which a check after the run could not tell.
    QObject::connect(&state, &CommandPaletteState::closeRequested,
                     [&] { order << QString("close after %1 beeps").arg(recording.beeps); });
    state.setSearchText("Uwolnij");
    state.runSelected();
    EXPECT_EQ(order, (QStringList{"purge", "close after 1 beeps"}));
}

TEST(CommandPaletteTest, ToolActionsRunOffTheMainThreadAndCloseOnlyAfterTheBeep)
{
    RecordingServices recording;
    // Set before the run starts, so the tool cannot finish before the checks on the running state.
    recording.holdTools = true;
    CommandPaletteState state(recording.services());
    auto closed = spy(state, &CommandPaletteState::closeRequested);

    state.setSearchText("Flush DNS");
    state.runSelected();
    EXPECT_TRUE(state.isRunning());
    state.run(0); // a second click while the tool runs is ignored
    // Delivers whatever is already queued, so a close sent too early would show up in the next
    // check.
    QCoreApplication::processEvents();
    EXPECT_EQ(closed->count(), 0);
    EXPECT_EQ(recording.beeps, 0);
    recording.holdTools = false;
    // The tool ends on another thread, so its completion has to be waited for; checking at once
    // would race with it.
    ASSERT_TRUE(waitUntil([&] { return closed->count() == 1; }));
    // Also proves that the second click started nothing, since a second run would have raised the
    // count to 2.
    EXPECT_EQ(recording.flushes, 1);
    EXPECT_FALSE(recording.flushOnMainThread);
    EXPECT_EQ(recording.beeps, 1);
    EXPECT_FALSE(state.isRunning());

    // A Mail compaction that throws still beeps and closes.
    state.setSearchText("VACUUM");
    state.runSelected();
    ASSERT_TRUE(waitUntil([&] { return closed->count() == 2; }));
    EXPECT_EQ(recording.vacuums, 1);
    // The count carries on from the first tool: one beep for the flush and one for the failed
    // compaction.
    EXPECT_EQ(recording.beeps, 2);
}
