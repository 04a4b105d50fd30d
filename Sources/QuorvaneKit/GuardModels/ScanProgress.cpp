/*
 * Builds scan progress values, with every route ending in the first constructor, where the
 * fraction is clamped. The counts are stored as given.
 */
#include "ScanProgress.h"

#include <cmath>

namespace zelvix {
namespace {

double clampedFraction(double fraction)
{
    // A fraction that is not a number would leave progress bars undrawable; it counts as none done.
    if (std::isnan(fraction) || fraction <= 0.0)
        return 0.0;
    // Positive infinity ends here as 1; negative infinity has already become 0 above.
    if (fraction > 1.0)
        return 1.0;
    return fraction;
}

} // namespace

ScanProgress::ScanProgress(ScanPhase phase, GuardSentence currentItem, qint64 scannedCount,
                           qint64 totalEstimated, double progressFraction)
    : m_phase(phase), m_currentItem(std::move(currentItem)), m_scannedCount(scannedCount),
      m_totalEstimated(totalEstimated), m_progressFraction(clampedFraction(progressFraction))
{
}

ScanProgress::ScanProgress(ScanPhase phase, const QString& currentItemName, qint64 scannedCount,
                           qint64 totalEstimated, double progressFraction)
    : ScanProgress(phase, GuardSentence::plain(currentItemName), scannedCount, totalEstimated,
                   progressFraction)
{
}

ScanProgress ScanProgress::idle()
{
    // The fraction is passed separately because nothing derives it from the counts. The null
    // string becomes a plain sentence through the text constructor.
    return ScanProgress(ScanPhase::idle, QString(), 0, 100, 0.0);
}

} // namespace zelvix
