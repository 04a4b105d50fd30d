/*
 * Checks what a process row and the process inspector show for a given snapshot: badges, buttons,
 * metric cards, the path card and the copy confirmation. Most tests build a ProcessInfoEntry or a
 * set of row flags by hand, change one or two fields and compare the presenter's answer with a
 * table. Captions depend on the language held in the shared Settings, so the fixture sets it
 * before each test, while number formats come from a locale passed in. The last test leaves the
 * hand-made entries and sends this very process through the real process list and descriptor
 * listing.
 */
#include "FakeDashboardClock.h"
#include "FakePasteboard.h"
#include "PathCopyConfirmation.h"
#include "linux/ProcfsProcessTable.h"
#include "details/ProcessDetailRowPresenter.h"
#include "ProcessInspectorPresenter.h"
#include "monitoring/ProcessList.h"
#include "ProcessPagePresenters.h"
#include "preferences/Settings.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <optional>

using namespace zelvix;
using namespace std::chrono_literals;

namespace {

namespace Row = ProcessDetailRowPresenter;
namespace Inspector = ProcessInspectorPresenter;

class ProcessRowAndInspectorTest : public ::testing::Test
{
protected:
    // The language lives in a shared object and some tests leave it on Polish or German, so each
    // test has to start by putting English back.
    void SetUp() override { Settings::shared().setLanguage(AppLanguage::english); }
};

TEST_F(ProcessRowAndInspectorTest, RowBadgesAndButtons)
{
    // Starts from a process that may be quit, since that is the ordinary case, and lets each row
    // change just the flags it is about.
    const auto flags = [](auto change) {
        ProcessRowFlags f;
        f.canQuit = true;
        change(f);
        return f;
    };
    // The rows show the order of the five button flags: rejuvenate, efficiency, pause, inspect,
    // quit. A process that cannot be quit keeps inspect alone, and one without callbacks keeps
    // quit alone. Badge and buttons are decided separately, so a row can wear one state's badge
    // and still have its buttons limited by another.
    const struct
    {
        const char* name;
        ProcessRowFlags flags;
        ProcessStatusBadge badge;
        ProcessRowButtons buttons;
    } cases[] = {
        {"plain", flags([](auto&) {}), ProcessStatusBadge::None, {true, true, true, true, true}},
        {"protected: inspect only", flags([](auto& f) { f.canQuit = false; }), ProcessStatusBadge::None,
         {false, false, false, true, false}},
        {"paused", flags([](auto& f) { f.isPaused = true; }), ProcessStatusBadge::Paused,
         {false, false, true, true, true}},
        {"zombie keeps its pause", flags([](auto& f) { f.isZombie = true; }), ProcessStatusBadge::Zombie,
         {false, true, true, true, true}},
        {"unresponsive leak suspect", flags([](auto& f) {
             // Two flags compete for one badge here, and being unresponsive wins over the leak
             // suspicion. Neither flag takes a button away.
             f.isUnresponsive = true;
             f.isLeakSuspect = true;
         }),
         ProcessStatusBadge::Unresponsive, {true, true, true, true, true}},
        {"paused leak suspect", flags([](auto& f) {
             // The leak badge hides the paused one, yet the pause still switches off the first two
             // buttons, so the buttons cannot be derived from the badge.
             f.isPaused = true;
             f.isLeakSuspect = true;
         }),
         ProcessStatusBadge::Leak, {false, false, true, true, true}},
        {"thread bloat over paused", flags([](auto& f) {
             // Thread bloat also outranks paused, with the same two buttons off as for any paused
             // process.
             f.isThreadBloated = true;
             f.isPaused = true;
         }),
         ProcessStatusBadge::ThreadBloat, {false, false, true, true, true}},
        {"no callbacks", flags([](auto& f) {
             // With the four callbacks gone, their buttons go too even though the process may be
             // quit; quitting depends on canQuit and needs no callback flag here.
             f.hasRejuvenate = f.hasToggleEfficiency = f.hasTogglePause = f.hasInspect = false;
         }),
         ProcessStatusBadge::None, {false, false, false, false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Row::statusBadge(c.flags), c.badge);
        EXPECT_EQ(Row::buttons(c.flags), c.buttons);
    }
}

TEST_F(ProcessRowAndInspectorTest, DetailLineBadgesShowWithoutTheirText)
{
    // The unresponsive flag is there for the last row alone: it earns a status badge, which must
    // not push the efficiency and guardian badges off the detail line.
    const auto flags = [](bool efficiency, bool guardian, bool unresponsive = false) {
        ProcessRowFlags f;
        f.canQuit = true;
        f.isEfficiencyMode = efficiency;
        f.isProtectedByGuardian = guardian;
        f.isUnresponsive = unresponsive;
        return f;
    };
    const QString text = QStringLiteral("⏱ 0:01.00 • 3 th");
    // The four line flags read: line shown, text shown, efficiency badge, guardian badge. The line
    // appears as soon as one of the other three is present, so an empty text with one badge gives
    // {true, false, ...} and an empty text with no badge gives no line at all.
    const struct
    {
        const char* name;
        QString subDetail;
        ProcessRowFlags flags;
        ProcessDetailLine line;
    } cases[] = {
        {"nothing: no line", QString(), flags(false, false), {false, false, false, false}},
        {"text only", text, flags(false, false), {true, true, false, false}},
        {"efficiency without text", QString(), flags(true, false), {true, false, true, false}},
        {"guardian without text", QString(), flags(false, true), {true, false, false, true}},
        {"both badges without text", QString(), flags(true, true), {true, false, true, true}},
        {"text and both badges", text, flags(true, true), {true, true, true, true}},
        {"badges beside a status badge", QString(), flags(true, true, true), {true, false, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Row::detailLine(c.subDetail, c.flags), c.line);
    }
}

TEST_F(ProcessRowAndInspectorTest, AnUnresponsiveQuitButtonStaysRedUnderThePointer)
{
    // The first argument is the unresponsive state and the second the pointer being over the
    // button. The state is looked at first, so hovering changes the look of a responsive process
    // and leaves an unresponsive one as it is.
    EXPECT_EQ(Row::quitLook(true, true), ProcessQuitLook::Unresponsive);
    EXPECT_EQ(Row::quitLook(true, false), ProcessQuitLook::Unresponsive);
    EXPECT_EQ(Row::quitLook(false, true), ProcessQuitLook::Hovered);
    EXPECT_EQ(Row::quitLook(false, false), ProcessQuitLook::Plain);
    // The caller's own caption is used for a responsive process; an unresponsive one replaces it
    // with the force wording.
    EXPECT_EQ(Row::quitText(true, QStringLiteral("Quit")), QStringLiteral("Force Quit"));
    EXPECT_EQ(Row::quitText(false, QStringLiteral("Quit")), QStringLiteral("Quit"));
}

// The baseline entry that the inspector tests modify. It leaves the footprint, the resident size
// and the growth unset, so both memory cards fall back to memoryBytes and read 3 MB until a row
// fills those fields in. The pid 4242 reappears in the expected /proc paths.
ProcessInfoEntry inspected()
{
    ProcessInfoEntry e;
    e.id = 4242;
    e.parentPid = 1;
    e.name = QStringLiteral("worker");
    e.memoryBytes = 3 * 1048576;
    e.cpuTime = QStringLiteral("1:02.50");
    return e;
}

/// The entry's own counts as a listing of its descriptors gave them.
platform::DescriptorCounts listed(const ProcessInfoEntry& e)
{
    return {e.openFileCount, e.openSocketCount, e.totalFdCount};
}

TEST_F(ProcessRowAndInspectorTest, InspectorCardsAtTheirThresholds)
{
    // A fixed locale keeps the decimal separators and unit texts from following the machine the
    // test runs on.
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    // emplace returns a reference to the stored value, so this one statement gives both the
    // footprint and memoryBytes 2048 bytes. The resident size is set to 5 MB, which lets the two
    // rows using this helper prove that cards 4 and 5 read different fields.
    const auto residentAndFootprint = [](ProcessInfoEntry& e) {
        e.residentBytes = 5 * 1048576;
        e.memoryBytes = e.physicalFootprintBytes.emplace(2048);
    };
    // Each row names the card it looks at by its position, so the order of the inspector's cards
    // is part of what is tested. Limits are exclusive: 80 threads and 350 descriptors pass, 81 and
    // 351 warn, and pid 1 may have 81 threads without a warning. Growth is mentioned when
    // positive, so 0 and -1 both keep the plain caption. A null value means the text is not
    // compared, as for the architecture card.
    const struct
    {
        const char* name;
        std::function<void(ProcessInfoEntry&)> change;
        int card;
        const char* value;
        const char* sub;
        bool warning;
    } cases[] = {
        {"80 threads", [](auto& e) { e.threadCount = 80; }, 3, "80", "Pthreads", false},
        {"81 threads", [](auto& e) { e.threadCount = 81; }, 3, "81", "High Threads", true},
        {"81 threads on pid 1", [](auto& e) { e.threadCount = 81; e.id = 1; }, 3, "81", "Pthreads", false},
        {"350 descriptors", [](auto& e) { e.totalFdCount = 350; e.openFileCount = 300; e.openSocketCount = 50; },
         8, "350", "300 files • 50 sockets", false},
        {"351 descriptors", [](auto& e) { e.totalFdCount = 351; }, 8, "351", "FD Leak Suspect (>350)", true},
        {"nice 0", [](auto& e) { e.nicePriority = 0; }, 9, "0 (Standard)", "Scheduler nice level", false},
        {"nice -5", [](auto& e) { e.nicePriority = -5; }, 9, "-5 (High Priority)", "Scheduler nice level", false},
        {"nice 10", [](auto& e) { e.nicePriority = 10; }, 9, "+10 (Efficiency)", "Scheduler nice level", false},
        {"no footprint", [](auto&) {}, 4, "3 MB", "Anonymous memory + swap", false},
        {"footprint", [](auto& e) { e.physicalFootprintBytes = 2048; }, 4, "2 KB", "Anonymous memory + swap", false},
        {"growth 0", [](auto& e) { e.memoryGrowthBytes = 0; }, 5, "3 MB", "RSS resident", false},
        {"growth -1", [](auto& e) { e.memoryGrowthBytes = -1; }, 5, "3 MB", "RSS resident", false},
        {"growth 1", [](auto& e) { e.memoryGrowthBytes = 1; }, 5, "3 MB", "+ 1 byte", false},
        {"leak suspect", [](auto& e) { e.isLeakSuspect = true; }, 5, "3 MB", "RSS resident", true},
        // ps's RSS (anonymous, file and shared pages), not the footprint memoryBytes became.
        {"resident size beside a smaller footprint", residentAndFootprint, 5, "5 MB", "RSS resident", false},
        {"footprint beside a larger resident size", residentAndFootprint, 4, "2 KB", "Anonymous memory + swap", false},
        {"CPU 12.345", [](auto& e) { e.cpuPercent = 12.345; }, 2, "12.3%", "CPU Time: 1:02.50", false},
        {"pid", [](auto&) {}, 0, "4242", "Parent PID: 1", false},
        {"architecture", [](auto&) {}, 1, nullptr, "Linux ELF", false},
        // Both disk figures come from the kernel's accounting file of the process itself.
        {"disk read", [](auto& e) { e.diskReadBytes = 4096; }, 6, "4 KB", "/proc/4242/io", false},
        {"disk write", [](auto& e) { e.diskWriteBytes = 8192; }, 7, "8 KB", "/proc/4242/io", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh entry for each row, so that one row's change cannot leak into the next.
        ProcessInfoEntry e = inspected();
        c.change(e);
        const QList<InspectorMetricCard> cards = Inspector::cards(e, listed(e), en);
        // Stops the test when the count is off, because the lines below index straight into the
        // list.
        ASSERT_EQ(cards.size(), 10);
        if (c.value)
            EXPECT_EQ(cards[c.card].value, QString::fromUtf8(c.value));
        EXPECT_EQ(cards[c.card].sub, QString::fromUtf8(c.sub));
        EXPECT_EQ(cards[c.card].isWarning, c.warning);
    }
    // The interface is still English here, yet the Polish locale turns 12.345 into "12,3%": the
    // number format follows the locale argument and not the language setting.
    ProcessInfoEntry e = inspected();
    e.cpuPercent = 12.345;
    EXPECT_EQ(Inspector::cards(e, listed(e), QLocale(QLocale::Polish, QLocale::Poland))[2].value,
              QStringLiteral("12,3%"));
    EXPECT_EQ(Inspector::identifierLine(e), QStringLiteral("PID: 4242 • PPID: 1"));
    // The largest unsigned count does not fit a signed 64-bit number. The resident card, which
    // falls back to memoryBytes here, must still produce some text for it.
    e.memoryBytes = std::numeric_limits<std::uint64_t>::max();
    EXPECT_FALSE(Inspector::cards(e, listed(e), en)[5].value.isEmpty());
}

TEST_F(ProcessRowAndInspectorTest, InspectorCaptionsFollowTheInterfaceLanguage)
{
    // The locale stays the same in all three rows while the language changes, so a difference in
    // the captions can come from the language setting alone.
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    // One entry serves all the rows. Its descriptor counts stay 10 files and 2 sockets, and each
    // row overwrites just the nice value.
    ProcessInfoEntry e = inspected();
    e.totalFdCount = 12;
    e.openFileCount = 10;
    e.openSocketCount = 2;
    struct Case
    {
        AppLanguage language;
        std::int32_t nice;
        const char* niceValue;
        const char* niceSub;
        const char* descriptorsSub;
        const char* residentSub;
    };
    // The three nice values also cover the three labels: below zero is high priority, zero is
    // standard, and above zero is efficiency and gets a plus sign. Polish places the descriptor
    // counts after their nouns, so the whole phrase has to come from the text table and cannot be
    // put together from translated words.
    const Case cases[] = {
        {AppLanguage::english, -5, "-5 (High Priority)", "Scheduler nice level", "10 files • 2 sockets", "RSS resident"},
        {AppLanguage::polish, 10, "+10 (Oszczędny)", "Poziom nice planisty", "pliki: 10 • gniazda: 2", "RSS w pamięci"},
        {AppLanguage::german, 0, "0 (Standard)", "Nice-Wert des Schedulers", "10 Dateien • 2 Sockets", "RSS im Speicher"},
    };
    for (const Case& c : cases) {
        // Has to come before the cards are built, since their texts are worded in the language set
        // at that moment.
        Settings::shared().setLanguage(c.language);
        SCOPED_TRACE(AppLanguages::rawValue(c.language).toStdString());
        e.nicePriority = c.nice;
        const QList<InspectorMetricCard> cards = Inspector::cards(e, listed(e), en);
        EXPECT_EQ(cards[9].value, QString::fromUtf8(c.niceValue));
        EXPECT_EQ(cards[9].sub, QString::fromUtf8(c.niceSub));
        EXPECT_EQ(cards[8].sub, QString::fromUtf8(c.descriptorsSub));
        EXPECT_EQ(cards[5].sub, QString::fromUtf8(c.residentSub));
    }
}

// The descriptor card shows only what a listing counted: a listing that could not be made, or
// one that counted the total alone, never reads as zero files and sockets.
TEST_F(ProcessRowAndInspectorTest, InspectorShowsOnlyTheDescriptorsThatWereRead)
{
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    // The fourth member of DescriptorCounts, false in three rows, says that files and sockets were
    // not told apart. Then the total is still shown and the caption says so, unlike {0, 0, 0},
    // where the zeros are a real count. A total over 350 puts the leak warning in the caption's
    // place, as the row with 400 shows. With no listing at all, the caption names the directory
    // that would have been read.
    const struct
    {
        const char* name;
        AppLanguage language;
        std::optional<platform::DescriptorCounts> descriptors;
        const char* value;
        const char* sub;
        bool warning;
    } cases[] = {
        {"read", AppLanguage::english, platform::DescriptorCounts{7, 3, 12}, "12", "7 files • 3 sockets", false},
        {"read, none open", AppLanguage::english, platform::DescriptorCounts{0, 0, 0}, "0", "0 files • 0 sockets",
         false},
        {"not read", AppLanguage::english, std::nullopt, "Unavailable", "/proc/4242/fd", false},
        {"not read, Polish", AppLanguage::polish, std::nullopt, "Niedostępne", "/proc/4242/fd", false},
        {"links refused: the total alone", AppLanguage::english, platform::DescriptorCounts{0, 0, 12, false}, "12",
         "Unavailable", false},
        {"links refused, Polish", AppLanguage::polish, platform::DescriptorCounts{0, 0, 12, false}, "12",
         "Niedostępne", false},
        {"past the leak count: the total alone", AppLanguage::english, platform::DescriptorCounts{0, 0, 400, false},
         "400", "FD Leak Suspect (>350)", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Settings::shared().setLanguage(c.language);
        ProcessInfoEntry e = inspected();
        e.totalFdCount = 99; // what a row may carry; the card shows the listing's
        const InspectorMetricCard card = Inspector::cards(e, c.descriptors, en)[8];
        EXPECT_EQ(card.value, QString::fromUtf8(c.value));
        EXPECT_EQ(card.sub, QString::fromUtf8(c.sub));
        EXPECT_EQ(card.isWarning, c.warning);
    }

    // Through the rows QML hands the inspector: a list's row carries no descriptors.
    Settings::shared().setLanguage(AppLanguage::english);
    // The same rule through the wrapper item. Without a listing the card must say so, and with {1,
    // 2, 5} it takes the total 5 as given: the total is not the sum of files and sockets, since a
    // descriptor can be something else.
    ProcessPagePresenters presenters;
    presenters.setLocale(en);
    const ProcessInspectorContent ofRow = presenters.processInspector(DashboardProcessItem(inspected()));
    EXPECT_EQ(ofRow.cards[8].value, QStringLiteral("Unavailable"));
    const ProcessInspectorContent ofListing =
        presenters.processInspector(DashboardProcessItem(inspected(), platform::DescriptorCounts{1, 2, 5}));
    EXPECT_EQ(ofListing.cards[8].value, QStringLiteral("5"));
    EXPECT_EQ(ofListing.cards[8].sub, QStringLiteral("1 files • 2 sockets"));
}

TEST_F(ProcessRowAndInspectorTest, InspectorActionsFollowTheSnapshot)
{
    // Whether the process may be terminated is handed in beside the entry, so the protected case
    // needs no change to the snapshot.
    const auto actions = [](auto change, bool canTerminate = true) {
        ProcessInfoEntry e = inspected();
        change(e);
        return Inspector::actions(e, canTerminate, {});
    };
    const InspectorActions plain = actions([](auto&) {});
    EXPECT_TRUE(plain.rejuvenate && plain.efficiency && plain.pause && plain.quit);
    EXPECT_EQ(plain.quitText, QStringLiteral("Quit"));
    const InspectorActions paused = actions([](auto& e) { e.isPaused = true; });
    // A paused process keeps the pause action and loses rejuvenate and efficiency; a zombie loses
    // rejuvenate alone. These match the first three button flags in the row test, so a change to
    // one presenter's rule has to be made in the other as well.
    EXPECT_TRUE(!paused.rejuvenate && !paused.efficiency && paused.pause && paused.quit);
    const InspectorActions zombie = actions([](auto& e) { e.isZombie = true; });
    EXPECT_TRUE(!zombie.rejuvenate && zombie.efficiency && zombie.pause && zombie.quit);
    const InspectorActions protectedOne = actions([](auto&) {}, false);
    // A process that may not be terminated loses all four actions, whatever its state.
    EXPECT_TRUE(!protectedOne.rejuvenate && !protectedOne.efficiency && !protectedOne.pause && !protectedOne.quit);
    EXPECT_EQ(actions([](auto& e) { e.isUnresponsive = true; }).quitText, QStringLiteral("Force Quit"));
    // The badge needs the first argument true and the second false; the second one suppresses it.
    EXPECT_TRUE(Inspector::showsGuardianBadge(true, false));
    EXPECT_FALSE(Inspector::showsGuardianBadge(false, false));
    EXPECT_FALSE(Inspector::showsGuardianBadge(true, true));
}

TEST_F(ProcessRowAndInspectorTest, AnEmptyPathStillShowsThePathCard)
{
    // What counts is whether a path is present, not whether it has text: nullopt hides the card,
    // while a null QString inside the optional still shows it.
    EXPECT_FALSE(Inspector::showsPathCard(std::nullopt));
    EXPECT_TRUE(Inspector::showsPathCard(QString()));
    EXPECT_TRUE(Inspector::showsPathCard(QStringLiteral("/usr/bin/sleep")));

    // The same through the row the table hands the inspector.
    ProcessPagePresenters presenters;
    const struct
    {
        const char* name;
        std::optional<QString> path;
        bool shows;
        const char* text;
    } cases[] = {
        {"absent", std::nullopt, false, ""},
        {"not read (null in the row)", std::nullopt, false, ""},
        {"empty", QStringLiteral(""), true, ""},
        {"a path", QStringLiteral("/usr/bin/sleep"), true, "/usr/bin/sleep"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProcessInfoEntry row = inspected();
        // An absent path must reach the content as showsPath false with an empty text, and an
        // empty path as showsPath true with the same empty text. The flag alone tells the two
        // apart, so a view cannot decide from the text.
        row.executablePath = c.path;
        const ProcessInspectorContent shown = presenters.processInspector(DashboardProcessItem(row));
        EXPECT_EQ(shown.showsPath, c.shows);
        EXPECT_EQ(shown.path, QString::fromUtf8(c.text));
    }
}

TEST_F(ProcessRowAndInspectorTest, CopyConfirmationEndsTwoSecondsAfterTheFirstPress)
{
    // The two fakes are declared before the copier that is built on them, so they are destroyed
    // after it. Time moves only when the test advances the clock, which makes the exact
    // millisecond checks possible.
    test::FakePasteboard pasteboard;
    test::FakeDashboardClock clock;
    PathCopyConfirmation copier(pasteboard, clock);
    copier.copy(QStringLiteral("/usr/bin/sleep"));
    EXPECT_TRUE(copier.copiedPath());
    EXPECT_EQ(pasteboard.string(), QStringLiteral("/usr/bin/sleep"));
    EXPECT_EQ(pasteboard.clears, 1);
    // The second press comes at 1500 ms and must not extend the confirmation: it still holds at
    // 1999 ms and ends at 2000 ms, counted from the first press.
    clock.advance(1500ms);
    copier.copy(QStringLiteral("/usr/bin/sleep"));
    EXPECT_TRUE(copier.copiedPath());
    clock.advance(499ms);
    EXPECT_TRUE(copier.copiedPath());
    clock.advance(1ms);
    EXPECT_FALSE(copier.copiedPath());
    // This reaches 3500 ms, two seconds after the second press. The confirmation must have stayed
    // off and not come back through a timer of that press.
    clock.advance(1500ms);
    EXPECT_FALSE(copier.copiedPath());
}

} // namespace

// Runs on live data, so it checks the captions that name sources and leaves the changing figures
// alone.
TEST_F(ProcessRowAndInspectorTest, InspectorOfThisTestProcessNamesThisSystemsSources)
{
    // The test's own process as the process list reads it from this machine.
    const qint64 self = QCoreApplication::applicationPid();
    std::optional<ProcessInfoEntry> own;
    for (const ProcessInfoEntry& entry : ProcessList::shared().currentEntries())
        if (entry.id == self)
            own = entry;
    // Both optionals are dereferenced further down, so a missing entry or a failed listing has to
    // end the test here.
    ASSERT_TRUE(own.has_value());
    platform::ProcfsProcessTable table;
    const auto descriptors = ProcessList::descriptorsNow(table, *own);
    ASSERT_TRUE(descriptors.has_value());
    const QList<InspectorMetricCard> cards =
        Inspector::cards(*own, descriptors, QLocale(QLocale::English, QLocale::UnitedStates));
    ASSERT_EQ(cards.size(), 10);
    const QString ioFile = QStringLiteral("/proc/%1/io").arg(self);
    EXPECT_EQ(cards[1].sub, QStringLiteral("Linux ELF"));
    EXPECT_EQ(cards[6].sub, ioFile);
    EXPECT_EQ(cards[7].sub, ioFile);
    EXPECT_EQ(cards[4].sub, QStringLiteral("Anonymous memory + swap"));
    // The number of descriptors this process has open is not fixed. Above 350 the caption becomes
    // the leak warning and no longer ends in the socket count, so either form is accepted.
    EXPECT_TRUE(cards[8].sub.endsWith(QStringLiteral(" sockets")) || cards[8].isWarning) << cards[8].sub.toStdString();
    // No caption may name a facility of another system, whichever card it is on.
    for (const InspectorMetricCard& card : cards)
        for (const char* word : {"Mach", "macOS", "vnode", "XNU", "rusage"})
            EXPECT_FALSE(card.sub.contains(QLatin1String(word))) << card.sub.toStdString();
}
