#pragma once

#include "ScanProgress.h"

#include <QMetaType>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The running scan's progress as QML holds it; idle when no scan runs.
class GuardScanProgressItem
{
    Q_GADGET
    QML_VALUE_TYPE(guardScanProgress)
    Q_PROPERTY(double progressFraction READ progressFraction)

public:
    GuardScanProgressItem() = default;
    explicit GuardScanProgressItem(ScanProgress progress) : m_progress(std::move(progress)) {}

    const ScanProgress& record() const { return m_progress; }
    double progressFraction() const { return m_progress.progressFraction(); }

    friend bool operator==(const GuardScanProgressItem&, const GuardScanProgressItem&) = default;

private:
    ScanProgress m_progress = ScanProgress::idle();
};

} // namespace zelvix
