#pragma once

#include "DylibAuditResult.h"

#include <QMetaType>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zelvix {

/// The loaded-libraries audit as QML holds it, or none before it answered. The presenters read it back as the record.
class GuardDylibAuditItem
{
    Q_GADGET
    QML_VALUE_TYPE(guardDylibAudit)
    Q_PROPERTY(bool isSet READ isSet)

public:
    GuardDylibAuditItem() = default;
    explicit GuardDylibAuditItem(std::optional<DylibAuditResult> record) : m_record(std::move(record)) {}

    const std::optional<DylibAuditResult>& record() const { return m_record; }
    bool isSet() const { return m_record.has_value(); }

private:
    std::optional<DylibAuditResult> m_record;
};

} // namespace zelvix
