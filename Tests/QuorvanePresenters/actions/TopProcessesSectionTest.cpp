/*
 * Checks how the process list, the banner for hung applications, the disk alert banner and the
 * list of actions turn plain data into texts, tints and buttons. The tests call static functions
 * with made-up process entries and compare what comes back, so no real process is involved. Most
 * cases sit in tables whose first field names the case in a failure message. The banner test at
 * the end changes the shared interface language and sets it to English when done.
 */
#include "actions/TopProcessesSection.h"
#include "actions/ActionsSection.h"
#include "actions/HungAppsBanner.h"
#include "actions/SmartDiskAlertBanner.h"
#include "preferences/Settings.h"

#include <gtest/gtest.h>

using namespace zelvix;

namespace {

// The memory share and the byte count are set independently: the row texts show the share, while
// the hung banner's detail line shows the bytes. Tests that don't look at bytes leave them at 0.
ProcessInfoEntry entry(qint32 id, const char* name, double cpu, double memory, std::uint64_t bytes = 0)
{
    ProcessInfoEntry e;
    e.id = id;
    e.name = QString::fromUtf8(name);
    e.cpuPercent = cpu;
    e.memoryPercent = memory;
    e.memoryBytes = bytes;
    return e;
}

// Keeps the order of the entries, which the banner test below depends on.
QList<qint32> ids(const std::vector<ProcessInfoEntry>& entries)
{
    QList<qint32> list;
    for (const auto& e : entries)
        list.append(e.id);
    return list;
}

} // namespace

TEST(TopProcessesSectionTest, RowStatesTable)
{
    using A = TopProcessActionArea;
    using N = TopProcessNote;
    struct Case
    {
        const char* what;
        double cpu;
        double memory;
        bool unresponsive;
        bool restarting;
        // Decides the buttons only when the process is neither restarting nor hung: true gives
        // restart and quit, false gives none.
        bool regular;
        // Expected colour of the dot, which is red for a hung process as well as for one at 90%
        // CPU or more.
        bool red;
        const char* cpuText;
        const char* memoryText;
        A area;
        N note;
    };
    // The CPU limit is compared with the raw figure, not the printed one: 89.9 reads "90% CPU" but
    // gets no note and no red. The action area follows an order of precedence: spinner while
    // restarting, then force quit when hung, then the buttons of a regular application. The note
    // has its own order, with "not responding" ahead of high CPU, as the case with 150% shows. A
    // large memory share, such as 35%, changes neither colour nor note.
    const Case cases[] = {
        {"pegging at exactly 90.0", 90.0, 3.0, false, false, false, true, "90% CPU", "3.0% RAM", A::none,
         N::highCPU},
        {"89.9 rounds to 90 but is not high", 89.9, 3.0, false, false, false, false, "90% CPU", "3.0% RAM",
         A::none, N::none},
        {"hung and pegging", 150.0, 1.0, true, false, true, true, "150% CPU", "1.0% RAM", A::forceQuit,
         N::notResponding},
        {"restarting beats hung", 0.0, 1.0, true, true, true, true, "0% CPU", "1.0% RAM", A::spinner,
         N::notResponding},
        {"regular application", 12.0, 4.2, false, false, true, false, "12% CPU", "4.2% RAM",
         A::restartAndQuit, N::none},
        {"background daemon with much memory", 1.0, 35.0, false, false, false, false, "1% CPU", "35.0% RAM",
         A::none, N::none},
        {"small shares", 0.4, 0.04, false, false, false, false, "0% CPU", "0.0% RAM", A::none, N::none},
    };
    for (const Case& c : cases) {
        // The same id, 500, goes into the sets below, because that is how a row finds out that it
        // is hung or restarting.
        const ProcessInfoEntry e = entry(500, "proc", c.cpu, c.memory);
        QSet<qint32> unresponsive, restarting;
        if (c.unresponsive)
            unresponsive.insert(500);
        if (c.restarting)
            restarting.insert(500);
        const TopProcessRowState row = TopProcessesSection::row(e, unresponsive, restarting, c.regular);
        EXPECT_EQ(row.dotIsRed, c.red) << c.what;
        // The CPU figure turns red on its own account: a hung process at 0% has a red dot but a
        // plain figure.
        EXPECT_EQ(row.cpuIsRed, c.cpu >= 90.0) << c.what;
        EXPECT_EQ(row.cpuText, QString::fromLatin1(c.cpuText)) << c.what;
        EXPECT_EQ(row.memoryText, QString::fromLatin1(c.memoryText)) << c.what;
        EXPECT_EQ(row.actionArea, c.area) << c.what;
        EXPECT_EQ(row.note, c.note) << c.what;
    }
    // Another process's id in the sets changes nothing.
    const auto other = TopProcessesSection::row(entry(7, "x", 1, 1), {8}, {9}, false);
    EXPECT_FALSE(other.isUnresponsive);
    EXPECT_FALSE(other.isRestarting);
}

