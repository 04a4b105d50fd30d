/*
 * Decides which processes a category or a search shows, and builds the text, severity and bar
 * figures of each row. belongs() sends each category to its own test, and subDetail() joins the
 * lead to the pieces that subDetailParts() cuts. Most functions take isCPUView where the two
 * tables differ, so one row's texts and bar values must be asked for with the same flag. No state
 * is kept between calls.
 */
#include "details/ProcessListRules.h"

#include "texts/ByteSizes.h"
#include "monitoring/SmartProcessGuardian.h"
#include "texts/Text.h"

#include <algorithm>
#include <limits>

namespace zelvix {

namespace ProcessCategoryFilters {

QString rawValue(ProcessCategoryFilter filter)
{
    switch (filter) {
    case ProcessCategoryFilter::All: return QStringLiteral("all");
    case ProcessCategoryFilter::Issues: return QStringLiteral("issues");
    case ProcessCategoryFilter::Background: return QStringLiteral("background");
    case ProcessCategoryFilter::DiskIO: return QStringLiteral("diskIO");
    case ProcessCategoryFilter::Paused: return QStringLiteral("paused");
    }
    // Reached only by a number outside the enum; it reads as "all", whereas belongs() admits no
    // row for such a filter.
    return QStringLiteral("all");
}

// Searches through rawValue(), so each spelling is written once. Case counts: "diskio" is absent.
std::optional<ProcessCategoryFilter> fromRawValue(const QString& raw)
{
    for (ProcessCategoryFilter filter :
         {ProcessCategoryFilter::All, ProcessCategoryFilter::Issues, ProcessCategoryFilter::Background,
          ProcessCategoryFilter::DiskIO, ProcessCategoryFilter::Paused}) {
        if (rawValue(filter) == raw)
            return filter;
    }
    return std::nullopt;
}

bool isKnown(ProcessCategoryFilter filter)
{
    const int value = int(filter);
    // Relies on All being the first case and Paused the last, with no gaps between. A case added
    // after Paused would be refused until this bound moves.
    return value >= int(ProcessCategoryFilter::All) && value <= int(ProcessCategoryFilter::Paused);
}

} // namespace ProcessCategoryFilters

namespace ProcessListRules {
namespace {

constexpr std::uint64_t kMiB = 1048576;

std::uint64_t saturatingSum(std::uint64_t a, std::uint64_t b)
{
    // The subtraction cannot wrap, so the overflow is seen before adding: with b = 1, only an a at
    // the maximum exceeds max - 1.
    return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

bool isSpaceOrTab(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

} // namespace

bool isThreadBloated(const ProcessInfoEntry& entry)
{
    // Strictly more: 80 threads pass as normal, 81 do not.
    return entry.threadCount > 80 && entry.id > 1;
}

bool isBackground(const ProcessInfoEntry& entry, const IsActiveApplication& isActiveApplication)
{
    if (entry.id < 2)
        return false;
    // Lowercased once for both kinds of test: the system names must match whole, the last one
    // anywhere in the name.
    const QString lower = entry.name.toLower();
    if (lower == QLatin1String("windowserver") || lower == QLatin1String("kernel_task") ||
        lower == QLatin1String("loginwindow") || lower == QLatin1String("launchd") ||
        lower.contains(QLatin1String("zelvix")))
        return false;
    // Our executables do not carry the product's name, so they are known by pid and path.
    if (SmartProcessGuardian::isOwnProcess(entry.id, entry.name, entry.executablePath))
        return false;
    // Asked last, so the desktop look-up runs only for entries that passed every other test.
    // Without a look-up, no process counts as active.
    return !(isActiveApplication && isActiveApplication(entry.id));
}

bool hasDiskActivity(const ProcessInfoEntry& entry)
{
    // 300,000 read and 200,000 written make exactly 500,000, which is not yet activity.
    return saturatingSum(entry.diskReadBytes, entry.diskWriteBytes) > 500000;
}

bool belongs(const ProcessInfoEntry& entry, ProcessCategoryFilter filter, const QSet<qint32>& unresponsiveIDs,
             const IsActiveApplication& isActiveApplication)
{
    switch (filter) {
    case ProcessCategoryFilter::All:
        return true;
    case ProcessCategoryFilter::Issues:
        return entry.isZombie || unresponsiveIDs.contains(entry.id) || entry.isLeakSuspect ||
               isThreadBloated(entry);
    case ProcessCategoryFilter::Background:
        return isBackground(entry, isActiveApplication);
    case ProcessCategoryFilter::DiskIO:
        return hasDiskActivity(entry);
    case ProcessCategoryFilter::Paused:
        return entry.isPaused;
    }
    return false;
}

QString trimmedQuery(const QString& query)
{
    qsizetype begin = 0;
    qsizetype end = query.size();
    // For a query of blanks alone this loop runs begin up to end, the next one does nothing and
    // the result is empty. Line breaks are kept.
    while (begin < end && isSpaceOrTab(query.at(begin)))
        ++begin;
    while (end > begin && isSpaceOrTab(query.at(end - 1)))
        --end;
    return query.mid(begin, end - begin);
}

bool matchesQuery(const QString& name, const QString& query)
{
    const QString trimmed = trimmedQuery(query);
    return trimmed.isEmpty() || name.contains(trimmed, Qt::CaseInsensitive);
}

QString subDetail(const ProcessInfoEntry& entry, bool isCPUView)
{
    return subDetailLead(isCPUView) + subDetailFigures(entry, isCPUView);
}

QString subDetailLead(bool isCPUView)
{
    return isCPUView ? QStringLiteral("⏱ ") : QString();
}

QString subDetailFigures(const ProcessInfoEntry& entry, bool isCPUView)
{
    const SubDetailParts parts = subDetailParts(entry, isCPUView);
    // The pieces join without separators, because head and symbol carry their own trailing spaces.
    return parts.head + parts.symbol + parts.traffic;
}

SubDetailParts subDetailParts(const ProcessInfoEntry& entry, bool isCPUView)
{
    SubDetailParts parts;
    QString& text = parts.head;
    if (isCPUView) {
        text = entry.cpuTime + QStringLiteral(" • ") + t("processThreadCountShort"_key, entry.threadCount);
    } else {
        text = QStringLiteral("PID ") + QString::number(entry.id) + QStringLiteral(" • ") +
               t("processThreadCountShort"_key, entry.threadCount);
        // The comparison is signed, so a process that shrank shows no growth and the unsigned cast
        // below sees only positive values. The division drops the fraction: 12.5 MiB reads "+12",
        // and exactly 12 MiB shows nothing.
        if (entry.memoryGrowthBytes > std::int64_t(12 * kMiB))
            text += QStringLiteral(" • +") + QString::number(std::uint64_t(entry.memoryGrowthBytes) / kMiB) +
                    QLatin1Char(' ') + ByteSizes::unitName(QStringLiteral("MB"));
    }
    // The threshold is on the sum, while each figure is cut to whole MiB by itself: 5.5 read and
    // 6.2 written pass with 11.7 and read 5 and 6.
    if (saturatingSum(entry.diskReadBytes, entry.diskWriteBytes) <= 10 * kMiB)
        return parts;
    text += QStringLiteral(" • ");
    const QString traffic =
        t("processDiskTrafficShort"_key, entry.diskReadBytes / kMiB, entry.diskWriteBytes / kMiB);
    // The symbol is what the text starts with before its first space, when that is no word or
    // figure of its own.
    const qsizetype space = traffic.indexOf(QLatin1Char(' '));
    // Goes by whole code points, since an emoji may take two UTF-16 units.
    const auto isSymbol = [](QStringView part) {
        for (char32_t c : part.toUcs4())
            if (QChar::isLetterOrNumber(c))
                return false;
        return !part.isEmpty();
    };
    // Position 0 or no space at all leaves nothing to cut. "💾 ↓5M ↑6M" splits into "💾 " and "↓5M
    // ↑6M"; a text starting with a word, such as "Disk 5M", stays whole in traffic.
    if (space > 0 && isSymbol(QStringView(traffic).left(space))) {
        parts.symbol = traffic.left(space + 1);
        parts.traffic = traffic.mid(space + 1);
    } else {
        parts.traffic = traffic;
    }
    return parts;
}

QString cpuValue(double cpuPercent, const QLocale& locale)
{
    return locale.toString(cpuPercent, 'f', 1);
}

InsightCardLevel cpuLevel(double cpuPercent)
{
    // The highest bound is tested first, as 95 would also pass the lower one. 19.9 is still Good.
    if (cpuPercent >= 90)
        return InsightCardLevel::Critical;
    if (cpuPercent >= 20)
        return InsightCardLevel::Warning;
    return InsightCardLevel::Good;
}

QString memoryValue(std::uint64_t bytes)
{
    // Capped before the cast to signed, where a larger count would turn negative.
    const auto count = std::int64_t(std::min<std::uint64_t>(bytes, std::numeric_limits<std::int64_t>::max()));
    return ByteSizes::text(count, platform::ByteCountStyle::memory);
}

InsightCardLevel memoryLevel(std::uint64_t bytes)
{
    // Divided as a double so that fractions count: 1.5 GiB is a Warning, which whole GiB would
    // also give, but 2.9 stays below Critical without rounding.
    const double gib = double(bytes) / 1073741824.0;
    if (gib >= 3)
        return InsightCardLevel::Critical;
    if (gib >= 1)
        return InsightCardLevel::Warning;
    return InsightCardLevel::Good;
}

double barValue(const ProcessInfoEntry& entry, bool isCPUView)
{
    // The two scales differ widely (250 % gives 2.5, a memory row gives its byte count), so
    // barMax() needs values from one view only.
    return isCPUView ? entry.cpuPercent / 100.0 : double(entry.memoryBytes);
}

double barMax(const QList<double>& values)
{
    if (values.isEmpty())
        return 1.0;
    // The floor keeps the maximum above zero when every row is idle, so it can serve as a divisor.
    return std::max(*std::max_element(values.cbegin(), values.cend()), 0.0001);
}

} // namespace ProcessListRules

} // namespace zelvix
