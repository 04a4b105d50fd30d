/*
 * Turns one memory sample into the rows, chart arcs, cards and colours of the memory page. The
 * functions keep no state of their own and need no call order; `MemoryPageModel::contentOf` calls
 * them and assembles the results. Unsigned counts pass through `signedCount` before signed
 * arithmetic or formatting. The severity limits are strict comparisons, so a figure exactly on a
 * limit falls in the milder class.
 */
#include "MemoryDetailPresenter.h"

#include "texts/ByteSizes.h"
#include "details/DetailFormat.h"
#include "texts/Text.h"
#include "design/Tint.h"
#include "TintColor.h"

#include <algorithm>
#include <limits>

namespace zelvix::MemoryDetailPresenter {
namespace {

std::int64_t signedCount(std::uint64_t count)
{
    // A plain cast would turn a count above the signed maximum negative; capping keeps it large
    // and positive.
    return std::int64_t(std::min<std::uint64_t>(count, std::numeric_limits<std::int64_t>::max()));
}

QColor rgb(double r, double g, double b, double a = 1.0)
{
    return QColor::fromRgbF(float(r), float(g), float(b), float(a));
}

} // namespace

double usedFraction(const MemoryStats& s)
{
    // With 4 GB available of 16 GB this is 0.25, so the used share is 0.75 and colours amber. A
    // total of 0 skips the division and ends as 1, which counts as critical.
    const double available = s.totalBytes == 0 ? 0.0 : double(s.availableBytes) / double(s.totalBytes);
    return 1.0 - available;
}

std::int64_t usedBytes(const MemoryStats& s)
{
    // Both operands are capped to zero or more, so the difference cannot overflow. It goes
    // negative when more is available than the total.
    return signedCount(s.totalBytes) - signedCount(s.availableBytes);
}

QColor usageColor(double f)
{
    // `usageCard` repeats these two limits; change them together or the ring's colour and the
    // card's level disagree.
    if (f > 0.8)
        return Tints::color(Tint::detailCritical);
    if (f > 0.6)
        return Tints::color(Tint::detailWarning);
    return Tints::color(Tint::accent);
}

QString bytes(std::uint64_t count)
{
    return ByteSizes::text(signedCount(count), platform::ByteCountStyle::memory);
}

QList<MemoryStructureRow> structureRows(const MemoryStats& s)
{
    // In the cache row, a missing reclaimable counter falls back to the cache size, which is
    // nonzero there, so the chip shows; a counter of 0 hides it.
    QList<MemoryStructureRow> rows;
    rows.append({t("memoryStructureApp"_key), s.appMemoryBytes, Tints::color(Tint::accent), false});
    // A Purge chip only where purging frees something: cache that is clean and unmapped
    // where the counters tell it; never application memory, shared memory and tmpfs included.
    if (s.fileCacheBytes != 0)
        rows.append({t("memoryFileCacheLabel"_key), s.fileCacheBytes, Tints::color(Tint::cyan),
                     s.reclaimableBytes.value_or(s.fileCacheBytes) != 0});
    rows.append({t("memoryStructureWired"_key), s.wiredBytes, rgb(0.98, 0.42, 0.45), false});
    rows.append({t("memoryStructureCompressed"_key), s.compressedBytes, Tints::color(Tint::orange), false});
    // Unlike the file cache row, this one stays when empty and only loses its chip.
    rows.append({t("memoryStructureInactive"_key), s.inactiveBytes, rgb(0.36, 0.87, 0.72),
                 s.inactiveBytes != 0});
    rows.append({t("memoryStructureFree"_key), s.freeBytes, Tints::color(Tint::secondary), false});
    return rows;
}

QList<ChartSegment> consumerSegments(const MemoryStats& s, const std::vector<ProcessInfoEntry>& top)
{
    const QList<QColor> palette{Tints::color(Tint::accent), rgb(0.42, 0.78, 0.98), rgb(0.36, 0.87, 0.72),
                                Tints::color(Tint::yellow)};
    QList<ChartSegment> segments;
    std::int64_t taken = 0;
    // The cap of four matches the palette's length, which keeps `palette.at(i)` in range. The list
    // is taken in the caller's order and is not sorted here.
    const std::size_t count = std::min<std::size_t>(4, top.size());
    for (std::size_t i = 0; i < count; ++i) {
        const ProcessInfoEntry& entry = top.at(i);
        const std::int64_t held = signedCount(entry.memoryBytes);
        // Saturates rather than wraps on absurd figures.
        taken = held > std::numeric_limits<std::int64_t>::max() - taken ? std::numeric_limits<std::int64_t>::max()
                                                                       : taken + held;
        // A process with no bytes gets no arc but still uses up its palette place, so later arcs
        // keep the colour of their rank.
        if (entry.memoryBytes != 0)
            segments.append({entry.name, double(entry.memoryBytes), palette.at(qsizetype(i))});
    }
    const std::int64_t used = usedBytes(s);
    // With 12 GB used and 7 GB held by the top processes, "Other" is 5 GB. If they hold more than
    // is used, the result is negative and no arc follows. The first branch gives -1 where the
    // subtraction itself would overflow.
    const std::int64_t other = taken > 0 && used < std::numeric_limits<std::int64_t>::min() + taken ? -1 : used - taken;
    if (other >= 1)
        segments.append({t("diskCategoryOther"_key), double(other), rgb(1, 1, 1, 0.5)});
    return segments;
}

InsightCardContent usageCard(const MemoryStats& s)
{
    const double f = usedFraction(s);
    InsightCardContent card{QString(), t("memoryUsageTitle"_key), DetailFormat::percentInt(f),
                            t("memoryUsageCaptionGood"_key), InsightCardLevel::Good};
    if (f > 0.8) {
        card.caption = t("memoryUsageCaptionCritical"_key);
        card.level = InsightCardLevel::Critical;
    } else if (f > 0.6) {
        card.caption = t("memoryUsageCaptionWarning"_key);
        card.level = InsightCardLevel::Warning;
    }
    return card;
}

InsightCardContent pressureCard(const MemoryStats& s)
{
    // Built as the unknown case, which the switch leaves untouched: a missing reading shows the
    // unknown text without raising the level.
    InsightCardContent card{QStringLiteral("gauge.with.needle"), t("memoryPressureTitle"_key),
                            t("memoryPressureUnknown"_key), t("memoryPressureCaption"_key),
                            InsightCardLevel::Good};
    switch (s.pressureLevel) {
    case MemoryPressureLevel::normal:
        card.value = t("memoryPressureNormal"_key);
        break;
    case MemoryPressureLevel::warning:
        card.value = t("memoryPressureWarning"_key);
        card.level = InsightCardLevel::Warning;
        break;
    case MemoryPressureLevel::critical:
        card.value = t("memoryPressureCritical"_key);
        card.level = InsightCardLevel::Critical;
        break;
    case MemoryPressureLevel::unknown:
        break;
    }
    return card;
}

GPUMemoryFigures gpuFigures(const GPUStats& g, const QLocale& locale)
{
    // A percentage, not a fraction. The colour follows the unrounded load, so 70.4 prints as 70
    // yet is orange.
    const double load = g.deviceUtilizationPercent;
    QColor color = Tints::color(Tint::green);
    if (load > 70)
        color = Tints::color(Tint::orange);
    else if (load > 20)
        color = Tints::color(Tint::accent);
    return {true, bytes(g.allocatedMemoryBytes), bytes(g.inUseMemoryBytes), locale.toString(load, 'f', 0) + QLatin1Char('%'),
            color};
}

InsightCardContent compressionCard(const MemoryStats& s)
{
    InsightCardContent card{QStringLiteral("archivebox.circle"), t("memoryStructureCompressed"_key),
                            bytes(s.compressedBytes), t("memoryCompressionCaption"_key),
                            s.compressedBytes > 4000000000ULL ? InsightCardLevel::Warning : InsightCardLevel::Good};
    // Above 1.05 the one-decimal text reads at least 1.1×, so a ratio that would print as 1.0× is
    // left out; 2.46 adds "(2.5×)". The warning level depends on the compressed size alone.
    if (s.compressionStats && s.compressionStats->ratio > 1.05) {
        card.value += QStringLiteral(" (") + QString::number(s.compressionStats->ratio, 'f', 1) + QStringLiteral("×)");
        card.caption = t("memoryCompressionSavedCaption"_key, bytes(s.compressionStats->savedBytes));
    }
    return card;
}

InsightCardContent swapCard(const MemoryStats& s)
{
    // An absent figure differs from 0: absent gives the unavailable card, while 0 is formatted
    // like other sizes.
    if (!s.swapUsedBytes)
        return {QString(), t("memorySwapTitle"_key), t("unavailable"_key), t("unavailable"_key),
                InsightCardLevel::Good};
    const std::uint64_t used = *s.swapUsedBytes;
    QString value = bytes(used);
    if (s.swapTotalBytes)
        value += QStringLiteral(" / ") + bytes(*s.swapTotalBytes);
    // One nonzero counter is enough to show both, as in "In: 12 • Out: 0".
    const QString caption = s.pageIns != 0 || s.pageOuts != 0
                                ? QStringLiteral("In: ") + QString::number(s.pageIns) + QStringLiteral(" • Out: ") +
                                      QString::number(s.pageOuts)
                                : t("memorySwapCaption"_key);
    return {QStringLiteral("arrow.left.arrow.right"), t("memorySwapTitle"_key), value, caption,
            used > 1000000000ULL ? InsightCardLevel::Warning : InsightCardLevel::Good};
}

} // namespace zelvix::MemoryDetailPresenter