TEST(TopProcessesSectionTest, FreshStartHighlightsMemoryAndNoLimit)
{
    EXPECT_TRUE(TopProcessesSection::isSortModeSelected(ProcessSortMode::memory, ProcessSortMode::memory));
    EXPECT_FALSE(TopProcessesSection::isSortModeSelected(ProcessSortMode::cpu, ProcessSortMode::memory));
    // The match is exact and never picks the nearest choice: with a limit of 12, neither 5 nor 10
    // is highlighted.
    EXPECT_FALSE(TopProcessesSection::isLimitSelected(5, 12));
    EXPECT_FALSE(TopProcessesSection::isLimitSelected(10, 12));
    EXPECT_TRUE(TopProcessesSection::isLimitSelected(5, 5));
}

TEST(TopProcessesSectionTest, DisplayProcessesTable)
{
    // The order 10, 20, 30 is what the second case tests: the ids arrive as {30, 10}, yet the
    // banner must list 10 before 30.
    const std::vector<ProcessInfoEntry> top = {entry(10, "a", 1, 1), entry(20, "b", 1, 1),
                                               entry(30, "c", 1, 1)};
    const std::vector<ProcessInfoEntry> hung = {entry(99, "hung", 0, 0)};
    struct Case
    {
        const char* what;
        std::vector<ProcessInfoEntry> unresponsive;
        QSet<qint32> ids;
        QList<qint32> expected;
    };
    // A list of hung processes that isn't empty is returned as it is, and the ids are then
    // ignored, which is why 20 doesn't appear in the first case. Otherwise the ids filter the top
    // list, so an id without a row there, such as 77, drops out. When nothing is left the result
    // is empty.
    const Case cases[] = {
        {"the hung list wins, unchanged", hung, {20}, {99}},
        {"ids in top order", {}, {30, 10}, {10, 30}},
        {"ids without a row are not listed", {}, {30, 77}, {30}},
        {"no match hides the banner", {}, {77}, {}},
        {"nothing hung", {}, {}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ids(HungAppsBanner::displayProcesses(c.unresponsive, c.ids, top)), c.expected) << c.what;
}

TEST(TopProcessesSectionTest, HungRowDetailLine)
{
    // Without CPU use and without memory there is no line at all. One figure above zero is enough
    // to get it: 0.5% CPU with 0 bytes gives "Zero KB", and 0% CPU with 1610612736 bytes, which is
    // 1.5 × 1024³, gives "1.5 GB".
    EXPECT_FALSE(HungAppsBanner::detailLine(entry(42, "idle", 0, 0, 0)).has_value());
    EXPECT_EQ(HungAppsBanner::detailLine(entry(42, "busy", 0.5, 0, 0)),
              QString::fromUtf8("PID: 42 • RAM: Zero KB"));
    EXPECT_EQ(HungAppsBanner::detailLine(entry(4242, "big", 0, 0, 1610612736)),
              QString::fromUtf8("PID: 4242 • RAM: 1.5 GB"));
}

TEST(TopProcessesSectionTest, ActionsListOrder)
{
    QStringList keys;
    for (const auto& e : ActionsSection::actions())
        keys.append(e.key);
    EXPECT_EQ(keys, (QStringList{"cleanCaches",
                                 "emptyTrash",
                                 "cleanQuickLook",
                                 "cleanDeveloperCaches",
                                 "cleanBrowserAICaches",
                                 "cleanIncompleteDownloads",
                                 "cleanMetadataClutter",
                                 "cleanEmptyDirectories",
                                 "cleanBrokenSymlinks",
                                 "cleanAppLeftovers",
                                 "cleanOldInstallers",
                                 "cleanDiagnosticReports",
                                 "flushDNS",
                                 "reindexSpotlight",
                                 "thinSnapshots",
                                 "rebuildLaunchServices",
                                 "cleanFontCache",
                                 "cleanIconCache",
                                 "vacuumMail",
                                 "resetSimulators",
                                 "cleanHomebrew",
                                 "cleanPackageManagerCaches",
                                 "repairUserPermissions",
                                 "pruneDocker",
                                 "deleteUnavailableSimulators",
                                 "purgeLocalTimeMachineSnapshots"}));
    EXPECT_EQ(keys.indexOf("cleanDiagnosticReports"), 11); // shown twelfth
    // The restart key belongs to the separate service buttons and must not turn up as a row of its
    // own.
    EXPECT_FALSE(keys.contains(ActionsSection::restartKey()));

    // The indices below are positions in the list above, so a row inserted or moved there shifts
    // them too.
    const auto& actions = ActionsSection::actions();
    // A row's key and its operation are separate names: here the key is cleanQuickLook.
    EXPECT_EQ(actions[2].operation, "cleanQuickLookCache");
    EXPECT_STREQ(Tints::name(actions[3].tint), "accent");
    EXPECT_EQ(actions[13].operation, "reindexSpotlight");
    EXPECT_EQ(actions[13].argument, QString("/"));
    // Titles are text keys, not finished words, so this comparison doesn't depend on the language.
    EXPECT_EQ(actions[0].title, "actionCleanCaches"_key);
    EXPECT_EQ(actions[25].title, "actionPurgeAPFSSnapshots"_key);

    QStringList restart;
    for (RestartableService s : ActionsSection::restartButtons())
        restart.append(RestartableServices::rawValue(s));
    EXPECT_EQ(restart, (QStringList{"Finder", "Dock", "SystemUIServer"}));
    // The flag stands for a failed result: true gives the warning triangle, false the green tint.
    EXPECT_EQ(ActionsSection::resultSymbol(true), "exclamationmark.triangle.fill");
    EXPECT_STREQ(Tints::name(ActionsSection::resultTint(false)), "green");
}

TEST(TopProcessesSectionTest, LowDiskBannerStyles)
{
    using S = SmartDiskAlertBanner;
    Settings::shared().setLanguage(AppLanguage::polish);
    EXPECT_EQ(S::style(SmartDiskAlertKind::lowDiskSpace),
              (S::Style{Tint::red, "exclamationmark.triangle.fill", QString::fromUtf8("Oczyść"),
                        S::Action::openCleanup}));
    EXPECT_EQ(S::style(SmartDiskAlertKind::heavyTrash),
              (S::Style{Tint::orange, "trash.fill", QString::fromUtf8("Opróżnij"), S::Action::emptyTrash}));
    // Critical memory takes its tint and symbol from the heavy trash style, but its button title
    // and action from the low disk style.
    EXPECT_EQ(S::style(SmartDiskAlertKind::criticalMemory),
              (S::Style{Tint::orange, "trash.fill", QString::fromUtf8("Oczyść"), S::Action::openCleanup}));

    // The buttons speak the interface language.
    const struct
    {
        AppLanguage language;
        SmartDiskAlertKind kind;
        QString title;
    } cases[] = {
        {AppLanguage::english, SmartDiskAlertKind::lowDiskSpace, "Clean Up"},
        {AppLanguage::english, SmartDiskAlertKind::heavyTrash, "Empty"},
        {AppLanguage::german, SmartDiskAlertKind::heavyTrash, "Leeren"},
        {AppLanguage::czech, SmartDiskAlertKind::criticalMemory, QString::fromUtf8("Vyčistit")},
    };
    for (const auto& c : cases) {
        // The language has to be set before style() is called, because the button title is worded
        // during that call.
        Settings::shared().setLanguage(c.language);
        EXPECT_EQ(S::style(c.kind).actionTitle, c.title) << AppLanguages::rawValue(c.language).toStdString();
    }
    // Settings is shared by the whole test process, so Polish or Czech left here would reach the
    // tests that follow.
    Settings::shared().setLanguage(AppLanguage::english);
}
