#pragma once

#include "HardeningAuditReport.h"

#include <QMetaType>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zelvix {

/// The hardening audit as QML holds it, or none before the first audit answered. The presenters read it back as the record.
class GuardHardeningReportItem
{
    Q_GADGET
    QML_VALUE_TYPE(guardHardeningReport)
    Q_PROPERTY(bool isSet READ isSet)

public:
    GuardHardeningReportItem() = default;
    explicit GuardHardeningReportItem(std::optional<HardeningAuditReport> record) : m_record(std::move(record)) {}

    const std::optional<HardeningAuditReport>& record() const { return m_record; }
    bool isSet() const { return m_record.has_value(); }

private:
    std::optional<HardeningAuditReport> m_record;
};

} // namespace zelvix
