/*
 * Derives the memory card's ring, colour and texts from an optional memory sample. The used share
 * from usedShare() feeds the ring, its label, the percentage and the colour thresholds, so they
 * all rest on one calculation.
 */
#include "MemoryCardPresenter.h"

#include "texts/ByteSizes.h"
#include "dashboard/CardTexts.h"
#include "texts/Text.h"

#include <limits>

namespace zelvix::MemoryCardPresenter {

double usedShare(const std::optional<MemoryStats>& stats)
{
    if (!stats)
        return 0;
    // A total of 0 counts as nothing available, which gives a used share of 1 and avoids dividing
    // by zero. With 4 of 16 available the result is 0.75.
    const double available =
        stats->totalBytes == 0 ? 0.0 : double(stats->availableBytes) / double(stats->totalBytes);
    return 1.0 - available;
}

Tint accent(const std::optional<MemoryStats>& stats)
{
    if (!stats)
        return Tint::accent;
    const double used = usedShare(stats);
    // The higher limit has to be tested first, as a share above 0.92 is also above 0.8; 0.85 falls
    // through to orange.
    if (stats->totalBytes == 0 || used > 0.92)
        return Tint::red;
    if (used > 0.8)
        return Tint::orange;
    return Tint::accent;
}

QString ringLabel(const std::optional<MemoryStats>& stats)
{
    return CardTexts::sharePercent(usedShare(stats));
}

QString availableText(const MemoryStats& stats)
{
    // Caps the unsigned count before the cast below, so a huge value can't turn negative.
    const std::uint64_t bytes = std::min<std::uint64_t>(stats.availableBytes, std::numeric_limits<std::int64_t>::max());
    return t("memoryAvailableValue"_key,
             ByteSizes::text(std::int64_t(bytes), platform::ByteCountStyle::memory));
}

MemoryCardContent content(const std::optional<MemoryStats>& stats)
{
    MemoryCardContent result;
    result.accent = accent(stats);
    result.ringValue = usedShare(stats);
    result.ringLabel = ringLabel(stats);
    result.hasStats = stats.has_value();
    // One whole percent for the ring's label and the counting number: they never disagree.
    result.usedPercent = CardTexts::sharePercentValue(result.ringValue);
    if (stats)
        result.availableText = availableText(*stats);
    return result;
}

} // namespace zelvix::MemoryCardPresenter
