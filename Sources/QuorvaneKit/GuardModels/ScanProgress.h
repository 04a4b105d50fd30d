#pragma once

#include "GuardSentence.h"
#include "ScanPhase.h"

#include <QString>

namespace zelvix {

/// How far a security scan has come, as the engine reports it stage by stage.
/// The fraction is always within 0 to 1. Compared over all five fields; not coded.
class ScanProgress
{
public:
    /// Stores the fraction clamped: at most 0 (or not a number) gives 0, above 1 gives 1.
    ScanProgress(ScanPhase phase, GuardSentence currentItem, qint64 scannedCount, qint64 totalEstimated,
                 double progressFraction);
    /// The same for an item named by plain text (a file's name or path).
    ScanProgress(ScanPhase phase, const QString& currentItemName, qint64 scannedCount, qint64 totalEstimated,
                 double progressFraction);

    /// Idle, no item, 0 of 100 (not 0), fraction 0: where the controller starts and returns to.
    static ScanProgress idle();

    ScanPhase phase() const { return m_phase; }
    /// What is examined now: one of the kit's stage sentences, an entry's name or a plain path,
    /// which the scanner screen words in the interface language.
    const GuardSentence& currentItem() const { return m_currentItem; }
    /// The same as the kit's Polish text.
    QString currentItemName() const { return m_currentItem.polish(); }
    qint64 scannedCount() const { return m_scannedCount; }
    /// The engine's current estimate of the total; equals the scanned count at the end.
    qint64 totalEstimated() const { return m_totalEstimated; }
    double progressFraction() const { return m_progressFraction; }

    friend bool operator==(const ScanProgress&, const ScanProgress&) = default;

private:
    ScanPhase m_phase;
    GuardSentence m_currentItem;
    qint64 m_scannedCount;
    qint64 m_totalEstimated;
    double m_progressFraction;
};

} // namespace zelvix
