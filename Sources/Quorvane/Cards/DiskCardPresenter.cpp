/*
 * Derives the disk card's ring, colour and texts from an optional disk sample. freeShare() is the
 * base: usedShare() and accent() both build on it, and content() gathers the results, adding the
 * available text only when a sample exists.
 */
#include "DiskCardPresenter.h"

#include "texts/ByteSizes.h"
#include "dashboard/CardTexts.h"
#include "texts/Text.h"

namespace zelvix::DiskCardPresenter {

std::optional<double> freeShare(const std::optional<DiskStats>& stats)
{
    // Also keeps the division below from meeting a total of 0.
    if (!stats || stats->totalBytes < 1)
        return std::nullopt;
    return double(stats->availableBytes) / double(stats->totalBytes);
}

double usedShare(const std::optional<DiskStats>& stats)
{
    const std::optional<double> free = freeShare(stats);
    return free ? 1.0 - *free : 0.0;
}

Tint accent(const std::optional<DiskStats>& stats)
{
    const std::optional<double> free = freeShare(stats);
    // With 10 of 100 bytes free the share is 0.1 and the card turns orange; at exactly 0.15, or
    // with no share, it keeps the accent.
    return free && *free < 0.15 ? Tint::orange : Tint::accent;
}

QString availableText(const DiskStats& stats)
{
    return t("diskAvailable"_key, ByteSizes::text(stats.availableBytes, platform::ByteCountStyle::file));
}

DiskCardContent content(const std::optional<DiskStats>& stats)
{
    DiskCardContent result;
    result.accent = accent(stats);
    result.ringValue = usedShare(stats);
    result.ringLabel = CardTexts::sharePercent(result.ringValue);
    result.hasStats = stats.has_value();
    // One whole percent for the ring's label and the counting number: they never disagree.
    result.usedPercent = CardTexts::sharePercentValue(result.ringValue);
    if (stats)
        result.availableText = availableText(*stats);
    return result;
}

} // namespace zelvix::DiskCardPresenter
