#pragma once

#include "RansomwareThreatItem.h"

#include <QMetaType>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zelvix {

/// The ransomware check as QML holds it, or none before the first check answered. The presenters read it back as the record.
class GuardRansomwareAuditItem
{
    Q_GADGET
    QML_VALUE_TYPE(guardRansomwareAudit)
    Q_PROPERTY(bool isSet READ isSet)

public:
    GuardRansomwareAuditItem() = default;
    explicit GuardRansomwareAuditItem(std::optional<RansomwareAuditResult> record) : m_record(std::move(record)) {}

    const std::optional<RansomwareAuditResult>& record() const { return m_record; }
    bool isSet() const { return m_record.has_value(); }

private:
    std::optional<RansomwareAuditResult> m_record;
};

} // namespace zelvix
