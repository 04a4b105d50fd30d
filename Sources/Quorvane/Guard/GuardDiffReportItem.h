#pragma once

#include "BaselineDiffReport.h"

#include <QMetaType>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zelvix {

/// The last comparison against the baseline as QML holds it, or none before one ran.
class GuardDiffReportItem
{
    Q_GADGET
    QML_VALUE_TYPE(guardDiffReport)
    Q_PROPERTY(bool isSet READ isSet)
    Q_PROPERTY(bool hasChanges READ hasChanges)

public:
    GuardDiffReportItem() = default;
    explicit GuardDiffReportItem(std::optional<BaselineDiffReport> report) : m_report(std::move(report)) {}

    const std::optional<BaselineDiffReport>& record() const { return m_report; }
    bool isSet() const { return m_report.has_value(); }
    bool hasChanges() const { return m_report && m_report->hasChanges(); }

    friend bool operator==(const GuardDiffReportItem&, const GuardDiffReportItem&) = default;

private:
    std::optional<BaselineDiffReport> m_report;
};

} // namespace zelvix
