/*
 * Checks how a list of process sizes, together with the machine's memory and swap, becomes a score
 * from 0 to 100, a grade, a list of recommendations and four category totals. Each process is
 * first put into one category by its flags and name; the totals then feed the score and the
 * advice. Grades and recommendations are compared as whole Polish sentences, so tests that read
 * them set the language first, while category raw values are Polish without that.
 */
#include "monitoring/RamPressureOptimizer.h"
#include "InLanguage.h"

#include <gtest/gtest.h>

namespace zelvix {
namespace {

constexpr std::uint64_t GiB = 1ull << 30;

// Both flags are false unless given, which leaves the category to the name.
ProcessMemorySnapshot process(qint32 id, const char* name, std::uint64_t bytes, bool critical = false,
                              bool dev = false)
{
    return ProcessMemorySnapshot{id, QString::fromUtf8(name), bytes, critical, dev};
}

const QString balanced =
    QStringLiteral("Rozkład pamięci jest zrównoważony, brak konieczności natychmiastowej interwencji.");
const QString swapText = QStringLiteral(
    "Aktywny plik wymiany (Swap > 1 GB) obciąża nośnik SSD. Zalecane zwolnienie nieaktywnej pamięci RAM.");
const QString developerText = QStringLiteral("Agenty AI i środowiska deweloperskie zużywają ponad 4 GB RAM. "
                                             "Smart Process Guardian chroni je przed zamknięciem.");

TEST(RamPressureOptimizerTest, AnEmptyListOnAQuietMachine)
{
    // A named object, so that it lasts until the end of the test; an unnamed one would be gone
    // before the analysis runs.
    const test::InLanguage polish(AppLanguage::polish);
    const auto d = RamPressureOptimizer::shared().analyze({}, 16 * GiB, 0, 0);
    ASSERT_EQ(d.categorizedUsages.size(), 4u);
    // This order is fixed and holds even without processes, so other tests pick a category by
    // index: 0 for developer tools, 1 for user apps.
    const ProcessMemoryCategory order[] = {
        ProcessMemoryCategory::developerAndAI, ProcessMemoryCategory::userApps,
        ProcessMemoryCategory::backgroundDaemons, ProcessMemoryCategory::systemCore};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(d.categorizedUsages[i].category, order[i]);
        EXPECT_EQ(d.categorizedUsages[i].totalBytes, 0u);
        EXPECT_EQ(d.categorizedUsages[i].processCount, 0);
        EXPECT_TRUE(d.categorizedUsages[i].topProcesses.empty());
    }
    EXPECT_EQ(d.pressureScore, 0);
    EXPECT_EQ(d.statusGrade, QStringLiteral("Optymalny (Niskie ciśnienie)"));
    EXPECT_EQ(d.recommendations, QStringList{balanced});
}

TEST(RamPressureOptimizerTest, ScoresAndGrades)
{
    const test::InLanguage polish(AppLanguage::polish);
    RamPressureOptimizer analyzer;
    // A memory size of 0 can't be divided by, so a share of one half is assumed, worth 35 of the
    // 70 points for memory.
    EXPECT_GE(analyzer.analyze({}, 0, 0, 0).pressureScore, 35) << "unknown memory counts half";

    const std::vector<ProcessMemorySnapshot> twelve = {process(10, "Safari", 12 * GiB)};
    auto d = analyzer.analyze(twelve, 16 * GiB, GiB, 4 * GiB);
    // The expected scores fit 70 points times the memory share plus 30 times the swap share: 12/16
    // gives 52.5 and 1/4 gives 7.5, together 60.
    EXPECT_EQ(d.pressureScore, 60);
    EXPECT_EQ(d.statusGrade, QStringLiteral("Umiarkowane ciśnienie"));
    EXPECT_EQ(d.recommendations, QStringList{balanced}) << "exactly 1 GiB of swap adds nothing";
    EXPECT_EQ(d.swapUsedBytes, GiB);
    EXPECT_EQ(d.swapTotalBytes, 4 * GiB);
    // One byte over 1 GiB is enough for the swap advice, which then replaces the sentence about
    // balance instead of joining it.
    d = analyzer.analyze(twelve, 16 * GiB, GiB + 1, 4 * GiB);
    EXPECT_EQ(d.recommendations, QStringList{swapText});

    // Scores of exactly 45 and 75 fall into the higher grade.
    EXPECT_EQ(analyzer.analyze({process(1, "a", 9 * GiB)}, 14 * GiB, 0, 0).pressureScore, 45);
    EXPECT_EQ(analyzer.analyze({process(1, "a", 9 * GiB)}, 14 * GiB, 0, 0).statusGrade,
              QStringLiteral("Umiarkowane ciśnienie"));
    // The memory share may go above 1: 70 × 15/14 is 75 without any swap in use. Held at 1, it
    // would give 70 and the lower grade.
    EXPECT_EQ(analyzer.analyze({process(1, "a", 15 * GiB)}, 14 * GiB, 0, 4).statusGrade,
              QStringLiteral("Wysokie obciążenie (Krytyczne)"));
    // The same limit reached with swap: 70 for full memory plus 30 × 1/6 = 5.
    EXPECT_EQ(analyzer.analyze({process(1, "a", 14 * GiB)}, 14 * GiB, 1, 6).pressureScore, 75);
    // Both shares are far above 1 here, so it is the sum that has to be held at 100.
    EXPECT_EQ(analyzer.analyze({process(1, "a", 900 * GiB)}, GiB, 10, 1).pressureScore, 100);
}

TEST(RamPressureOptimizerTest, DeveloperMemoryAndSwapGiveTwoRecommendationsSwapFirst)
{
    const test::InLanguage polish(AppLanguage::polish);
    const auto d = RamPressureOptimizer().analyze(
        {process(1, "ollama", 3 * GiB), process(2, "node", 2 * GiB)}, 64 * GiB, 2 * GiB, 8 * GiB);
    // 3 GiB and 2 GiB pass the 4 GiB mark only when added up, so the developer advice looks at the
    // category and not at single processes.
    EXPECT_EQ(d.recommendations, (QStringList{swapText, developerText}));
    EXPECT_EQ(d.categorizedUsages[0].totalBytes, 5 * GiB);
}

TEST(RamPressureOptimizerTest, TopProcessesKeepTheFiveLargestInStableOrder)
{
    std::vector<ProcessMemorySnapshot> apps;
    // Sizes run 1, 2, 0, 1, 2, 0 GiB for ids 1 to 6, so each size occurs twice and ties show
    // whether the incoming order is kept.
    for (qint32 i = 1; i <= 6; ++i)
        apps.push_back(process(i, "Viewer", std::uint64_t(i % 3) * GiB));
    const auto d = RamPressureOptimizer().analyze(apps, 64 * GiB, 0, 0);
    const CategorizedMemoryUsage& user = d.categorizedUsages[1];
    // The count and the total include the sixth process, although the list of the largest leaves
    // it out.
    EXPECT_EQ(user.processCount, 6);
    EXPECT_EQ(user.totalBytes, 6 * GiB);
    std::vector<qint32> ids;
    for (const auto& p : user.topProcesses)
        ids.push_back(p.id);
    EXPECT_EQ(ids, (std::vector<qint32>{2, 5, 1, 4, 3})) << "2 GiB, 2 GiB, 1 GiB, 1 GiB, 0 GiB";
    EXPECT_EQ(user.id(), QStringLiteral("Aplikacje Użytkownika"));
}

TEST(RamPressureOptimizerTest, Categories)
{
    RamPressureOptimizer analyzer;
    // Safari appears three times to show that either flag overrides the name. Both sshd and
    // coreaudiod end in d, yet the first is a developer tool and the second a background service,
    // so the ending alone doesn't decide.
    const std::pair<ProcessMemorySnapshot, ProcessMemoryCategory> cases[] = {
        {process(1, "sshd", 1), ProcessMemoryCategory::developerAndAI},
        {process(1, "coreaudiod", 1), ProcessMemoryCategory::backgroundDaemons},
        {process(1, "WindowServer", 1), ProcessMemoryCategory::systemCore},
        {process(1, "Safari", 1, true), ProcessMemoryCategory::systemCore},
        {process(1, "Safari", 1, false, true), ProcessMemoryCategory::developerAndAI},
        {process(1, "Safari", 1), ProcessMemoryCategory::userApps},
        {process(1, "UpdateAgent", 1), ProcessMemoryCategory::backgroundDaemons},
        {process(1, "gnome-shell", 1), ProcessMemoryCategory::systemCore},
        {process(1, "pipewire", 1), ProcessMemoryCategory::systemCore},
    };
    for (const auto& [p, category] : cases)
        EXPECT_EQ(analyzer.categorize(p), category) << p.name.toStdString();
}

TEST(ProcessMemoryCategoryTest, LabelsIconsAndRawValues)
{
    using namespace ProcessMemoryCategories;
    EXPECT_EQ(allCases().size(), 4);
    // The enumeration starts with user apps, unlike the analysis, which puts developer tools
    // first; an index into one is no index into the other.
    EXPECT_EQ(allCases().first(), ProcessMemoryCategory::userApps);
    for (ProcessMemoryCategory c : allCases())
        EXPECT_EQ(fromRawValue(rawValue(c)), c);
    EXPECT_EQ(rawValue(ProcessMemoryCategory::developerAndAI), QStringLiteral("Narzędzia Dev & Agenty AI"));
    EXPECT_EQ(rawValue(ProcessMemoryCategory::systemCore), QStringLiteral("Rdzeń Systemu macOS"));
    EXPECT_EQ(rawValue(ProcessMemoryCategory::backgroundDaemons), QStringLiteral("Usługi i Daemony w Tle"));
    EXPECT_EQ(iconName(ProcessMemoryCategory::systemCore), QStringLiteral("lock.shield.fill"));
    EXPECT_EQ(iconName(ProcessMemoryCategory::backgroundDaemons), QStringLiteral("gearshape.2.fill"));
    // The lookup is exact, including case: the small first letter is enough to find nothing.
    EXPECT_FALSE(fromRawValue(QStringLiteral("aplikacje użytkownika")));
}

} // namespace
} // namespace zelvix
