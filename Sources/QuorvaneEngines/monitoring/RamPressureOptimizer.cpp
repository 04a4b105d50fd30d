/*
 * Sorts processes into four categories and derives a pressure score, a grade and advice from their
 * memory and the swap use. analyze() calls categorize() once for each process, builds the totals
 * per category and then scores their sum against physical memory. The category tests run in a
 * fixed order and the first match wins, so moving one changes the totals and the advice.
 */
#include "monitoring/RamPressureOptimizer.h"

#include "monitoring/SmartProcessGuardian.h"
#include "texts/Text.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace zelvix {

namespace {

// 1 GiB and, below, 4 GiB; both are compared with a strict "greater than", so exactly 1 GiB of
// swap brings no advice.
constexpr std::uint64_t swapRecommendationFloor = 1ull << 30;
constexpr std::uint64_t developerRecommendationFloor = 1ull << 32;

// The report follows this list because iterating the map would give the order of the enumerator
// values instead.
const QList<ProcessMemoryCategory>& reportOrder()
{
    static const QList<ProcessMemoryCategory> order = {
        ProcessMemoryCategory::developerAndAI, ProcessMemoryCategory::userApps,
        ProcessMemoryCategory::backgroundDaemons, ProcessMemoryCategory::systemCore};
    return order;
}

} // namespace

RamPressureOptimizer& RamPressureOptimizer::shared()
{
    static RamPressureOptimizer optimizer;
    return optimizer;
}

ProcessMemoryCategory RamPressureOptimizer::categorize(const ProcessMemorySnapshot& process) const
{
    // The flag outranks every name test, so a critical process stays in this category even if it
    // is also marked as a developer tool.
    if (process.isSystemCritical)
        return ProcessMemoryCategory::systemCore;
    const QString lower = process.name.toLower();
    if (lower == QLatin1String("windowserver") || lower == QLatin1String("kernel_task") ||
        lower == QLatin1String("launchd") || lower == QLatin1String("loginwindow") ||
        SmartProcessGuardian::isDesktopCriticalProcess(process.name))
        return ProcessMemoryCategory::systemCore;
    // Must come before the suffix test below: "dockerd" and "mongod" end in "d" but belong to the
    // developer group. The empty list means that only the built-in patterns and desktop names
    // apply.
    if (process.isDevOrAI || SmartProcessGuardian::isProtectedDeveloperProcess(process.name, {}))
        return ProcessMemoryCategory::developerAndAI;
    if (lower.endsWith(QLatin1Char('d')) || lower.contains(QLatin1String("helper")) ||
        lower.contains(QLatin1String("agent")) || lower.contains(QLatin1String("service")))
        return ProcessMemoryCategory::backgroundDaemons;
    return ProcessMemoryCategory::userApps;
}

RamPressureDiagnostics RamPressureOptimizer::analyze(const std::vector<ProcessMemorySnapshot>& processes,
                                                     std::uint64_t totalPhysicalRAM,
                                                     std::uint64_t swapUsedBytes,
                                                     std::uint64_t swapTotalBytes) const
{
    std::map<ProcessMemoryCategory, std::vector<ProcessMemorySnapshot>> groups;
    for (const ProcessMemorySnapshot& p : processes)
        groups[categorize(p)].push_back(p);

    RamPressureDiagnostics d;
    std::uint64_t used = 0;
    std::uint64_t developerTotal = 0;
    for (ProcessMemoryCategory category : reportOrder()) {
        // Indexing creates an empty group for a category without processes, so the report has all
        // four entries, some possibly with zero totals.
        std::vector<ProcessMemorySnapshot> members = groups[category];
        CategorizedMemoryUsage usage;
        usage.category = category;
        for (const ProcessMemorySnapshot& p : members)
            usage.totalBytes += p.memoryBytes;
        usage.processCount = int(members.size());
        // Total and count are already taken from the full group, so cutting the list to the five
        // largest does not affect them. The stable sort keeps the input order among equal sizes.
        std::stable_sort(members.begin(), members.end(),
                         [](const ProcessMemorySnapshot& a, const ProcessMemorySnapshot& b) {
                             return a.memoryBytes > b.memoryBytes;
                         });
        if (members.size() > 5)
            members.resize(5);
        usage.topProcesses = std::move(members);
        used += usage.totalBytes;
        if (category == ProcessMemoryCategory::developerAndAI)
            developerTotal = usage.totalBytes;
        d.categorizedUsages.push_back(std::move(usage));
    }

    // An unknown memory size counts as half used, which adds 35 points; missing swap adds none.
    const double memoryShare = totalPhysicalRAM == 0 ? 0.5 : double(used) / double(totalPhysicalRAM);
    const double swapShare = swapTotalBytes == 0 ? 0.0 : double(swapUsedBytes) / double(swapTotalBytes);
    // Memory weighs 70 points and swap 30: 12 of 16 GiB used with 1 of 4 GiB swapped gives 52.5 +
    // 7.5 = 60, a moderate grade.
    const double raw = memoryShare * 70.0 + swapShare * 30.0;
    // The clamp is needed because the summed process figures can exceed physical memory. The
    // fraction is cut off, so 44.9 still grades as 44.
    d.pressureScore = int(std::clamp(std::trunc(raw), 0.0, 100.0));

    if (d.pressureScore < 45)
        d.statusGrade = t("ramPressureGradeOptimal"_key);
    else if (d.pressureScore < 75)
        d.statusGrade = t("ramPressureGradeModerate"_key);
    else
        d.statusGrade = t("ramPressureGradeHigh"_key);

    // Advice depends on absolute bytes, not on the score, so it can accompany a low score.
    if (swapUsedBytes > swapRecommendationFloor)
        d.recommendations.append(t("ramPressureAdviceSwap"_key));
    if (developerTotal > developerRecommendationFloor)
        d.recommendations.append(t("ramPressureAdviceDeveloper"_key));
    if (d.recommendations.isEmpty())
        d.recommendations.append(t("ramPressureAdviceBalanced"_key));
    d.swapUsedBytes = swapUsedBytes;
    d.swapTotalBytes = swapTotalBytes;
    return d;
}

} // namespace zelvix
