#pragma once

#include "ScanPhase.h"

#include <QString>

namespace zelvix {

/// How far a security scan has come, as the engine reports it stage by stage.
/// The fraction is always within 0 to 1. Compared over all five fields; not coded.
class ScanProgress
{
public:
    /// Stores the fraction clamped: at most 0 (or not a number) gives 0, above 1 gives 1.
    ScanProgress(ScanPhase phase, QString currentItemName, qint64 scannedCount, qint64 totalEstimated,
                 double progressFraction);

    /// Idle, no item, 0 of 100 (not 0), fraction 0: where the controller starts and returns to.
    static ScanProgress idle();

    ScanPhase phase() const { return m_phase; }
    /// What is examined now: a stage description or an item's name or path, in Polish.
    const QString& currentItemName() const { return m_currentItemName; }
    qint64 scannedCount() const { return m_scannedCount; }
    /// The engine's current estimate of the total; equals the scanned count at the end.
    qint64 totalEstimated() const { return m_totalEstimated; }
    double progressFraction() const { return m_progressFraction; }

    friend bool operator==(const ScanProgress&, const ScanProgress&) = default;

private:
    ScanPhase m_phase;
    QString m_currentItemName;
    qint64 m_scannedCount;
    qint64 m_totalEstimated;
    double m_progressFraction;
};

} // namespace zelvix
