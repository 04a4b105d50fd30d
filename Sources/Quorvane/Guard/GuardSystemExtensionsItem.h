#pragma once

#include "SystemExtensionsReport.h"

#include <QMetaType>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zelvix {

/// The kernel and system extensions audit as QML holds it, or none before it answered. The presenters read it back as the record.
class GuardSystemExtensionsItem
{
    Q_GADGET
    QML_VALUE_TYPE(guardSystemExtensions)
    Q_PROPERTY(bool isSet READ isSet)

public:
    GuardSystemExtensionsItem() = default;
    explicit GuardSystemExtensionsItem(std::optional<SystemExtensionsAuditReport> record) : m_record(std::move(record)) {}

    const std::optional<SystemExtensionsAuditReport>& record() const { return m_record; }
    bool isSet() const { return m_record.has_value(); }

private:
    std::optional<SystemExtensionsAuditReport> m_record;
};

} // namespace zelvix
