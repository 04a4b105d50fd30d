#pragma once

#include "SystemIntegrityReport.h"

#include <QMetaType>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zelvix {

/// The system's protections as QML holds them, or none before the first audit answered.
class GuardIntegrityReportItem
{
    Q_GADGET
    QML_VALUE_TYPE(guardIntegrityReport)
    Q_PROPERTY(bool isSet READ isSet)

public:
    GuardIntegrityReportItem() = default;
    explicit GuardIntegrityReportItem(std::optional<SystemIntegrityReport> report)
        : m_report(std::move(report))
    {
    }

    const std::optional<SystemIntegrityReport>& record() const { return m_report; }
    bool isSet() const { return m_report.has_value(); }

    friend bool operator==(const GuardIntegrityReportItem&, const GuardIntegrityReportItem&) = default;

private:
    std::optional<SystemIntegrityReport> m_report;
};

} // namespace zelvix
